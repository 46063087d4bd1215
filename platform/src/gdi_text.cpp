// The interface font: its file found once, opened once by the native side and kept for the process; text
// measured, and drawn into pixel surfaces blended over what is there.
#include "platform/src/gdi_text.h"

#include <algorithm>

#include "platform/dialog.h"
#include "platform/src/native.h"
#include "platform/src/os_font_file.h"
#include "platform/src/vocabulary.h"

namespace platform {
namespace {

constexpr int32_t kFontPixels = 12;

// Opened at first use; null when there is no font.
struct InterfaceFont {
    native::Font* font = native::open_font(interface_font_file(), kFontPixels);
};

native::Font* font() {
    return module_state<InterfaceFont>().font;
}

uint32_t channel(uint32_t colour, int shift) {
    return (colour >> shift) & 0xFF;
}

// `alpha` of `over` on top of `under`, per channel.
uint32_t blend(uint32_t under, uint32_t over, uint32_t alpha) {
    uint32_t out = 0;
    for (int shift : {0, 8, 16}) {
        const uint32_t mixed = (channel(over, shift) * alpha + channel(under, shift) * (255 - alpha) + 127) / 255;
        out |= mixed << shift;
    }
    return out;
}

}  // namespace

bool text_available() {
    return font() != nullptr;
}

int32_t text_line_height() {
    return font() ? native::line_height(*font()) : 0;
}

int32_t text_ascent() {
    return font() ? native::ascent(*font()) : 0;
}

int32_t text_width(const std::string& text) {
    if (!font() || text.empty()) return 0;
    return native::text_width(*font(), cp1252_to_utf8(text.c_str()));
}

void draw_text(PixelSurface& surface, int32_t x, int32_t y, const std::string& text, uint32_t colour,
               const RECT& clip) {
    if (!font() || text.empty()) return;
    if (surface.pixels.size() != static_cast<size_t>(surface.width) * static_cast<size_t>(surface.height)) return;
    const native::TextImage glyphs = native::render_text(*font(), cp1252_to_utf8(text.c_str()), colour);
    const int32_t left = std::max({clip.left, x, 0});
    const int32_t top = std::max({clip.top, y, 0});
    const int32_t right = std::min({clip.right, x + glyphs.width, surface.width});
    const int32_t bottom = std::min({clip.bottom, y + glyphs.height, surface.height});
    if (left >= right || top >= bottom) return;
    for (int32_t row = top; row < bottom; ++row) {
        const uint32_t* source =
            glyphs.pixels.data() + static_cast<size_t>(row - y) * static_cast<size_t>(glyphs.width);
        uint32_t* target = surface.pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(surface.width);
        for (int32_t column = left; column < right; ++column) {
            const uint32_t texel = source[column - x];
            const uint32_t alpha = texel >> 24;
            if (alpha) target[column] = blend(target[column], texel & 0xFFFFFF, alpha);
        }
    }
    ++surface.version;
}

}  // namespace platform
