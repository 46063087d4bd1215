// What the sdl_* sources share behind the native seam: SDL's video, started once, and the records that wrap
// SDL's windows; the GL attributes a window or a context is made under.
#pragma once

#include <SDL.h>

#include "platform/src/native.h"

namespace platform {

// Starts SDL's video on first use, with the hints the layer relies on, on the display the environment
// names (or the driver SDL_VIDEODRIVER names); without one, says so on standard error and ends the process.
void ensure_video();
bool video_started();

}  // namespace platform

namespace platform::native {

struct Window {
    SDL_Window* sdl;
    explicit Window(SDL_Window* window) : sdl(window) {}
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window() { SDL_DestroyWindow(sdl); }
};

// SDL reads the GL attributes when it makes a window or a context.
void set_gl_attributes(const GlFormat& format);

}  // namespace platform::native
