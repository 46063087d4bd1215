// The display a program's windows go to: the one the environment names, through SDL's driver for it. When
// none answers, SDL would go on to drivers that show nothing (offscreen, dummy) and the program would run
// unseen; so only a caller that names a driver in SDL_VIDEODRIVER gets what it names, and otherwise the
// process ends, saying in one line which display it tried and why it failed.
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/src/sdl_native.h"
#include "platform/terminal.h"

namespace platform {
namespace {

// The displays the environment names: SDL's drivers for them, in SDL's own order of preference, and their
// names as a person would recognise them.
struct Displays {
    std::string drivers;
    std::string names;
};

Displays displays_named() {
    Displays found;
    for (const auto& [variable, driver] : {std::pair{"DISPLAY", "x11"}, std::pair{"WAYLAND_DISPLAY", "wayland"}}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        const bool first = found.drivers.empty();
        found.drivers += std::string(first ? "" : ",") + driver;
        found.names += std::string(first ? "\"" : " or \"") + value + "\"";
    }
    return found;
}

// `reason` is SDL's, or null when SDL was not asked.
[[noreturn]] void no_display(const Displays& displays, const char* reason) {
    std::string line = "cannot open ";
    if (displays.names.empty()) {
        line += "a display: neither DISPLAY nor WAYLAND_DISPLAY is set";
        if (reason) line += std::string(" (") + reason + ")";
    } else {
        line += "the display " + displays.names + ": " + reason;
    }
    tell_terminal(line);
    std::exit(1);
}

}  // namespace

void start_display() {
    const Displays displays = displays_named();
    const char* named = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!named || !*named) {
        if (displays.drivers.empty()) no_display(displays, nullptr);
        SDL_SetHint(SDL_HINT_VIDEODRIVER, displays.drivers.c_str());
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) no_display(displays, SDL_GetError());
}

// A borderless window is made the screen's size by the window layer: there is nothing more to do.
void borderless_window_made(SDL_Window*) {}

}  // namespace platform
