// GL contexts on SDL: a format becomes SDL's GL attributes, read when SDL makes a window or a context; new
// contexts leave the current context as it was.
#include "platform/src/sdl_native.h"

namespace platform::native {

// Owned by the caller of create_context until delete_context deletes both the context and this
// record.
struct Context {
    SDL_GLContext sdl;
};

void set_gl_attributes(const GlFormat& format) {
    // Resetting first keeps attributes from an earlier format or probe from lingering. The reset
    // also clears the profile, so the profile is set after it.
    SDL_GL_ResetAttributes();
    set_gl_profile();
    // One colour depth for each of red, green and blue. The accumulation size below likewise
    // applies to all four channels.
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

Context* create_context(Window& window, const GlFormat& format) {
    // Set again just before creating, since a probe or another window may have changed SDL's
    // attributes in between.
    set_gl_attributes(format);
    SDL_GLContext sdl = nullptr;
    {
        // SDL_GL_CreateContext makes the new context current; KeepCurrent puts back whatever was
        // current before.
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
    // True only when SDL reports success (0).
    return SDL_GL_MakeCurrent(window.sdl, context.sdl) == 0;
}

void release_current() {
    // Nothing is current before video starts.
    if (video_started()) SDL_GL_MakeCurrent(nullptr, nullptr);
}

bool is_current_window(const Window& window) {
    return SDL_GL_GetCurrentWindow() == window.sdl;
}

bool has_current_context() {
    return SDL_GL_GetCurrentContext() != nullptr;
}

}  // namespace platform::native
