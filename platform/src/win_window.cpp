// Window lifetime: the records behind HWND, creation and destruction with their messages, showing, and
// default processing.
#include <algorithm>

#include "platform/menu.h"
#include "platform/queue.h"
#include "platform/src/failures.h"
#include "platform/src/gl_overlay.h"
#include "platform/src/menu_hooks.h"
#include "platform/src/win_table.h"
#include "platform/window.h"

namespace platform {
namespace {

// Used when the width argument is CW_USEDEFAULT; the height argument is then ignored as well.
constexpr int32_t kDefaultWidth = 640;
constexpr int32_t kDefaultHeight = 480;

}  // namespace

WindowSystem& window_system() {
    return module_state<WindowSystem>();
}

Window* find_window(HWND window) {
    return window_system().windows.get(window);
}

// Follows parent links up to a record with no parent; returns 0 if the starting handle, or any
// parent along the way, is no longer live.
HWND top_level_of(HWND window) {
    for (Window* record = find_window(window); record; record = find_window(window)) {
        if (!record->parent) return window;
        window = record->parent;
    }
    return 0;
}

HWND create_window_ex(uint32_t ex_style, const char* class_name, const char* window_name, uint32_t style, int32_t x,
                      int32_t y, int32_t width, int32_t height, HWND parent, HMENU menu, HINSTANCE, void*) {
    // An armed test failure is taken before anything else, so a failed creation touches no tables.
    if (take_failure(Failure::CreateWindow)) return 0;
    WindowSystem& system = window_system();
    if (!class_name) return 0;
    const auto found = system.classes.find(class_name);
    if (found == system.classes.end()) return 0;
    const bool child = (style & WS_CHILD) != 0;
    Window* parent_record = find_window(parent);
    // A child needs a live parent; a top-level window ignores the parent argument.
    if (child && !parent_record) return 0;

    auto window = std::make_unique<Window>();
    window->class_name = class_name;
    window->procedure = found->second.procedure;
    window->style = style;
    window->ex_style = ex_style;
    window->title = window_name ? window_name : "";
    // An x of CW_USEDEFAULT places the window at (0, 0), whatever y was.
    if (x == CW_USEDEFAULT) x = y = 0;
    if (width == CW_USEDEFAULT) {
        width = kDefaultWidth;
        height = kDefaultHeight;
    }
    // Negative sizes clamp to 0, so the rectangle is never inverted.
    window->rect = RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
    window->parent = child ? parent : 0;
    // For a child, the menu argument carries its control id.
    window->id = child ? static_cast<int32_t>(menu) : 0;
    window->visible = (style & WS_VISIBLE) != 0;
    // A visible window starts with its whole client area waiting to be erased and painted.
    window->needs_paint = window->needs_erase = window->visible;
    window->update = client_of(*window);
    if (child) window->surface.fit(width_of(window->rect), height_of(window->rect));
    const HWND handle = system.windows.add(std::move(window));
    if (!handle) return 0;
    if (child) {
        // Menu windows stay above the others.
        auto& siblings = parent_record->children;
        // The new child goes just below the first menu-layer sibling: with siblings [A, M], where
        // M is a menu, the result is [A, new, M]. With no menu sibling, it goes at the end, on
        // top.
        const auto above = std::find_if(siblings.begin(), siblings.end(),
                                        [](HWND sibling) { return find_window(sibling)->menu_layer; });
        siblings.insert(above, handle);
    }
    if (!child && (style & WS_VISIBLE)) system.foreground = handle;
    // A top-level window's menu is its menu bar, there before the window hears of its creation.
    if (!child && menu) set_menu(handle, menu);

    // A WM_CREATE result of -1 destroys the window and returns 0. The handler may also destroy the
    // window itself, so liveness is checked again before the handle is returned.
    if (send_message(handle, WM_CREATE, 0, 0) == -1) {
        destroy_window(handle);
        return 0;
    }
    return is_window(handle) ? handle : 0;
}

int32_t destroy_window(HWND handle) {
    Window* window = find_window(handle);
    // The destroying flag makes a nested call during destruction return 0 instead of starting
    // over.
    if (!window || window->destroying) return 0;
    WindowSystem& system = window_system();
    window->destroying = true;
    window->visible = false;
    if (window->native) native::hide_window(*window->native);
    if (system.capture == handle) release_capture();

    send_message(handle, WM_DESTROY, 0, 0);
    // The list is copied because each child's destruction removes it from this parent's children.
    const std::vector<HWND> children = find_window(handle)->children;
    for (HWND child : children) destroy_window(child);

    // The record is looked up again, since WM_DESTROY and the children's destruction ran code that
    // may have changed the window table.
    window = find_window(handle);
    if (Window* parent = find_window(window->parent)) {
        auto& siblings = parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), handle), siblings.end());
    }
    if (system.foreground == handle) system.foreground = 0;
    release_surface_texture(window->texture);
    forget_window_messages(handle);
    drop_device_contexts(handle);
    // The record is removed last, after its texture, queued messages, timers and device contexts
    // are gone.
    system.windows.remove(handle);
    return 1;
}

bool is_window(HWND window) {
    return find_window(window) != nullptr;
}

// Any command other than SW_HIDE shows the window. The area is invalidated only on a change from
// hidden to shown, and the previous visibility is returned.
int32_t show_window(HWND handle, int32_t command) {
    Window* window = find_window(handle);
    if (!window) return 0;
    const bool was_visible = window->visible;
    window->visible = command != SW_HIDE;
    if (window->visible && !was_visible) invalidate_rect(handle, nullptr, 1);
    if (window->native) {
        if (window->visible) {
            native::show_window(*window->native);
        } else {
            native::hide_window(*window->native);
        }
    }
    if (!window->parent && window->visible) window_system().foreground = handle;
    return was_visible ? 1 : 0;
}

// Menu processing gets the first chance. A right-button release becomes WM_CONTEXTMENU with the
// point converted to screen coordinates, and WM_CONTEXTMENU is passed up to the parent.
LRESULT def_window_proc(HWND window, int32_t message, WPARAM wparam, LPARAM lparam) {
    if (menu_default_processing(window, message, wparam, lparam)) return 0;
    switch (message) {
        case WM_CLOSE:
            destroy_window(window);
            return 0;
        case WM_RBUTTONUP: {
            POINT at{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
            client_to_screen(window, &at);
            send_message(window, WM_CONTEXTMENU, static_cast<WPARAM>(window), MAKELPARAM(at.X, at.Y));
            return 0;
        }
        case WM_CONTEXTMENU: {
            const HWND parent = get_parent(window);
            return parent ? send_message(parent, WM_CONTEXTMENU, wparam, lparam) : 0;
        }
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            // Default painting draws nothing; the begin/end pair only completes the paint cycle
            // for the window.
            begin_paint(window, &paint);
            end_paint(window, &paint);
            return 0;
        }
        default:
            return 0;
    }
}

}  // namespace platform
