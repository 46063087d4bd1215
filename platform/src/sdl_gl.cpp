// GL contexts on SDL: a format becomes SDL's GL attributes, read when SDL makes a window or a context; probes
// and new contexts leave the current context as it was.
#include "platform/src/sdl_native.h"

namespace platform::native {
namespace {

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

// A hidden 1 x 1 window under the format; null when the display has no visual for it.
SDL_Window* probe_window(const GlFormat& format) {
    set_gl_attributes(format);
    return SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
}

}  // namespace

struct Context {
    SDL_GLContext sdl;
};

void set_gl_attributes(const GlFormat& format) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, format.colour);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, format.colour);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, format.colour);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, format.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, format.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, format.stencil);
    for (SDL_GLattr accum :
         {SDL_GL_ACCUM_RED_SIZE, SDL_GL_ACCUM_GREEN_SIZE, SDL_GL_ACCUM_BLUE_SIZE, SDL_GL_ACCUM_ALPHA_SIZE}) {
        SDL_GL_SetAttribute(accum, format.accum);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, format.double_buffer ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_STEREO, format.stereo);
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

Context* create_context(Window& window, const GlFormat& format) {
    set_gl_attributes(format);
    SDL_GLContext sdl = nullptr;
    {
        const KeepCurrent keep;
        sdl = SDL_GL_CreateContext(window.sdl);
    }
    return sdl ? new Context{sdl} : nullptr;
}

void delete_context(Context* context) {
    SDL_GL_DeleteContext(context->sdl);
    delete context;
}

bool make_current(Window& window, Context& context) {
    return SDL_GL_MakeCurrent(window.sdl, context.sdl) == 0;
}

void release_current() {
    if (video_started()) SDL_GL_MakeCurrent(nullptr, nullptr);
}

bool is_current_window(const Window& window) {
    return SDL_GL_GetCurrentWindow() == window.sdl;
}

bool has_current_context() {
    return SDL_GL_GetCurrentContext() != nullptr;
}

void request_vertical_sync() {
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
}

void swap(Window& window) {
    SDL_GL_SwapWindow(window.sdl);
}

}  // namespace platform::native
