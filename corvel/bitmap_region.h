// Bitmap loading with a palette to draw it with, and window regions cut from a bitmap's pixels outside
// a transparent colour.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace corvel {

// A BMP file as a device-independent section, and in PAL a new palette for it: the halftone palette above
// 8 bits per pixel, else 256 entries from the bitmap's colour table (entries past the table are black).
// 0 when the file cannot be loaded; PAL is then left as it was. The caller deletes both.
platform::HBITMAP LOADBMPFROMFILE(const char* FILENAME, platform::HPALETTE& PAL);

// The region (bitmap coordinates, y downwards) of the pixels of a BMP file, seen through its palette,
// that lie outside the transparency window of TRANSCOLOR (0x00BBGGRR) and TOLERANCE; empty when every
// pixel is transparent. 0 when the bitmap cannot be loaded, no memory context or 32-bit copy can be had,
// or the rectangle buffer or a region cannot be made; nothing is then left behind. The caller owns it.
platform::HRGN BITMAPTOREGION(const char* BMPNAME, uint32_t TRANSCOLOR, uint8_t TOLERANCE);

}  // namespace corvel
