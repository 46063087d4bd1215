// BMP files read from their bytes into the layout of a device-independent bitmap: plain code over a
// buffer, every read checked against its end; internal to the layer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/bitmap.h"

namespace platform {

// How a file stores its rows.
enum class BmpStorage {
    indexed,       // 1, 2, 4 or 8 bits of colour-table index per pixel
    run_length_8,  // RLE8
    run_length_4,  // RLE4
    bgr,           // 24-bit B, G, R
    bgrx,          // 32-bit B, G, R and a fourth byte kept as stored
    bit_fields,    // 16 or 32 bits with a mask per channel
};

// The bytes of a file held in memory.
struct BmpBytes {
    const uint8_t* data = nullptr;
    size_t size = 0;
};

// A picture as a file's headers describe it, found consistent with the file's size.
struct BmpFormat {
    int32_t width = 0;
    int32_t height = 0;
    uint16_t bits_pixel = 0;       // of the bitmap it becomes: 8 (indices into `colours`), 24 or 32
    std::vector<RGBQUAD> colours;  // an 8-bit bitmap's colour table, at most 256 entries, fourth bytes 0

    BmpStorage storage = BmpStorage::indexed;
    uint16_t file_bits = 0;  // bits per pixel in the file
    bool top_down = false;
    // Red, green, blue and alpha of bit fields; a zero alpha mask makes 32-bit pixels opaque.
    std::array<uint32_t, 4> masks{};
    size_t pixels_at = 0;
};

// The format of a BMP file, or nothing when this is no BMP file this layer reads, or its headers claim
// a picture larger than 8192 x 8192 pixels or more than the file holds. Nothing is allocated on the
// picture's behalf.
std::optional<BmpFormat> read_bmp_format(BmpBytes file);

// Decodes the pixels of `file`, as read_bmp_format described them, into `rows`: the picture's rows bottom
// row first, `stride` bytes apart, which the caller has zeroed. False when run-length data end before
// the picture does (plain rows were found whole with the format).
bool read_bmp_pixels(const BmpFormat& format, BmpBytes file, uint8_t* rows, size_t stride);

}  // namespace platform
