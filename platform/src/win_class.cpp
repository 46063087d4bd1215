// The class registry: window classes known by name, with the procedure, cursor, icon and background
// their windows take.
#include "platform/src/failures.h"
#include "platform/src/win_table.h"
#include "platform/window.h"

namespace platform {

// Refuses with 0 when take_failure reports a RegisterClass failure, when the name is null or
// empty, when there is no procedure, or when the name is already registered; each success takes
// the next value of next_atom.
ATOM add_window_class(const char* name, WindowClass entry) {
    if (take_failure(Failure::RegisterClass)) return 0;
    if (!name || !*name || !entry.procedure) return 0;
    WindowSystem& system = window_system();
    if (system.classes.count(name)) return 0;
    entry.name = name;
    entry.atom = system.next_atom++;
    // The atom is read before the move, since entry is left moved-from once it is in the map.
    const ATOM atom = entry.atom;
    system.classes.emplace(name, std::move(entry));
    return atom;
}

HINSTANCE get_module_handle(const char* module_name) {
    // Only a null name, meaning the program itself, has a handle; any named module gives 0.
    return module_name ? 0 : MODULE_INSTANCE;
}

// A plain class is an extended one without a small icon.
ATOM register_class(const WNDCLASS* window_class) {
    if (!window_class) return 0;
    // cbSize is filled in and hIconSm is 0; the extra byte counts and the menu name are carried
    // over, but register_class_ex keeps none of them.
    const WNDCLASSEX extended{sizeof(WNDCLASSEX),         window_class->style,         window_class->lpfnWndProc,
                              window_class->cbClsExtra,   window_class->cbWndExtra,    window_class->hInstance,
                              window_class->hIcon,        window_class->hCursor,       window_class->hbrBackground,
                              window_class->lpszMenuName, window_class->lpszClassName, 0};
    return register_class_ex(&extended);
}

ATOM register_class_ex(const WNDCLASSEX* window_class) {
    if (!window_class) return 0;
    WindowClass entry;
    entry.style = window_class->style;
    entry.procedure = window_class->lpfnWndProc;
    entry.instance = window_class->hInstance;
    entry.icon = window_class->hIcon;
    entry.small_icon = window_class->hIconSm;
    entry.cursor = window_class->hCursor;
    entry.background = window_class->hbrBackground;
    return add_window_class(window_class->lpszClassName, entry);
}

int32_t unregister_class(const char* class_name, HINSTANCE) {
    if (!class_name) return 0;
    WindowSystem& system = window_system();
    bool in_use = false;
    // A class stays registered while any window still names it. The instance is ignored, and 1
    // comes back only when the name was found and erased.
    system.windows.for_each([&](HWND, const Window& window) { in_use = in_use || window.class_name == class_name; });
    return !in_use && system.classes.erase(class_name) ? 1 : 0;
}

// The extra byte counts and the menu name come back as 0 and null because the registry keeps none.
// lpszClassName points into the stored entry, so it holds only while the class stays registered.
// The atom is the success value.
int32_t get_class_info_ex(HINSTANCE, const char* class_name, WNDCLASSEX* out) {
    if (!class_name || !out) return 0;
    const auto found = window_system().classes.find(class_name);
    if (found == window_system().classes.end()) return 0;
    const WindowClass& entry = found->second;
    out->style = entry.style;
    out->lpfnWndProc = entry.procedure;
    out->cbClsExtra = 0;
    out->cbWndExtra = 0;
    out->hInstance = entry.instance;
    out->hIcon = entry.icon;
    out->hCursor = entry.cursor;
    out->hbrBackground = entry.background;
    out->lpszMenuName = nullptr;
    out->lpszClassName = entry.name.c_str();
    out->hIconSm = entry.small_icon;
    return entry.atom;
}

}  // namespace platform
