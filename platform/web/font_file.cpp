// The interface font in the browser: packed with every program (platform/web/program.cmake) at the path
// Debian installs it at, cut down to the characters the layer draws.
#include "platform/font_file.h"

namespace platform {

std::string interface_font_file() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

}  // namespace platform
