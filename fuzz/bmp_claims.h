// What a BMP file's headers claim, read before the loader sees it: the targets leave the costliest legitimate
// claims to the tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace fuzz {

inline uint32_t little_endian(const uint8_t* bytes, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
    return value;
}

// Whether the headers name run-length data (RLE8 or RLE4), the one kind whose picture need not be
// backed by the file's size: codes that end the picture early leave the rest to the first colour.
inline bool run_length(const uint8_t* data, size_t size) {
    if (size < 34 || little_endian(data + 14, 4) == 12) return false;
    const uint32_t compression = little_endian(data + 30, 4);
    return compression == 1 || compression == 2;
}

// A run-length file may claim up to the loader's cap of 8192 x 8192 pixels in a few bytes, rightly; it
// then costs up to half a gigabyte, and a tall one some work per row at every step, so that a handful of
// such inputs would drown the search. Their paths are those of small pictures: past `most_pixels` they
// are left to the tests. Claims over the cap still reach the loader, which must refuse them.
inline bool large_run_length_picture(const uint8_t* data, size_t size, uint64_t most_pixels) {
    if (!run_length(data, size)) return false;
    const auto width = static_cast<int32_t>(little_endian(data + 18, 4));
    const auto height = static_cast<int32_t>(little_endian(data + 22, 4));
    const auto pixels =
        static_cast<uint64_t>(std::llabs(int64_t{width})) * static_cast<uint64_t>(std::llabs(int64_t{height}));
    return pixels > most_pixels && pixels <= uint64_t{8192} * 8192;
}

}  // namespace fuzz
