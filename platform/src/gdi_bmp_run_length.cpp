// Run-length BMP data: runs of one index (RLE8) or of two alternating ones (RLE4), absolute runs, and
// the escapes for the end of a line, the end of the picture and a move across it.
#include "platform/src/gdi_bmp_run_length.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

enum escape : uint8_t { end_of_line = 0, end_of_picture = 1, delta = 2 };

// Where the next pixel goes, from the bottom-left corner. Pixels past the right edge or above the top
// row are dropped. Pixels that a move or an early end passes over are never written: they keep the
// colour index 0 the rows start with, as in a section Windows loads from a file.
class Cursor {
public:
    Cursor(uint8_t* rows, size_t stride, int32_t width, int32_t height)
        : rows_(rows), stride_(stride), width_(width), height_(height) {}

    // `count` pixels, alternately `first` and `second`.
    void run(uint32_t count, uint8_t first, uint8_t second) {
        if (const size_t visible = room(count)) {
            uint8_t* pixels = here();
            if (first == second) {
                std::memset(pixels, first, visible);
            } else {
                for (size_t i = 0; i < visible; ++i) pixels[i] = i % 2 == 0 ? first : second;
            }
        }
        x_ += count;
    }

    // `count` pixels given one a byte, or two a byte high nibble first.
    void copy(const uint8_t* indices, uint32_t count, bool nibbles) {
        if (const size_t visible = room(count)) {
            uint8_t* pixels = here();
            if (!nibbles) {
                std::memcpy(pixels, indices, visible);
            } else {
                for (size_t i = 0; i < visible; ++i) {
                    pixels[i] = i % 2 == 0 ? indices[i / 2] >> 4 : indices[i / 2] & 0xF;
                }
            }
        }
        x_ += count;
    }

    void next_line() {
        x_ = 0;
        ++y_;
    }

    void move(uint8_t right, uint8_t up) {
        x_ += right;
        y_ += up;
    }

    bool past_last_row() const { return y_ >= height_; }

private:
    size_t room(uint32_t count) const {
        if (y_ >= height_ || x_ >= width_) return 0;
        return static_cast<size_t>(std::min<int64_t>(count, width_ - x_));
    }

    // Asked for only when there is room, so that it lies inside the picture.
    uint8_t* here() const { return rows_ + static_cast<size_t>(y_) * stride_ + static_cast<size_t>(x_); }

    uint8_t* rows_;
    size_t stride_;
    int64_t width_;
    int64_t height_;
    int64_t x_ = 0;
    int64_t y_ = 0;
};

}  // namespace

bool read_run_length(const BmpFormat& format, BmpBytes file, uint8_t* rows, size_t stride) {
    const bool nibbles = format.storage == BmpStorage::run_length_4;
    const uint8_t* at = file.data + format.pixels_at;
    const uint8_t* const end = file.data + file.size;
    Cursor cursor(rows, stride, format.width, format.height);
    while (end - at >= 2) {
        const uint8_t count = at[0];
        const uint8_t value = at[1];
        at += 2;
        if (count != 0) {
            cursor.run(count, nibbles ? value >> 4 : value, nibbles ? value & 0xF : value);
            continue;
        }
        switch (value) {
            case end_of_line:
                cursor.next_line();
                break;
            case end_of_picture:
                return true;
            case delta:
                if (end - at < 2) return false;
                cursor.move(at[0], at[1]);
                at += 2;
                break;
            default: {
                // An absolute run: `value` indices, padded to a whole number of 16-bit words.
                const size_t bytes = nibbles ? (value + 1u) / 2 : value;
                if (static_cast<size_t>(end - at) < bytes) return false;
                cursor.copy(at, value, nibbles);
                at += std::min(bytes + bytes % 2, static_cast<size_t>(end - at));
            }
        }
    }
    // Without its end code the picture is whole only when its last row was ended.
    return cursor.past_last_row();
}

}  // namespace platform
