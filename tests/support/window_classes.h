// Window classes for tests, registered once per process by name, and a procedure that leaves every
// message to default processing.
#pragma once

#include "platform/window.h"

namespace testclass {

inline platform::LRESULT plain_procedure(platform::HWND window, int32_t message, platform::WPARAM wparam,
                                         platform::LPARAM lparam) {
    return platform::def_window_proc(window, message, wparam, lparam);
}

// Registers the class on first use; true when the class of that name calls this procedure.
inline bool registered(const char* name, platform::WNDPROC procedure) {
    platform::WNDCLASSEX existing{};
    if (platform::get_class_info_ex(0, name, &existing)) return existing.lpfnWndProc == procedure;
    platform::WNDCLASS window_class{};
    window_class.lpfnWndProc = procedure;
    window_class.lpszClassName = name;
    return platform::register_class(&window_class) != 0;
}

}  // namespace testclass
