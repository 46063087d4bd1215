// Run-length BMP data (RLE8 and RLE4) decoded into 8-bit bitmap rows; internal to the layer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/src/gdi_bmp_reader.h"

namespace platform {

// Decodes the codes from `format.pixels_at` into `rows` (bottom row first, `stride` bytes apart, zeroed by
// the caller). False when the data end before the picture does.
bool read_run_length(const BmpFormat& format, BmpBytes file, uint8_t* rows, size_t stride);

}  // namespace platform
