// The native windows behind top-level windows: made when first needed (with the pixel format known by
// then), made anew for a new format, and found again from the ids events name them by.
#include "platform/dialog.h"
#include "platform/src/win_table.h"

namespace platform {

HWND window_from_native_id(uint32_t native_id) {
    HWND found = 0;
    window_system().windows.for_each([&](HWND handle, const Window& window) {
        if (window.native && native::window_id(*window.native) == native_id) found = handle;
    });
    return found;
}

uint32_t native_id_of(HWND window) {
    const Window* record = find_window(window);
    return record && record->native ? native::window_id(*record->native) : 0;
}

bool realise_native(HWND handle) {
    Window* window = find_window(handle);
    if (!window || window->parent) return false;
    if (window->native) return true;
    const bool bordered = (window->style & WS_CAPTION) == WS_CAPTION;
    window->native = native::create_window(cp1252_to_utf8(window->title.c_str()), frame_of(*window), bordered,
                                           granted_format(window->pixel_format));
    if (!window->native) return false;
    apply_class_icon(handle);
    if (window->visible) {
        native::show_window(*window->native);
        apply_class_cursor(handle);
    }
    return true;
}

void place_native(const Window& window) {
    if (window.native) native::place_window(*window.native, frame_of(window));
}

POINT client_point(HWND top, POINT point) {
    const Window* window = find_window(top);
    return point - POINT{0, window ? menu_strip_height(*window) : 0};
}

bool recreate_native(HWND handle) {
    Window* window = find_window(handle);
    if (!window) return false;
    if (window->native) native::hide_window(*window->native);
    window->native.reset();
    return realise_native(handle);
}

}  // namespace platform
