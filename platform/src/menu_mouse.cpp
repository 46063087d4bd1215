// The mouse in menus: hover on the bar while nothing is open, and in menu mode hover selecting (and
// opening sub-menus), presses on the bar opening and switching popups, releases choosing, and a press
// outside every menu closing them all.
#include <vector>

#include "platform/src/menu_look.h"
#include "platform/src/menu_mode.h"
#include "platform/src/menu_objects.h"
#include "platform/src/menu_windows.h"
#include "platform/src/win_table.h"
#include "platform/window.h"

namespace platform {
namespace {

struct Hit {
    int32_t level = -1;  // -1: outside every menu window
    int32_t item = -1;   // -1: on no item (or on a separator)
};

// The innermost open menu under a point of the top-level client area, and its item there.
Hit hit_test(POINT point) {
    const std::vector<MenuLevel>& levels = menu_mode().open.levels;
    for (size_t i = levels.size(); i-- > 0;) {
        const Window* window = find_window(levels[i].window);
        if (!window || !contains(window->rect, point)) continue;
        return Hit{static_cast<int32_t>(i), item_at(find_menu(levels[i].menu), item_rects_in_top(levels[i]), point)};
    }
    return Hit{};
}

bool has_open_submenu(size_t level) {
    return level + 1 < menu_mode().open.levels.size();
}

// The pointer over a menu (or off them all): what lies under it becomes the selection.
void hover_at(const Hit& hit) {
    const MenuMode& mode = menu_mode();
    if (hit.level < 0) {
        // Off the menus, the innermost popup lets go of its item, unless that item's sub-menu is open.
        const size_t last = mode.open.levels.size() - 1;
        if (!mode.is_bar(last)) select_item(last, -1);
        return;
    }
    const size_t level = static_cast<size_t>(hit.level);
    if (hit.item == mode.open.levels[level].selected) return;
    if (mode.is_bar(level)) {
        // Along the bar, an open popup follows the pointer; in keyboard mode only the highlight does.
        if (hit.item < 0) return;
        const bool was_open = has_open_submenu(0);
        close_levels(1);
        select_item(0, hit.item);
        if (was_open) open_selected(0, false);
        return;
    }
    close_levels(level + 1);
    select_item(level, hit.item);
    open_selected(level, false);
}

void press(const Hit& hit, int32_t message) {
    MenuMode& mode = menu_mode();
    if (hit.level < 0) {
        // A click elsewhere closes every menu and is not passed on: neither the press nor its release.
        end_menu_mode();
        mode.swallowed = release_of(message);
        return;
    }
    if (mode.is_bar(static_cast<size_t>(hit.level))) {
        if (hit.item < 0) return;
        if (hit.item == mode.open.levels[0].selected && has_open_submenu(0)) {
            end_menu_mode();  // a second click on the open item closes it
            return;
        }
        close_levels(1);
        select_item(0, hit.item);
        open_selected(0, false);
        return;
    }
    hover_at(hit);
}

void release(const Hit& hit, int32_t message) {
    const MenuMode& mode = menu_mode();
    if (message == WM_MBUTTONUP || (message == WM_RBUTTONUP && !mode.open.right_button_chooses)) return;
    if (hit.level < 0 || hit.item < 0) return;
    const size_t level = static_cast<size_t>(hit.level);
    // A bar item without a popup is a command, chosen by its own press and release.
    if (mode.is_bar(level) && hit.item != mode.open.levels[0].selected) return;
    choose(level, hit.item);
}

void tracked_mouse(int32_t message, POINT point) {
    MenuMode& mode = menu_mode();
    const Hit hit = hit_test(point);
    switch (message) {
        case WM_MOUSEMOVE:
            // Only real motion: a keyboard selection stays under a pointer that rests.
            if (point == mode.open.last_motion) return;
            mode.open.last_motion = point;
            hover_at(hit);
            return;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            press(hit, message);
            return;
        default:
            release(hit, message);
            return;
    }
}

// With nothing open only a bar takes the mouse: hover, and a press that opens its item.
void bar_mouse(HWND bar, int32_t message, POINT local) {
    if (!is_bar_window(bar)) return;
    const HWND top = find_window(bar)->parent;
    const Menu* menu = find_menu(find_window(top)->menu);
    const int32_t item = item_at(menu, bar_item_rects(menu), local);
    if (message == WM_MOUSEMOVE) {
        set_bar_hover(bar, item);
    } else if (message == WM_LBUTTONDOWN && item >= 0) {
        start_bar_mode(top, item);
        open_selected(0, false);
    }
}

}  // namespace

void menu_mouse(HWND window, int32_t message, WPARAM, LPARAM lparam) {
    const POINT local{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
    if (!menu_mode().active()) {
        bar_mouse(window, message, local);
        return;
    }
    // In the top-level client area, where the menu windows are placed.
    tracked_mouse(message, origin_in_top(window) + local);
}

}  // namespace platform
