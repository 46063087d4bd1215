// SDL's video subsystem, started on first use with the hints that give the layer its Windows behaviour, on a
// display a person can see (without one the process ends, saying why in one line); and the SDL windows
// behind native windows.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/src/os_signals.h"
#include "platform/src/sdl_native.h"
#include "platform/src/vocabulary.h"
#include "platform/terminal.h"

namespace platform {
namespace {

struct Video {
    bool running = false;
};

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
    if (module_state<Video>().running) return;
    watch_signals();
    // The layer decides who gets the mouse (set_capture), so SDL must not capture on its own while a button
    // is held; signals are the layer's own (os_signals.cpp), not SDL's quit events.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // When no display answers, SDL goes on to drivers that show nothing (offscreen, dummy): a program would
    // run unseen. Only a caller that names a driver in SDL_VIDEODRIVER gets what it names.
    const Displays displays = displays_named();
    const char* named = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!named || !*named) {
        if (displays.drivers.empty()) no_display(displays, nullptr);
        SDL_SetHint(SDL_HINT_VIDEODRIVER, displays.drivers.c_str());
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) no_display(displays, SDL_GetError());
    module_state<Video>().running = true;
}

bool video_started() {
    return module_state<Video>().running;
}

}  // namespace platform

namespace platform::native {

WindowRef create_window(const std::string& title, const RECT& frame, bool bordered, const GlFormat* format) {
    ensure_video();
    if (format) set_gl_attributes(*format);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | (bordered ? 0 : SDL_WINDOW_BORDERLESS);
    SDL_Window* sdl = SDL_CreateWindow(title.c_str(), frame.left, frame.top, std::max(1, width_of(frame)),
                                       std::max(1, height_of(frame)), flags);
    return sdl ? std::make_shared<Window>(sdl) : nullptr;
}

void show_window(Window& window) {
    SDL_ShowWindow(window.sdl);
}

void hide_window(Window& window) {
    SDL_HideWindow(window.sdl);
}

void set_title(Window& window, const std::string& title) {
    SDL_SetWindowTitle(window.sdl, title.c_str());
}

void place_window(Window& window, const RECT& frame) {
    SDL_SetWindowPosition(window.sdl, frame.left, frame.top);
    SDL_SetWindowSize(window.sdl, std::max(1, width_of(frame)), std::max(1, height_of(frame)));
}

uint32_t window_id(const Window& window) {
    return SDL_GetWindowID(window.sdl);
}

POINT drawable_size(const Window& window) {
    POINT size{0, 0};
    SDL_GL_GetDrawableSize(window.sdl, &size.X, &size.Y);
    return size;
}

int32_t refresh_rate(const Window& window) {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window.sdl);
    return display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
}

bool screen_size(POINT* size) {
    ensure_video();
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(0, &bounds) != 0) return false;
    *size = POINT{bounds.w, bounds.h};
    return true;
}

}  // namespace platform::native
