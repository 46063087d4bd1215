// The browser's GL: WebGL 1 (OpenGL ES 2.0) under Emscripten's emulation of fixed-function GL. Every format
// without an accumulation buffer or stereo can be had; presenting a frame hands the thread back to the
// browser, which shows it, at its next animation frame where frames are paced, at once where they are not.
#include <emscripten.h>

#include "platform/src/gl_frame_pacer.h"
#include "platform/src/sdl_native.h"

namespace platform::native {
namespace {

// The page counts frames presented and may be told of each (Module.onFramePresented), then the frame loop
// waits for the browser: for its next animation frame, or, unpaced, for one turn of its event loop.
EM_ASYNC_JS(void, present_to_browser, (int paced), {
    Module.framesPresented = (Module.framesPresented | 0) + 1;
    if (Module.onFramePresented) Module.onFramePresented(Module.framesPresented);
    if (paced) {
        await new Promise(resume => requestAnimationFrame(resume));
    } else {
        await new Promise(resume => {
            const channel = new MessageChannel();
            channel.port1.onmessage = resume;
            channel.port2.postMessage(0);
        });
    }
});

}  // namespace

void set_gl_profile() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
}

bool format_available(const GlFormat& format) {
    return format.accum == 0 && format.stereo == 0;
}

bool context_possible(const GlFormat& format) {
    return format_available(format);
}

// The browser presents at its own pace: there is no swap interval to ask for.
void request_vertical_sync() {}

bool swap(Window& window) {
    SDL_GL_SwapWindow(window.sdl);
    const bool paced = pacing_wanted();
    present_to_browser(paced);
    return paced;
}

}  // namespace platform::native
