// Bitmaps in the Windows in-memory layout (device-independent sections: rows bottom-up unless asked
// otherwise, padded to 4 bytes; 8-bit with a colour table, B,G,R or B,G,R,X): loaded from BMP files or
// made empty, and described.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace platform {

constexpr uint32_t IMAGE_BITMAP = 0;
constexpr uint32_t LR_LOADFROMFILE = 0x10;
constexpr uint32_t LR_LOADTRANSPARENT = 0x20;
constexpr uint32_t LR_CREATEDIBSECTION = 0x2000;

constexpr uint32_t BI_RGB = 0;
constexpr uint32_t DIB_RGB_COLORS = 0;

struct BITMAPINFOHEADER {
    uint32_t biSize;  // 40
    int32_t biWidth;
    int32_t biHeight;  // positive: bottom row first; negative: top row first
    uint16_t biPlanes;
    uint16_t biBitCount;
    uint32_t biCompression;
    uint32_t biSizeImage;
    int32_t biXPelsPerMeter;
    int32_t biYPelsPerMeter;
    uint32_t biClrUsed;
    uint32_t biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40, "Windows layout");

struct RGBQUAD {
    uint8_t rgbBlue;
    uint8_t rgbGreen;
    uint8_t rgbRed;
    uint8_t rgbReserved;
};
static_assert(sizeof(RGBQUAD) == 4, "Windows layout");

// The header followed by the colour table (biClrUsed entries, 256 when 0) of an 8-bit bitmap; callers
// describing one allocate room for the whole table.
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};
static_assert(sizeof(BITMAPINFO) == 44, "Windows layout");

// LoadImage for bitmap files (IMAGE_BITMAP with LR_LOADFROMFILE) at their own size (cx = cy = 0); other
// requests return 0, as does a file that cannot be loaded. The bitmap keeps the file's format where the
// layout allows: files of 8 bits or fewer give 8-bit bitmaps with the file's colour table, 32-bit files
// B,G,R,A (the fourth byte as stored unless bit fields place the colours elsewhere; then the alpha mask's,
// opaque without one), all others B,G,R. LR_LOADTRANSPARENT is accepted but not applied: no caller draws
// an 8-bit bitmap against the window colour. The caller releases the handle with delete_object.
HBITMAP load_image(HINSTANCE instance, const char* name, uint32_t type, int32_t cx, int32_t cy, uint32_t flags);

// CreateDIBSection: an uncompressed (BI_RGB) bitmap of 8 (with the colour table that follows the header),
// 24 or 32 bits, all pixels zero. `bits` receives its pixels. Only DIB_RGB_COLORS and memory of the
// layer's own (no section, offset 0) are offered; anything else, or a size beyond 8192 x 8192 pixels,
// gives 0. The device context is not consulted and may be 0.
HBITMAP create_dib_section(HDC dc, const BITMAPINFO* info, uint32_t usage, void** bits, HANDLE section,
                           uint32_t offset);

// GetObject: fills a BITMAP record for a bitmap handle and returns the bytes written; with a null `out`
// returns the size needed; 0 for a handle that names no bitmap or a buffer too small.
int32_t get_object(HGDIOBJ object, int32_t size, void* out);

}  // namespace platform
