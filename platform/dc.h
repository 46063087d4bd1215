// Memory device contexts and the drawing between them and windows: selecting bitmaps, block transfers
// with colour conversion, reading pixels and colour tables.
#pragma once

#include <cstdint>

#include "platform/bitmap.h"
#include "platform/types.h"

namespace platform {

using COLORREF = uint32_t;  // 0x00BBGGRR
constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;

constexpr uint32_t SRCCOPY = 0x00CC0020u;

// GetCurrentObject kinds.
constexpr uint32_t OBJ_PAL = 5;
constexpr uint32_t OBJ_BITMAP = 7;

// A memory device context (`dc` 0 or any live context) holding the 1 x 1 stock bitmap and the default
// palette; 0 when none can be had.
HDC create_compatible_dc(HDC dc);
// Releases a memory context; the bitmap and palette selected into it are free again (not deleted).
// False for a dead handle or a window's context (those are released with release_dc).
bool delete_dc(HDC dc);
// Selects a bitmap into a memory context and returns the one it replaces; 0 when either handle is dead,
// the object is not a bitmap, or the bitmap is already selected into another context.
HGDIOBJ select_object(HDC dc, HGDIOBJ object);
// The bitmap (OBJ_BITMAP) or palette (OBJ_PAL) selected into a memory context; 0 otherwise.
HGDIOBJ get_current_object(HDC dc, uint32_t type);
// Copies up to `count` colour-table entries from `start` of the bitmap selected into the context;
// returns the number copied, 0 when that bitmap has no colour table.
uint32_t get_dib_color_table(HDC dc, uint32_t start, uint32_t count, RGBQUAD* colours);

// BitBlt with SRCCOPY from a memory context to a memory context or a window's context (which paints the
// window's own pixel surface). Pixels change format on the way; an 8-bit source gives the colours of the
// palette selected into its context, or of its colour table under the default palette. Clipped to both
// pictures. 0 for another raster operation, a dead context or a source that is not a memory context.
int32_t bit_blt(HDC destination, int32_t x, int32_t y, int32_t width, int32_t height, HDC source, int32_t source_x,
                int32_t source_y, uint32_t rop);
// The colour of a pixel of a memory context's bitmap or of what was painted into a window; CLR_INVALID
// outside them or for a dead context.
// CLR_INVALID also for a window whose surface was never painted since it got its size.
COLORREF get_pixel(HDC dc, int32_t x, int32_t y);

}  // namespace platform
