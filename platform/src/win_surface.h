// A window's own pixels (what painting draws) and the GL texture they are shown through; free of the
// native side and of GL, so the window records can hold both.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/src/vocabulary.h"
#include "platform/types.h"

namespace platform {

// 32-bit words 0x00RRGGBB (B,G,R,X in memory), top row first. Painting writes it; the compositor draws
// it over the top-level window's GL frame.
struct PixelSurface {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
    uint64_t version = 0;  // changes with every change of the pixels; the compositor uploads when it does
    uint64_t fitted_version = 0;

    // Makes the surface width x height; a new size starts black and blank.
    void fit(int32_t new_width, int32_t new_height) {
        if (new_width == width && new_height == height) return;
        width = new_width > 0 ? new_width : 0;
        height = new_height > 0 ? new_height : 0;
        pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
        fitted_version = ++version;
    }

    // Nothing was drawn since the surface got its size: there is no picture to show yet.
    bool blank() const { return version == fitted_version; }

    // Paints a rectangle in one colour, clipped to the surface.
    void fill(const RECT& area, uint32_t colour) {
        const RECT part = intersection(area, RECT{0, 0, width, height});
        if (is_empty(part)) return;
        for (int32_t row = part.top; row < part.bottom; ++row) {
            uint32_t* line = pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(width);
            std::fill(line + part.left, line + part.right, colour);
        }
        ++version;
    }
};

// A GDI colour (COLORREF, 0x00BBGGRR) as surfaces keep colours.
inline uint32_t surface_colour(uint32_t colorref) {
    return ((colorref & 0xFF) << 16) | (colorref & 0xFF00) | ((colorref >> 16) & 0xFF);
}

// A surface's texture in the one GL context it was made in. A name means nothing in another context, so
// a texture whose context is not the current one is made anew there and the old name left alone.
struct SurfaceTexture {
    uint32_t name = 0;  // 0: none yet
    HGLRC context = 0;
    int32_t width = 0;  // the size it was last given
    int32_t height = 0;
    uint64_t version = 0;  // the surface version last uploaded
};

}  // namespace platform
