// BMP files: file header, BITMAPINFOHEADER, bottom-up rows padded to 4 bytes; 24-bit true colour, or 8-bit
// with a colour table.
#pragma once

#include <cstdint>
#include <vector>

#include "image.h"
#include "indexed.h"

namespace assets {

// The whole file; alpha is dropped.
std::vector<uint8_t> encode_bmp(const Image& image);
// The whole file, with all 256 entries of the colour table.
std::vector<uint8_t> encode_bmp8(const IndexedImage& image);

}  // namespace assets
