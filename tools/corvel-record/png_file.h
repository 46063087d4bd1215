// Frames as 8-bit RGB PNG files with libpng. Writing adds no time stamp or other varying chunk, so the
// same picture always gives the same bytes.
#pragma once

#include <string>

#include "picture.h"

namespace record {

// False, with `error` naming the file and the cause, when the file cannot be written whole.
bool write_png(const std::string& path, const Picture& picture, std::string& error);
// Any PNG file, converted to 8-bit RGB over black; false, with `error` set, for a missing or damaged file.
bool read_png(const std::string& path, Picture& picture, std::string& error);

}  // namespace record
