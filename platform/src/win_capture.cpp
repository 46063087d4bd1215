// Who gets the mouse and who is in front: the capture, which the native side is told about so motion
// outside the window still arrives, and the foreground window.
#include "platform/src/win_table.h"
#include "platform/window.h"

namespace platform {

HWND set_capture(HWND handle) {
    if (!find_window(handle)) return 0;
    WindowSystem& system = window_system();
    const HWND previous = system.capture;
    system.capture = handle;
    // Motion outside the window is reported only while the system captures the mouse itself; without focus
    // it may refuse, and the queue then follows the global pointer instead.
    native::capture_mouse(true);
    return previous;
}

int32_t release_capture() {
    WindowSystem& system = window_system();
    if (system.capture) native::capture_mouse(false);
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
