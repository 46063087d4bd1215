// Menu bars: attached to a top-level window, shown by a menu window in a strip above the client area
// (the window grows by the strip, the client area keeps its size), and the item under the pointer.
#include "platform/menu.h"
#include "platform/menu_hooks.h"
#include "platform/menu_layout.h"
#include "platform/menu_table.h"
#include "platform/menu_tracking.h"
#include "platform/menu_windows.h"
#include "platform/window.h"
#include "platform/window_table.h"

namespace platform {
namespace {

struct Hover {
    HWND bar = 0;
    int32_t item = -1;
};

Hover& hover() {
    static Hover instance;
    return instance;
}

// Moves the client area down by the strip (`direction` 1) or back up (-1): the frame's top-left stays.
void shift_client(Window& window, int32_t direction) {
    window.rect.top += direction * kMenuStripHeight;
    window.rect.bottom += direction * kMenuStripHeight;
    place_native(window);
}

bool attach_bar(HWND handle) {
    const Window* window = find_window(handle);
    const HWND bar = create_menu_window(handle, RECT{0, -kMenuStripHeight, width_of(window->rect), 0});
    Window* record = find_window(handle);
    if (!bar || !record) return false;
    record->menu_bar = bar;
    shift_client(*record, 1);
    return true;
}

}  // namespace

int32_t menu_strip_height(const Window& window) {
    return window.menu_bar ? kMenuStripHeight : 0;
}

int32_t set_menu(HWND handle, HMENU menu) {
    Window* window = find_window(handle);
    if (!window || window->parent || (menu && !find_menu(menu))) return 0;
    if (tracking().bar && tracking().top == handle) end_tracking();
    if (!menu) {
        window->menu = 0;
        if (window->menu_bar) destroy_window(window->menu_bar);
        return 1;
    }
    if (!window->menu_bar && !attach_bar(handle)) return 0;
    find_window(handle)->menu = menu;
    draw_menu_bar(handle);
    return 1;
}

HMENU get_menu(HWND handle) {
    const Window* window = find_window(handle);
    return window ? window->menu : 0;
}

int32_t draw_menu_bar(HWND handle) {
    const Window* window = find_window(handle);
    if (!window || !window->menu_bar) return 0;
    repaint_menu_window(window->menu_bar);
    return 1;
}

void fit_menu_bar(HWND top) {
    const Window* window = find_window(top);
    if (!window || !window->menu_bar) return;
    move_window(window->menu_bar, 0, -kMenuStripHeight, width_of(window->rect), kMenuStripHeight, 0);
    repaint_menu_window(window->menu_bar);
}

void forget_bar(HWND bar) {
    if (hover().bar == bar) hover() = Hover{};
    Window* record = find_window(bar);
    Window* window = record ? find_window(record->parent) : nullptr;
    if (!window || window->menu_bar != bar) return;
    window->menu_bar = 0;
    // A window's menu goes with the window, as on Windows; removed from a live window, it stays.
    if (window->destroying) {
        destroy_menu(window->menu);
    } else {
        window->menu = 0;
        shift_client(*window, -1);
    }
}

int32_t bar_hover(HWND bar) {
    return bar && hover().bar == bar ? hover().item : -1;
}

void set_bar_hover(HWND bar, int32_t item) {
    Hover& state = hover();
    if (state.bar == bar && state.item == item) return;
    const HWND before = state.bar;
    state = item >= 0 ? Hover{bar, item} : Hover{};
    if (before && before != bar) repaint_menu_window(before);
    if (bar) repaint_menu_window(bar);
}

void clear_bar_hover() {
    if (hover().bar) set_bar_hover(hover().bar, -1);
}

void menu_pointer_left(HWND top) {
    if (hover().bar && get_parent(hover().bar) == top) clear_bar_hover();
}

}  // namespace platform
