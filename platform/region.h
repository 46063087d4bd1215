// Regions (GDI's HRGN): sets of pixels built from rectangles, combined, tested and read back; and window
// regions, the shapes that clip a window's drawing and its mouse input.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace platform {

// The header of region data, as Windows lays it out (32 bytes), followed by nCount RECTs.
struct RGNDATAHEADER {
    uint32_t dwSize;  // 32
    uint32_t iType;   // RDH_RECTANGLES
    uint32_t nCount;  // rectangles that follow
    uint32_t nRgnSize;
    RECT rcBound;
};
static_assert(sizeof(RGNDATAHEADER) == 32, "Windows layout");

struct RGNDATA {
    RGNDATAHEADER rdh;
    RECT Buffer[1];
};

constexpr uint32_t RDH_RECTANGLES = 1;

// Combination modes.
constexpr int32_t RGN_AND = 1;
constexpr int32_t RGN_OR = 2;
constexpr int32_t RGN_XOR = 3;
constexpr int32_t RGN_DIFF = 4;
constexpr int32_t RGN_COPY = 5;

// Region kinds, as the calls that describe a region answer.
constexpr int32_t RGN_ERROR = 0;
constexpr int32_t NULLREGION = 1;
constexpr int32_t SIMPLEREGION = 2;
constexpr int32_t COMPLEXREGION = 3;

// A region covering the rectangle (empty when right <= left or bottom <= top); 0 when no more fit.
HRGN create_rect_rgn(int32_t left, int32_t top, int32_t right, int32_t bottom);
// A region from rectangle data: the union of the first nCount rectangles (empty ones add nothing). 0 when
// a transform is given (none is supported), the header is not a rectangle header, or `size` (the bytes at
// `data`) cannot hold nCount rectangles.
HRGN ext_create_region(const void* transform, uint32_t size, const RGNDATA* data);
// destination := first (mode) second; second is ignored for RGN_COPY. Any of the three may be the same
// region. Returns the kind of the result, RGN_ERROR for a dead handle or an unknown mode.
int32_t combine_rgn(HRGN destination, HRGN first, HRGN second, int32_t mode);
// Non-zero when the pixel (x, y) belongs to the region.
int32_t pt_in_region(HRGN region, int32_t x, int32_t y);
// The bounding rectangle (all zero for an empty region); returns the kind, RGN_ERROR for a dead handle.
int32_t get_rgn_box(HRGN region, RECT* box);
// The region as rectangle data: with a null `data` the bytes needed; otherwise `size` when it is enough
// (the rectangles are the region's own bands, top to bottom, left to right), 0 when it is not.
uint32_t get_region_data(HRGN region, uint32_t size, RGNDATA* data);

// Gives the window a region (window coordinates) that clips its drawing and its mouse input; 0 removes
// it. From then on the window owns the region: the handle is no longer the caller's and names nothing.
// Returns 0 for a dead window or region handle (the region then stays the caller's).
int32_t set_window_rgn(HWND window, HRGN region, int32_t redraw);
// Copies the window's region into `region`; returns its kind, RGN_ERROR when the window has none.
int32_t get_window_rgn(HWND window, HRGN region);

}  // namespace platform
