// Text rasterised with SDL2_ttf: fonts opened once and kept, text measured and drawn anti-aliased.
#include <SDL_ttf.h>

#include <algorithm>
#include <cstddef>
#include <memory>

#include "platform/src/sdl_native.h"

namespace platform::native {
namespace {

// Frees the surface on every return path, including the one replaced by a converted copy.
struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

}  // namespace

// Wraps the SDL_ttf font that open_font opened.
struct Font {
    TTF_Font* ttf;
};

// SDL_ttf sizes at 72 dpi: points are pixels.
Font* open_font(const std::string& path, int32_t pixels) {
    // An empty path gives null without starting SDL_ttf. interface_font_file returns an empty path
    // when no font is found. TTF_Init runs only if SDL_ttf is not yet started.
    if (path.empty() || (!TTF_WasInit() && TTF_Init() != 0)) return nullptr;
    TTF_Font* ttf = TTF_OpenFont(path.c_str(), pixels);
    return ttf ? new Font{ttf} : nullptr;
}

int32_t line_height(Font& font) {
    // Line height in pixels at the size the font was opened with.
    return TTF_FontHeight(font.ttf);
}

int32_t ascent(Font& font) {
    return TTF_FontAscent(font.ttf);
}

int32_t text_width(Font& font, const std::string& text) {
    int width = 0;
    // A failed measurement gives 0.
    return TTF_SizeUTF8(font.ttf, text.c_str(), &width, nullptr) == 0 ? width : 0;
}

TextImage render_text(Font& font, const std::string& text, uint32_t colour) {
    // `colour` is 0xRRGGBB: 0x336699 gives red 0x33, green 0x66, blue 0x99. The top byte is
    // ignored and the ink is opaque, so alpha comes only from anti-aliasing.
    const SDL_Color ink{static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8), static_cast<Uint8>(colour),
                        255};
    std::unique_ptr<SDL_Surface, SurfaceFree> rendered(TTF_RenderUTF8_Blended(font.ttf, text.c_str(), ink));
    if (rendered && rendered->format->format != SDL_PIXELFORMAT_ARGB8888) {
        // Converted so that each pixel is one uint32_t in ARGB order. The converted copy is made
        // from the original before reset frees the original.
        rendered.reset(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    }
    TextImage image;
    // A failed render gives a 0 x 0 image.
    if (!rendered) return image;
    SDL_LockSurface(rendered.get());
    image.width = rendered->w;
    image.height = rendered->h;
    image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
    // Copied row by row because a row's pitch may be longer than width times four bytes.
    for (int32_t row = 0; row < image.height; ++row) {
        const auto* source = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rendered->pixels) +
                                                               static_cast<size_t>(row) * rendered->pitch);
        std::copy(source, source + image.width, image.pixels.begin() + static_cast<std::ptrdiff_t>(row) * image.width);
    }
    SDL_UnlockSurface(rendered.get());
    return image;
}

}  // namespace platform::native
