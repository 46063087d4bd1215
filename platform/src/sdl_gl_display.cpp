// The display's GL: the kind of GL asked for, whether a format can be had (probes leave the current context as
// it was), vertical sync and presenting.
#include "platform/src/sdl_native.h"

namespace platform::native {
namespace {

// A hidden 1 x 1 window under the format; null when the display has no visual for it.
SDL_Window* probe_window(const GlFormat& format) {
    set_gl_attributes(format);
    return SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
}

}  // namespace

// A compatibility profile: GL 2.1 with everything of 1.1.
void set_gl_profile() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
}

// SDL makes no GL window without a visual for the attributes. Half the cost of making a context too, so the
// search for the closest format asks only this.
bool format_available(const GlFormat& format) {
    ensure_video();
    SDL_Window* probe = probe_window(format);
    if (!probe) return false;
    SDL_DestroyWindow(probe);
    return true;
}

bool context_possible(const GlFormat& format) {
    ensure_video();
    SDL_Window* probe = probe_window(format);
    if (!probe) return false;
    SDL_GLContext context = nullptr;
    {
        const KeepCurrent keep;
        context = SDL_GL_CreateContext(probe);
    }
    if (context) SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(probe);
    return context != nullptr;
}

void request_vertical_sync() {
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
}

bool swap(Window& window) {
    SDL_GL_SwapWindow(window.sdl);
    return false;
}

}  // namespace platform::native
