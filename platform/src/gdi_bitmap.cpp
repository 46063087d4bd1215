// Bitmap objects: the table behind HBITMAP, empty device-independent sections, the stock bitmap and
// the description GetObject gives.
#include <cstring>
#include <memory>

#include "platform/bitmap.h"
#include "platform/src/failures.h"
#include "platform/src/gdi_table.h"
#include "platform/src/handles.h"
#include "platform/src/vocabulary.h"

namespace platform {
namespace {

// Module state: the handle table and the stock bitmap's handle, shared by every call below.
struct Bitmaps {
    HandleTable<Bitmap, HandleKind::Bitmap> table;
    HBITMAP stock = 0;  // the 1 x 1 bitmap of new memory contexts
};

HandleTable<Bitmap, HandleKind::Bitmap>& bitmaps() {
    return module_state<Bitmaps>().table;
}

bool valid_depth(uint16_t bits_pixel) {
    return bits_pixel == 8 || bits_pixel == 24 || bits_pixel == 32;
}

// The colour table that follows an 8-bit header: biClrUsed entries, all 256 when it says 0.
bool read_colour_table(const BITMAPINFO& info, std::vector<RGBQUAD>* colours) {
    // A biClrUsed of 0 means a full 256-entry table; any larger count is refused on the next line.
    const uint32_t count = info.bmiHeader.biClrUsed == 0 ? 256 : info.bmiHeader.biClrUsed;
    if (count > 256) return false;
    colours->resize(count);
    // The entries are read straight after the info header in the caller's buffer, count × 4 bytes.
    const auto* table = reinterpret_cast<const uint8_t*>(&info) + sizeof(BITMAPINFOHEADER);
    std::memcpy(colours->data(), table, count * sizeof(RGBQUAD));
    return true;
}

}  // namespace

std::unique_ptr<Bitmap> make_bitmap(int32_t width, int32_t height, uint16_t bits_pixel) {
    // The product is taken in 64 bits so that huge sizes are rejected rather than overflowing;
    // only 8, 24 and 32 bits per pixel pass.
    if (width <= 0 || height <= 0 || int64_t{width} * height > max_bitmap_pixels || !valid_depth(bits_pixel)) {
        return nullptr;
    }
    auto bitmap = std::make_unique<Bitmap>();
    bitmap->width = width;
    bitmap->height = height;
    bitmap->bits_pixel = bits_pixel;
    // Rows are padded to whole 32-bit words: width 3 at 24 bits gives (72 + 31) / 32 × 4 = 12
    // bytes.
    bitmap->width_bytes = static_cast<int32_t>((int64_t{width} * bits_pixel + 31) / 32 * 4);
    bitmap->bits.assign(static_cast<size_t>(bitmap->width_bytes) * static_cast<size_t>(height), 0);
    return bitmap;
}

HBITMAP add_bitmap(std::unique_ptr<Bitmap> bitmap) {
    return bitmap ? bitmaps().add(std::move(bitmap)) : 0;
}

Bitmap* find_bitmap(HBITMAP bitmap) {
    return bitmaps().get(bitmap);
}

bool delete_bitmap(HBITMAP handle) {
    const Bitmap* bitmap = find_bitmap(handle);
    // A bitmap still selected into a context cannot be deleted; the stock one reports success but
    // stays in the table.
    if (!bitmap || bitmap->selected_into) return false;
    if (!bitmap->stock) bitmaps().remove(handle);
    return true;
}

HBITMAP stock_bitmap() {
    Bitmaps& state = module_state<Bitmaps>();
    // The factory makes a 1 × 1, 32-bit bitmap flagged stock, so delete_bitmap keeps it and
    // live_bitmaps does not count it.
    return state.table.keep(state.stock, [] {
        std::unique_ptr<Bitmap> bitmap = make_bitmap(1, 1, 32);
        bitmap->stock = true;
        return bitmap;
    });
}

int32_t live_bitmaps() {
    return bitmaps().count([](const Bitmap& bitmap) { return !bitmap.stock; });
}

HBITMAP create_dib_section(HDC, const BITMAPINFO* info, uint32_t usage, void** bits, HANDLE section, uint32_t offset) {
    // Cleared first, so every failing path below leaves the caller's pointer null.
    if (bits) *bits = nullptr;
    // An armed failure is consumed before the arguments are checked, so even a call with bad
    // arguments counts toward it.
    if (take_failure(Failure::CreateDibSection)) return 0;
    if (!info || usage != DIB_RGB_COLORS || section != 0 || offset != 0) return 0;
    const BITMAPINFOHEADER& header = info->bmiHeader;
    if (header.biSize != sizeof(BITMAPINFOHEADER) || header.biPlanes != 1 || header.biCompression != BI_RGB ||
        header.biHeight == INT32_MIN) {
        return 0;
    }
    std::unique_ptr<Bitmap> bitmap =
        make_bitmap(header.biWidth, header.biHeight < 0 ? -header.biHeight : header.biHeight, header.biBitCount);
    if (!bitmap || (bitmap->bits_pixel == 8 && !read_colour_table(*info, &bitmap->colours))) return 0;
    bitmap->top_down = header.biHeight < 0;
    // Taken before the move; the Bitmap object itself is not moved, so its pixel buffer keeps this
    // address.
    void* pixels = bitmap->bits.data();
    const HBITMAP handle = add_bitmap(std::move(bitmap));
    if (handle && bits) *bits = pixels;
    return handle;
}

int32_t get_object(HGDIOBJ object, int32_t size, void* out) {
    Bitmap* bitmap = find_bitmap(object);
    if (!bitmap) return 0;
    constexpr auto record_size = static_cast<int32_t>(sizeof(BITMAP));
    // A null `out` asks only for the record's size.
    if (!out) return record_size;
    if (size < record_size) return 0;
    BITMAP record = {};
    record.bmWidth = bitmap->width;
    record.bmHeight = bitmap->height;
    record.bmWidthBytes = bitmap->width_bytes;
    record.bmPlanes = 1;
    record.bmBitsPixel = bitmap->bits_pixel;
    // Points into the bitmap's own storage, valid only while the bitmap exists.
    record.bmBits = bitmap->bits.data();
    std::memcpy(out, &record, sizeof record);
    return record_size;
}

}  // namespace platform
