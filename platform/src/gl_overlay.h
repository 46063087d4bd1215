// Pixel surfaces (child windows, anything the layer shows over a frame) drawn over the current GL frame,
// with every GL state touched saved before and restored after: the host's next frame starts as it left off.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/src/win_surface.h"
#include "platform/types.h"

namespace platform {

// While an overlay lives the GL state is its own; when it ends, the host's state is back exactly.
// Assumes the fixed-function pipeline (no shader program, no pixel buffer bound), as the layer's hosts use.
class Overlay {
public:
    // Over the frame of the current context (`context`, the layer's handle for it), whose drawable is
    // width x height pixels.
    Overlay(HGLRC context, int32_t width, int32_t height);
    ~Overlay();
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

    // Draws the surface with its top-left pixel at `origin`, only inside the `clip` rectangles (drawable
    // pixels, not overlapping). Its texture is uploaded again only when the surface's version moved on
    // or the texture belongs to another context; a surface larger than GL allows is not drawn.
    void draw(const PixelSurface& surface, SurfaceTexture& texture, POINT origin, const std::vector<RECT>& clip);

private:
    bool upload(const PixelSurface& surface, SurfaceTexture& texture) const;

    // Every state the overlay changes, as the host left it. Kept here rather than on GL's attribute stacks,
    // which the browser's GL lacks (and which a host may have filled).
    struct Saved {
        std::vector<std::pair<GLenum, GLboolean>> enabled;
        float matrices[3][16] = {};
        GLint matrix_mode = 0;
        GLint viewport[4] = {};
        GLint texture_binding = 0;
        GLint texture_environment = 0;
        GLint polygon_modes[2] = {};
        GLboolean colour_mask[4] = {};
        GLint draw_buffer = 0;
        std::vector<std::pair<GLenum, GLint>> unpacking;
        std::vector<std::pair<GLenum, GLfloat>> transfer;
        GLfloat texture_coordinates[4] = {};
    };

    HGLRC context_;
    int32_t max_texture_size_ = 0;
    Saved saved_;
};

// Deletes the texture when its context is current; otherwise the name goes with its context.
void release_surface_texture(SurfaceTexture& texture);

}  // namespace platform
