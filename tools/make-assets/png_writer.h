// 8-bit RGBA PNG files through libpng, for pictures a desktop shows rather than the programs read.
#pragma once

#include <cstdint>
#include <vector>

#include "image.h"

namespace assets {

// The whole file, top row first, straight (not premultiplied) alpha; empty if libpng fails.
std::vector<uint8_t> encode_png(const Image& image);

}  // namespace assets
