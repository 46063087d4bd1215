// SDL's video subsystem, started on first use with the hints that give the layer its Windows behaviour, on a
// display a person can see: without one the process ends, saying why in one line.
#include <SDL.h>

#include <cstdlib>
#include <string>

#include "platform/signals.h"
#include "platform/terminal.h"
#include "platform/window_table.h"

namespace platform {
namespace {

bool video_running = false;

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

void ensure_video() {
    if (video_running) return;
    watch_signals();
    // The layer decides who gets the mouse (set_capture), so SDL must not capture on its own while a button
    // is held; signals are the layer's own (signals.cpp), not SDL's quit events.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // When no display answers, SDL goes on to drivers that show nothing (offscreen, dummy): a program would
    // run unseen. Only a caller that names a driver in SDL_VIDEODRIVER gets what it names.
    const Displays displays = displays_named();
    const char* named = SDL_GetHint(SDL_HINT_VIDEODRIVER);
#ifdef __EMSCRIPTEN__
    named = "emscripten";  // TEMPORARY web prototype
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
#endif
    if (!named || !*named) {
        if (displays.drivers.empty()) no_display(displays, nullptr);
        SDL_SetHint(SDL_HINT_VIDEODRIVER, displays.drivers.c_str());
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) no_display(displays, SDL_GetError());
    video_running = true;
}

bool video_started() {
    return video_running;
}

}  // namespace platform
