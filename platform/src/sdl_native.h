// What the sdl_* sources share behind the native seam: SDL's video, started once, and the records that wrap
// SDL's windows; the GL attributes a window or a context is made under. The display's side of these
// (sdl_display.cpp, sdl_gl_display.cpp) is what a target without X or Wayland puts in its own place.
#pragma once

#include <SDL.h>

#include "platform/src/native.h"

namespace platform {

// Starts SDL's video on first use, with the hints the layer relies on, on the display the environment
// names (or the driver SDL_VIDEODRIVER names); without one, says so on standard error and ends the process.
void ensure_video();
bool video_started();

// Starts SDL's video on the display the environment names; without one, ends the process saying so.
void start_display();
// Called as a borderless window is made: whatever the display must do to give it the whole screen.
void borderless_window_made(SDL_Window* window);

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
// The kind of GL asked for: the profile and version of the display's GL that carry fixed-function GL 1.1.
void set_gl_profile();

// The context current before a probe or a new context, made current again afterwards.
class KeepCurrent {
public:
    KeepCurrent() : window_(SDL_GL_GetCurrentWindow()), context_(SDL_GL_GetCurrentContext()) {}
    ~KeepCurrent() { SDL_GL_MakeCurrent(window_, context_); }
    KeepCurrent(const KeepCurrent&) = delete;
    KeepCurrent& operator=(const KeepCurrent&) = delete;

private:
    SDL_Window* window_;
    SDL_GLContext context_;
};

}  // namespace platform::native
