// The run collection behind BITMAPTOREGION: which pixels are transparent, and the one-pixel-high
// rectangles of the runs between them, gathered into batches. Plain logic over a 32-bit picture; the
// buffer's growth and the making of regions are left to the caller.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/region.h"

namespace corvel {

// The buffer's first capacity and the step it grows by, in rectangles.
constexpr uint32_t ALLOC_UNIT = 100;
// The rectangles a batch holds when it becomes a region.
constexpr uint32_t BATCH_RECTS = 2000;

// The bytes of a rectangle buffer with room for `capacity` rectangles: the header and the rectangles.
constexpr uint32_t batch_bytes(uint32_t capacity) {
    return static_cast<uint32_t>(sizeof(platform::RGNDATAHEADER) + sizeof(platform::RECT) * capacity);
}

// A pixel is transparent when each channel lies from the transparent colour's own value up to that value
// plus the tolerance (at most 255): the window is one-sided.
struct TransparencyWindow {
    uint8_t LR, HR, LG, HG, LB, HB;

    // `pixel` points at a 32-bit pixel stored B, G, R, X.
    bool transparent(const uint8_t* pixel) const {
        return pixel[2] >= LR && pixel[2] <= HR && pixel[1] >= LG && pixel[1] <= HG && pixel[0] >= LB && pixel[0] <= HB;
    }
};
TransparencyWindow transparency_window(uint32_t TRANSCOLOR, uint8_t TOLERANCE);

// An empty batch: the header of rectangle data holding no rectangle, its bound the empty value.
void empty_batch(platform::RGNDATA* data);

// What the scan asks of its caller.
class RunBatches {
public:
    virtual ~RunBatches() = default;
    // Room for `capacity` rectangles, the rectangles held kept: the buffer (which may have moved), or null
    // when it cannot grow.
    virtual platform::RGNDATA* grow(uint32_t capacity) = 0;
    // The batch in `data` (`size` bytes, the whole buffer; the header counts the rectangles) made a region
    // and added to the result; false when that fails.
    virtual bool flush(const platform::RGNDATA* data, uint32_t size) = 0;
};

// Scans a picture of `height` rows of `width` pixels (B, G, R, X) row by row from the top, whose top row
// starts at `top_row` and each next row `row_step` bytes on (negative for a picture stored bottom row
// first). Every run of pixels that are not transparent becomes the rectangle (first pixel, row, pixel
// after the run, row + 1) in the empty batch `data`, which has room for `capacity` rectangles and grows
// by ALLOC_UNIT. A batch is flushed when it holds BATCH_RECTS rectangles and once more after the last row,
// even empty. False as soon as the buffer cannot grow or a batch cannot be flushed.
bool collect_runs(const uint8_t* top_row, std::ptrdiff_t row_step, int32_t width, int32_t height,
                  const TransparencyWindow& window, platform::RGNDATA* data, uint32_t capacity, RunBatches& batches);

}  // namespace corvel
