// The interface font's file, as the system's font configuration finds it.
#pragma once

#include <string>

namespace platform {

// The file of DejaVu Sans (scalable), or an empty text when the system has none.
std::string interface_font_file();

}  // namespace platform
