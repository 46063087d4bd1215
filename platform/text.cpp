// The interface font: located once (font_file.h), opened once with SDL2_ttf, kept for the process.
#include "platform/text.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <memory>

#include "platform/dialog.h"
#include "platform/font_file.h"

namespace platform {
namespace {

constexpr int kFontPixels = 12;  // SDL_ttf sizes at 72 dpi: points are pixels

// Returns null when no font file is found, when SDL_ttf cannot be started, or when TTF_OpenFont
// fails; TTF_Init runs only if SDL_ttf is not already initialised.
TTF_Font* open_font() {
    const std::string path = interface_font_file();
    if (path.empty() || (!TTF_WasInit() && TTF_Init() != 0)) return nullptr;
    return TTF_OpenFont(path.c_str(), kFontPixels);
}

// Opened at first use and never closed, so nothing touches SDL_ttf while the process exits.
TTF_Font* font() {
    // A function-local static, so open_font runs only once even when it fails: a null result is
    // kept, and every later call sees no font.
    static TTF_Font* const opened = open_font();
    return opened;
}

uint32_t channel(uint32_t colour, int shift) {
    return (colour >> shift) & 0xFF;
}

// `alpha` of `over` on top of `under`, per channel.
uint32_t blend(uint32_t under, uint32_t over, uint32_t alpha) {
    uint32_t out = 0;
    // Only bits 0 to 23 are mixed, so the top byte of the result is always 0.
    for (int shift : {0, 8, 16}) {
        // Adding 127 before dividing by 255 rounds to nearest: over 255, under 0 and alpha 128
        // give (32640 + 127) / 255 = 128.
        const uint32_t mixed = (channel(over, shift) * alpha + channel(under, shift) * (255 - alpha) + 127) / 255;
        out |= mixed << shift;
    }
    return out;
}

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

}  // namespace

bool text_available() {
    return font() != nullptr;
}

int32_t text_line_height() {
    return font() ? TTF_FontHeight(font()) : 0;
}

int32_t text_ascent() {
    return font() ? TTF_FontAscent(font()) : 0;
}

int32_t text_width(const std::string& text) {
    int width = 0;
    // The text is converted from Windows-1252 to UTF-8 before measuring; an empty string or a
    // failed measurement gives width 0.
    if (!font() || text.empty() || TTF_SizeUTF8(font(), cp1252_to_utf8(text.c_str()).c_str(), &width, nullptr) != 0) {
        return 0;
    }
    return width;
}

void draw_text(PixelSurface& surface, int32_t x, int32_t y, const std::string& text, uint32_t colour,
               const RECT& clip) {
    if (!font() || text.empty()) return;
    // Rows below are indexed as row * width, so a pixel vector of any other size is left
    // untouched.
    if (surface.pixels.size() != static_cast<size_t>(surface.width) * static_cast<size_t>(surface.height)) return;
    // The colour is read as 0xRRGGBB, red from bits 16 to 23; how much each pixel is covered comes
    // from the rendered alpha.
    const SDL_Color ink{static_cast<Uint8>(channel(colour, 16)), static_cast<Uint8>(channel(colour, 8)),
                        static_cast<Uint8>(channel(colour, 0)), 255};
    std::unique_ptr<SDL_Surface, SurfaceFree> rendered(
        TTF_RenderUTF8_Blended(font(), cp1252_to_utf8(text.c_str()).c_str(), ink));
    // In ARGB8888 each texel is one uint32_t with its alpha in the top byte; a failed conversion
    // leaves rendered null, and nothing is drawn.
    if (rendered && rendered->format->format != SDL_PIXELFORMAT_ARGB8888) {
        rendered.reset(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    }
    SDL_Surface* glyphs = rendered.get();
    if (!glyphs) return;
    // The drawn area is the overlap of clip, the text placed at (x, y) and the surface: with x =
    // -3 and clip.left = 0, drawing starts at column 0 with texel 3.
    const int32_t left = std::max({clip.left, x, 0});
    const int32_t top = std::max({clip.top, y, 0});
    const int32_t right = std::min({clip.right, x + glyphs->w, surface.width});
    const int32_t bottom = std::min({clip.bottom, y + glyphs->h, surface.height});
    if (left >= right || top >= bottom) return;
    SDL_LockSurface(glyphs);
    for (int32_t row = top; row < bottom; ++row) {
        // Source rows advance by pitch bytes, which can exceed w * 4.
        const auto* source = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(glyphs->pixels) +
                                                               static_cast<size_t>(row - y) * glyphs->pitch);
        uint32_t* target = surface.pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(surface.width);
        for (int32_t column = left; column < right; ++column) {
            const uint32_t texel = source[column - x];
            const uint32_t alpha = texel >> 24;
            // Fully transparent texels are skipped; the others blend their colour over the target,
            // and the target's top byte becomes 0.
            if (alpha) target[column] = blend(target[column], texel & 0xFFFFFF, alpha);
        }
    }
    SDL_UnlockSurface(glyphs);
    // Reached only when the clipped area was not empty.
    ++surface.version;
}

}  // namespace platform
