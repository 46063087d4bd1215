// Pictures of at most 256 colours, a colour table and one index per pixel, as 8-bit BMP files keep them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "image.h"

namespace assets {

struct Rgb8 {
    uint8_t r = 0, g = 0, b = 0;
};

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::array<Rgb8, 256> palette{};  // every entry is written to the file; unused ones stay black
    std::vector<uint8_t> indices;     // one per pixel, rows from the top
};

// Entry 0 is `key`, and exactly the pixels of that colour get it. The other pixels get the nearest of
// the (at most 255) colours the picture uses most; a picture of no more colours keeps each exactly.
IndexedImage to_indexed(const Image& image, Rgb8 key);

}  // namespace assets
