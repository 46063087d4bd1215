// What a window carries by name: its text (the title of a top-level window), its properties and, as a
// child, its control identifier.
#include <algorithm>
#include <cstring>

#include "platform/control.h"
#include "platform/dialog.h"
#include "platform/src/win_table.h"
#include "platform/window.h"

namespace platform {

// A null text clears the title. The title is shown only on a window that has a native window,
// converted from Windows-1252 to UTF-8.
int32_t set_window_text(HWND handle, const char* text) {
    Window* window = find_window(handle);
    if (!window) return 0;
    window->title = text ? text : "";
    if (window->native) native::set_title(*window->native, cp1252_to_utf8(window->title.c_str()));
    return 1;
}

// The buffer is emptied before the window is looked up, so an unknown window leaves an empty
// string. At most max_count - 1 bytes are copied: a title Hello with max_count 4 gives Hel and
// returns 3, the count without the terminator.
int32_t get_window_text(HWND handle, char* buffer, int32_t max_count) {
    Window* window = find_window(handle);
    if (!buffer || max_count <= 0) return 0;
    buffer[0] = '\0';
    if (!window) return 0;
    const size_t count = std::min(window->title.size(), static_cast<size_t>(max_count - 1));
    std::memcpy(buffer, window->title.data(), count);
    buffer[count] = '\0';
    return static_cast<int32_t>(count);
}

// Setting a name again replaces its value.
int32_t set_prop(HWND handle, const char* name, HANDLE value) {
    Window* window = find_window(handle);
    if (!window || !name) return 0;
    window->properties[name] = value;
    return 1;
}

HANDLE get_prop(HWND handle, const char* name) {
    Window* window = find_window(handle);
    if (!window || !name) return 0;
    const auto found = window->properties.find(name);
    return found == window->properties.end() ? 0 : found->second;
}

// 0 comes back both when the name is absent and when the stored value was 0.
HANDLE remove_prop(HWND handle, const char* name) {
    Window* window = find_window(handle);
    if (!window || !name) return 0;
    const auto found = window->properties.find(name);
    if (found == window->properties.end()) return 0;
    const HANDLE value = found->second;
    window->properties.erase(found);
    return value;
}

// Top-level windows answer 0 whatever their id.
int32_t get_dlg_ctrl_id(HWND window) {
    const Window* record = find_window(window);
    return record && record->parent ? record->id : 0;
}

}  // namespace platform
