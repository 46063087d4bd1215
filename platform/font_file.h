// Where the interface font is: the one file text.cpp opens.
#pragma once

#include <string>

namespace platform {

// The path of DejaVu Sans's file, or empty when there is none.
std::string interface_font_file();

}  // namespace platform
