// SDL's video subsystem, started on first use with the hints that give the layer its Windows behaviour, on the
// display sdl_display.cpp chooses; and the SDL windows behind native windows.
#include <algorithm>
#include <string>

#include "platform/src/os_signals.h"
#include "platform/src/sdl_native.h"
#include "platform/src/vocabulary.h"

namespace platform {
namespace {

struct Video {
    bool running = false;
};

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
    start_display();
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
    if (!sdl) return nullptr;
    if (!bordered) borderless_window_made(sdl);
    return std::make_shared<Window>(sdl);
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
