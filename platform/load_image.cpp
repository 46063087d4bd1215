// LoadImage for BMP files: the picture SDL reads, turned into a device-independent section of the file's
// own format (8-bit with its colour table, B,G,R or B,G,R,X), rows flipped bottom-up and padded.
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/bitmap.h"
#include "platform/bmp_file.h"
#include "platform/gdi_table.h"

namespace platform {
namespace {

// The picture in the format the bitmap keeps, taking ownership of `loaded`; surfaces are released as soon
// as they are copied, so a large picture is never held three times over.
SDL_Surface* in_format(SDL_Surface* loaded, Uint32 format) {
    if (loaded->format->format == format) return loaded;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, format, 0);
    SDL_FreeSurface(loaded);
    return converted;
}

// SDL reads files of 8 bits or fewer into 8-bit surfaces with the file's colours as their palette.
bool is_indexed(const SDL_Surface* surface) {
    return surface->format->format == SDL_PIXELFORMAT_INDEX8 && surface->format->palette != nullptr;
}

std::vector<RGBQUAD> colour_table(const SDL_Palette& palette) {
    std::vector<RGBQUAD> table(static_cast<size_t>(std::min(palette.ncolors, 256)));
    for (size_t i = 0; i < table.size(); ++i) {
        const SDL_Color& colour = palette.colors[i];
        table[i] = RGBQUAD{colour.b, colour.g, colour.r, 0};
    }
    return table;
}

// SDL surfaces are top-down with a pitch of SDL's choosing; a DIB section is bottom-up with rows
// padded to 4 bytes. Takes ownership of `loaded`.
std::unique_ptr<Bitmap> to_dib(SDL_Surface* loaded) {
    uint16_t depth = 24;
    Uint32 format = SDL_PIXELFORMAT_BGR24;
    if (is_indexed(loaded)) {
        depth = 8;
        format = SDL_PIXELFORMAT_INDEX8;
    } else if (loaded->format->BitsPerPixel == 32) {
        depth = 32;
        format = SDL_PIXELFORMAT_BGRA32;
    }
    SDL_Surface* picture = in_format(loaded, format);
    if (!picture) return nullptr;
    std::unique_ptr<Bitmap> bitmap = make_bitmap(picture->w, picture->h, depth);
    if (bitmap) {
        if (depth == 8) bitmap->colours = colour_table(*picture->format->palette);
        const size_t row_bytes = static_cast<size_t>(picture->w) * (depth / 8);
        SDL_LockSurface(picture);
        for (int32_t y = 0; y < picture->h; ++y) {
            const auto* source = static_cast<const uint8_t*>(picture->pixels) + static_cast<size_t>(y) * picture->pitch;
            std::memcpy(bitmap->row(y), source, row_bytes);
        }
        SDL_UnlockSurface(picture);
    }
    SDL_FreeSurface(picture);
    return bitmap;
}

}  // namespace

HBITMAP load_image(HINSTANCE /*instance*/, const char* name, uint32_t type, int32_t cx, int32_t cy, uint32_t flags) {
    if (!name || type != IMAGE_BITMAP || !(flags & LR_LOADFROMFILE) || cx != 0 || cy != 0) return 0;
    SDL_Surface* loaded = read_bmp_file(name);
    if (!loaded) return 0;
    return add_bitmap(to_dib(loaded));
}

}  // namespace platform
