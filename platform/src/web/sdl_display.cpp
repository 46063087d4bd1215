// The display in the browser: the page's canvas, through SDL's Emscripten driver. The frame loop is suspended
// at each swap by the program's own yield (sdl_gl_display.cpp beside this file), not by SDL's.
#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "platform/src/sdl_native.h"
#include "platform/terminal.h"

namespace platform {

void start_display() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "emscripten");
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        tell_terminal(std::string("cannot use the page's canvas: ") + SDL_GetError());
        std::exit(1);
    }
}

// A borderless window is the full-screen one: the page asks the browser for full screen, which it grants while
// the click that answered the start-up question still counts as the person's gesture.
void borderless_window_made(SDL_Window*) {
    EM_ASM({ Module.canvas.requestFullscreen().catch(() => {}); });
}

}  // namespace platform
