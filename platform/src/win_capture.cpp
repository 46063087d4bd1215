// Who gets the mouse and who is in front: the capture, which SDL is told about so motion outside the
// window still arrives, and the foreground window.
#include <SDL.h>

#include "platform/src/win_table.h"
#include "platform/window.h"

namespace platform {

HWND set_capture(HWND handle) {
    if (!find_window(handle)) return 0;
    WindowSystem& system = window_system();
    const HWND previous = system.capture;
    system.capture = handle;
    // SDL reports motion outside the window only while it captures the mouse itself; without focus it
    // refuses, and the queue then follows the global pointer instead.
    if (video_started()) SDL_CaptureMouse(SDL_TRUE);
    return previous;
}

int32_t release_capture() {
    WindowSystem& system = window_system();
    if (system.capture && video_started()) SDL_CaptureMouse(SDL_FALSE);
    system.capture = 0;
    return 1;
}

HWND get_capture() {
    return window_system().capture;
}

HWND get_foreground_window() {
    return window_system().foreground;
}

}  // namespace platform
