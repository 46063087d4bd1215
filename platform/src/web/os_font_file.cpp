// The interface font in the browser: packed with every program (program.cmake beside this file) at the path
// Debian installs it at, cut down to the characters the layer draws.
#include "platform/src/os_font_file.h"

namespace platform {

std::string interface_font_file() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

}  // namespace platform
