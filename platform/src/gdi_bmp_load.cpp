// LoadImage for BMP files: the file mapped into memory and read by the layer's BMP reader straight into
// a device-independent section of the file's own format (8-bit with its colour table, B,G,R or B,G,R,X).
#include <memory>
#include <optional>

#include "platform/bitmap.h"
#include "platform/src/gdi_bmp_reader.h"
#include "platform/src/gdi_table.h"
#include "platform/src/os_mapped_file.h"

namespace platform {

HBITMAP load_image(HINSTANCE /*instance*/, const char* name, uint32_t type, int32_t cx, int32_t cy, uint32_t flags) {
    if (!name || type != IMAGE_BITMAP || !(flags & LR_LOADFROMFILE) || cx != 0 || cy != 0) return 0;
    const MappedFile file(name);
    const BmpBytes bytes{file.data(), file.size()};
    const std::optional<BmpFormat> format = read_bmp_format(bytes);
    if (!format) return 0;
    std::unique_ptr<Bitmap> bitmap = make_bitmap(format->width, format->height, format->bits_pixel);
    if (!bitmap || !read_bmp_pixels(*format, bytes, bitmap->bits.data(), static_cast<size_t>(bitmap->width_bytes))) {
        return 0;
    }
    bitmap->colours = format->colours;
    return add_bitmap(std::move(bitmap));
}

}  // namespace platform
