// BMP pixel data into bitmap rows: indices unpacked to one byte each, B,G,R and B,G,R,X rows copied,
// bit fields widened to 8 bits a channel; run-length data go to their own decoder.
#include <cstring>

#include "platform/src/gdi_bmp_reader.h"
#include "platform/src/gdi_bmp_run_length.h"

namespace platform {
namespace {

// One channel of bit fields: where it lies in a pixel and what each of its values widens to.
class Channel {
public:
    // `absent` is what a channel without a mask reads as.
    Channel(uint32_t mask, uint8_t absent) : mask_(mask) {
        const uint32_t lowest = mask & (~mask + 1);
        while (lowest != 0 && (lowest >> shift_) != 1) ++shift_;
        const uint32_t top = mask >> shift_;  // 2^n - 1 for a mask n bits wide, at most 255
        for (uint32_t value = 0; value <= top; ++value) {
            // value x 255 / (2^n - 1), rounded; the quotient never ends in a half, since the divisor is odd
            widened_[value] = top == 0 ? absent : static_cast<uint8_t>((value * 510 + top) / (2 * top));
        }
    }

    uint8_t operator()(uint32_t pixel) const { return widened_[(pixel & mask_) >> shift_]; }

private:
    uint32_t mask_;
    uint32_t shift_ = 0;
    uint8_t widened_[256] = {};
};

void unpack_indices(const uint8_t* source, uint8_t* row, int32_t width, uint16_t bits) {
    const int per_byte = 8 / bits;
    const auto last = static_cast<uint8_t>((1u << bits) - 1);
    for (int32_t x = 0; x < width; ++x) {
        const int slot = x % per_byte;  // the first pixel of a byte is in its high bits
        row[x] = static_cast<uint8_t>(source[x / per_byte] >> (8 - bits * (slot + 1))) & last;
    }
}

// Rows of bit fields, 16 bits to B,G,R and 32 bits to B,G,R,A (opaque without an alpha mask).
class BitFieldRows {
public:
    explicit BitFieldRows(const BmpFormat& format)
        : red_(format.masks[0], 0),
          green_(format.masks[1], 0),
          blue_(format.masks[2], 0),
          alpha_(format.masks[3], 0xFF),
          bytes_in_(format.file_bits / 8),
          bytes_out_(format.bits_pixel / 8) {}

    void convert(const uint8_t* source, uint8_t* row, int32_t width) const {
        for (int32_t x = 0; x < width; ++x, source += bytes_in_, row += bytes_out_) {
            uint32_t pixel = uint32_t{source[0]} | uint32_t{source[1]} << 8;
            if (bytes_in_ == 4) pixel |= uint32_t{source[2]} << 16 | uint32_t{source[3]} << 24;
            row[0] = blue_(pixel);
            row[1] = green_(pixel);
            row[2] = red_(pixel);
            if (bytes_out_ == 4) row[3] = alpha_(pixel);
        }
    }

private:
    Channel red_, green_, blue_, alpha_;
    size_t bytes_in_;
    size_t bytes_out_;
};

// Calls `convert(source, row)` for every stored row and the bitmap row it becomes.
template <typename Convert>
void for_each_row(const BmpFormat& format, BmpBytes file, uint8_t* rows, size_t stride, Convert convert) {
    const size_t file_stride = (size_t{static_cast<uint32_t>(format.width)} * format.file_bits + 31) / 32 * 4;
    for (int32_t i = 0; i < format.height; ++i) {
        const uint8_t* source = file.data + format.pixels_at + static_cast<size_t>(i) * file_stride;
        // Rows are stored bottom row first unless the file is top-down; the bitmap's always are.
        convert(source, rows + static_cast<size_t>(format.top_down ? format.height - 1 - i : i) * stride);
    }
}

void read_rows(const BmpFormat& format, BmpBytes file, uint8_t* rows, size_t stride) {
    const int32_t width = format.width;
    if (format.storage == BmpStorage::bit_fields) {
        const BitFieldRows fields(format);
        for_each_row(format, file, rows, stride,
                     [&](const uint8_t* source, uint8_t* row) { fields.convert(source, row, width); });
    } else if (format.file_bits < 8) {
        for_each_row(format, file, rows, stride, [&](const uint8_t* source, uint8_t* row) {
            unpack_indices(source, row, width, format.file_bits);
        });
    } else {
        const size_t bytes = size_t{static_cast<uint32_t>(width)} * (format.file_bits / 8);
        for_each_row(format, file, rows, stride,
                     [&](const uint8_t* source, uint8_t* row) { std::memcpy(row, source, bytes); });
    }
}

}  // namespace

bool read_bmp_pixels(const BmpFormat& format, BmpBytes file, uint8_t* rows, size_t stride) {
    switch (format.storage) {
        case BmpStorage::run_length_8:
        case BmpStorage::run_length_4:
            return read_run_length(format, file, rows, stride);
        default:
            read_rows(format, file, rows, stride);
            return true;
    }
}

}  // namespace platform
