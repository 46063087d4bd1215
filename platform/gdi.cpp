// Bitmap objects: BMP files read by SDL, converted and flipped into the layout Windows gives a
// device-independent section, kept in a handle table.
#include "platform/gdi.h"

#include <SDL.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/bmp_file.h"
#include "platform/handles.h"
#include "platform/region_table.h"

namespace platform {
namespace {

struct Bitmap {
    int32_t width = 0;
    int32_t height = 0;
    int32_t width_bytes = 0;
    uint16_t bits_pixel = 0;
    std::vector<uint8_t> bits;  // bottom row first
};

HandleTable<Bitmap, HandleKind::Bitmap>& bitmaps() {
    static HandleTable<Bitmap, HandleKind::Bitmap> table;
    return table;
}

// The picture in the format the bitmap keeps, taking ownership of `loaded`; surfaces are released as soon
// as they are copied, so a large picture is never held three times over.
SDL_Surface* in_format(SDL_Surface* loaded, Uint32 format) {
    if (loaded->format->format == format) return loaded;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, format, 0);
    SDL_FreeSurface(loaded);
    return converted;
}

// SDL surfaces are top-down with a pitch of SDL's choosing; a DIB section is bottom-up with rows
// padded to 4 bytes. Takes ownership of `loaded`.
std::unique_ptr<Bitmap> to_dib(SDL_Surface* loaded) {
    const bool has_x = loaded->format->BitsPerPixel == 32;
    SDL_Surface* picture = in_format(loaded, has_x ? SDL_PIXELFORMAT_BGRA32 : SDL_PIXELFORMAT_BGR24);
    if (!picture) return nullptr;
    auto bitmap = std::make_unique<Bitmap>();
    bitmap->width = picture->w;
    bitmap->height = picture->h;
    bitmap->bits_pixel = has_x ? 32 : 24;
    const size_t row_bytes = static_cast<size_t>(picture->w) * (has_x ? 4 : 3);
    bitmap->width_bytes = static_cast<int32_t>((row_bytes + 3) / 4 * 4);
    bitmap->bits.assign(static_cast<size_t>(bitmap->width_bytes) * picture->h, 0);
    SDL_LockSurface(picture);
    for (int32_t row = 0; row < picture->h; ++row) {
        const auto* source = static_cast<const uint8_t*>(picture->pixels) + static_cast<size_t>(row) * picture->pitch;
        const size_t target_row = static_cast<size_t>(picture->h - 1 - row);
        std::memcpy(bitmap->bits.data() + target_row * bitmap->width_bytes, source, row_bytes);
    }
    SDL_UnlockSurface(picture);
    SDL_FreeSurface(picture);
    return bitmap;
}

}  // namespace

HBITMAP load_image(HINSTANCE /*instance*/, const char* name, uint32_t type, int32_t cx, int32_t cy, uint32_t flags) {
    if (!name || type != IMAGE_BITMAP || !(flags & LR_LOADFROMFILE) || cx != 0 || cy != 0) return 0;
    SDL_Surface* loaded = read_bmp_file(name);
    if (!loaded) return 0;
    std::unique_ptr<Bitmap> bitmap = to_dib(loaded);
    return bitmap ? bitmaps().add(std::move(bitmap)) : 0;
}

int32_t get_object(HGDIOBJ object, int32_t size, void* out) {
    Bitmap* bitmap = bitmaps().get(object);
    if (!bitmap) return 0;
    constexpr auto record_size = static_cast<int32_t>(sizeof(BITMAP));
    if (!out) return record_size;
    if (size < record_size) return 0;
    BITMAP record = {};
    record.bmWidth = bitmap->width;
    record.bmHeight = bitmap->height;
    record.bmWidthBytes = bitmap->width_bytes;
    record.bmPlanes = 1;
    record.bmBitsPixel = bitmap->bits_pixel;
    record.bmBits = bitmap->bits.data();
    std::memcpy(out, &record, sizeof record);
    return record_size;
}

bool delete_object(HGDIOBJ object) {
    switch (handle_kind(object)) {
        case HandleKind::Bitmap:
            return bitmaps().remove(object) != nullptr;
        case HandleKind::Region:
            return delete_region(object);
        default:
            return false;
    }
}

}  // namespace platform
