// Runs of a 32-bit picture outside the transparency window, as rectangles in batches of rectangle data.
#include "corvel/src/region_runs.h"

#include <algorithm>
#include <cstring>

namespace corvel {
namespace {

using platform::RECT;
using platform::RGNDATA;

// The starting left and top of an empty bound lie above any coordinate, so the first rectangle's
// min replaces them.
constexpr int32_t empty_low = 0x7FFFFFFF;

uint8_t window_top(uint8_t low, uint8_t tolerance) {
    // Capped at 255 rather than wrapping: a low of 250 with tolerance 10 gives 255.
    return static_cast<uint8_t>(std::min(255, low + tolerance));
}

// The batch being filled, with the capacity of its buffer.
class Batch {
public:
    Batch(RGNDATA* data, uint32_t capacity, RunBatches& batches)
        : data_(data), capacity_(capacity), batches_(batches) {}

    bool add(int32_t left, int32_t top, int32_t right) {
        // A full buffer grows by ALLOC_UNIT before the rectangle is written: at capacity 100 the
        // 101st rectangle first grows it to 200.
        if (data_->rdh.nCount >= capacity_) {
            RGNDATA* grown = batches_.grow(capacity_ + ALLOC_UNIT);
            if (!grown) return false;
            data_ = grown;
            capacity_ += ALLOC_UNIT;
        }
        const RECT run{left, top, right, top + 1};
        auto* rects = reinterpret_cast<uint8_t*>(data_) + sizeof(platform::RGNDATAHEADER);
        std::memcpy(rects + sizeof(RECT) * data_->rdh.nCount, &run, sizeof run);
        RECT& bound = data_->rdh.rcBound;
        bound.left = std::min(bound.left, run.left);
        bound.top = std::min(bound.top, run.top);
        bound.right = std::max(bound.right, run.right);
        bound.bottom = std::max(bound.bottom, run.bottom);
        // Reaching BATCH_RECTS flushes and empties the batch; the capacity is kept, so the buffer
        // never shrinks.
        return ++data_->rdh.nCount < BATCH_RECTS || flush();
    }

    // The batch is emptied even when making its region failed.
    bool flush() {
        const bool made = batches_.flush(data_, batch_bytes(capacity_));
        empty_batch(data_);
        return made;
    }

private:
    RGNDATA* data_;
    uint32_t capacity_;
    RunBatches& batches_;
};

}  // namespace

TransparencyWindow transparency_window(uint32_t TRANSCOLOR, uint8_t TOLERANCE) {
    // Red is the low byte and blue the third: 0xFF00FF gives red 255, green 0, blue 255.
    const auto LR = static_cast<uint8_t>(TRANSCOLOR);
    const auto LG = static_cast<uint8_t>(TRANSCOLOR >> 8);
    const auto LB = static_cast<uint8_t>(TRANSCOLOR >> 16);
    return TransparencyWindow{LR, window_top(LR, TOLERANCE), LG, window_top(LG, TOLERANCE),
                              LB, window_top(LB, TOLERANCE)};
}

void empty_batch(RGNDATA* data) {
    data->rdh.dwSize = sizeof(platform::RGNDATAHEADER);
    data->rdh.iType = platform::RDH_RECTANGLES;
    data->rdh.nCount = 0;
    data->rdh.nRgnSize = 0;
    data->rdh.rcBound = RECT{empty_low, empty_low, 0, 0};
}

bool collect_runs(const uint8_t* top_row, std::ptrdiff_t row_step, int32_t width, int32_t height,
                  const TransparencyWindow& window, RGNDATA* data, uint32_t capacity, RunBatches& batches) {
    Batch batch(data, capacity, batches);
    for (int32_t Y = 0; Y < height; ++Y) {
        // row_step * Y is formed in ptrdiff_t, so a negative step walks a picture stored bottom
        // row first upwards from its top row.
        const uint8_t* P32 = top_row + row_step * Y;
        int32_t X = 0;
        while (X < width) {
            const int32_t X0 = X;
            while (X < width && !window.transparent(P32 + 4 * static_cast<std::ptrdiff_t>(X))) ++X;
            // A transparent pixel at X0 makes an empty run, which adds nothing: a row opaque,
            // opaque, transparent, opaque gives the runs 0 to 2 and 3 to 4.
            if (X > X0 && !batch.add(X0, Y, X)) return false;
            ++X;  // over the transparent pixel that ended the run
        }
    }
    // The last batch is flushed even when it holds no rectangle.
    return batch.flush();
}

}  // namespace corvel
