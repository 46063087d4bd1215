// The menu windows: children of a top-level window kept above the others, one for its bar and one for
// each open popup, painted from menu mode's state and handing their input to it; and the menu bar's
// strip, by which a top-level window with a bar grows above its client area.
#include "platform/src/menu_windows.h"

#include <algorithm>

#include "platform/menu.h"
#include "platform/src/menu_hooks.h"
#include "platform/src/menu_look.h"
#include "platform/src/menu_objects.h"
#include "platform/src/win_table.h"
#include "platform/window.h"

namespace platform {
namespace {

constexpr const char* kMenuClass = "#32768";  // Windows' name for the class of menu windows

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

// A bar window going away: its window loses the strip, and with it its menu when the window goes too.
void forget_bar(HWND bar) {
    if (!is_bar_window(bar)) return;
    Window* window = find_window(find_window(bar)->parent);
    window->menu_bar = 0;
    // A window's menu goes with the window, as on Windows; removed from a live window, it stays.
    if (window->destroying) {
        destroy_menu(window->menu);
    } else {
        window->menu = 0;
        shift_client(*window, -1);
    }
}

void paint(HWND handle) {
    Window* window = find_window(handle);
    const Window* parent = window ? find_window(window->parent) : nullptr;
    if (!parent) return;
    window->surface.fit(width_of(window->rect), height_of(window->rect));
    const MenuMode& mode = menu_mode();
    if (is_bar_window(handle)) {
        paint_menu_bar(window->surface, find_menu(parent->menu), mode.highlighted(handle));
        return;
    }
    const int32_t level = mode.level_of(handle);
    const Menu* menu = level >= 0 ? find_menu(mode.open.levels[static_cast<size_t>(level)].menu) : nullptr;
    if (menu) paint_popup_menu(window->surface, *menu, mode.highlighted(handle));
}

// Mouse and keys belong to the menus alone: nothing reaches default processing, which would ask for a
// context menu or open the bar again.
LRESULT menu_window_procedure(HWND window, int32_t message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint_record{};
            begin_paint(window, &paint_record);
            paint(window);
            end_paint(window, &paint_record);
            return 0;
        }
        case WM_DESTROY:
            menu_window_destroyed(window);
            forget_bar(window);
            return 0;
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
            menu_mouse(window, message, wparam, lparam);
            return 0;
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_CHAR:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
        case WM_SYSCHAR:
            menu_key(message, wparam, lparam);
            return 0;
        default:
            return 0;
    }
}

bool ensure_menu_class() {
    if (window_system().classes.count(kMenuClass)) return true;
    WindowClass entry;
    entry.procedure = menu_window_procedure;
    return add_window_class(kMenuClass, entry) != 0;
}

// Where a popup of the given size goes: aligned to the point as asked, beside `exclude` on its left
// when it would leave the window on the right, and then kept inside the window, strip included.
POINT place_popup(const Window& top, int32_t width, int32_t height, POINT at, uint32_t align, const RECT* exclude) {
    const RECT client = client_of(top);
    const int32_t strip = menu_strip_height(top);
    POINT origin = at;
    if (align & TPM_CENTERALIGN) {
        origin.X -= width / 2;
    } else if (align & TPM_RIGHTALIGN) {
        origin.X -= width;
    }
    if (align & TPM_VCENTERALIGN) {
        origin.Y -= height / 2;
    } else if (align & TPM_BOTTOMALIGN) {
        origin.Y -= height;
    }
    if (exclude && origin.X + width > client.right) origin.X = exclude->left - width;
    origin.X = std::clamp(origin.X, 0, std::max(0, client.right - width));
    origin.Y = std::clamp(origin.Y, -strip, std::max(-strip, client.bottom - height));
    return origin;
}

}  // namespace

HWND create_menu_window(HWND top, const RECT& rect) {
    if (!find_window(top) || !ensure_menu_class()) return 0;
    const HWND made = create_window_ex(0, kMenuClass, "", WS_CHILD | WS_VISIBLE, rect.left, rect.top, width_of(rect),
                                       height_of(rect), top, 0, MODULE_INSTANCE, nullptr);
    Window* record = find_window(made);
    Window* parent = find_window(top);
    if (!record || !parent) return 0;
    record->menu_layer = true;
    // The newest menu window lies above the others (a popup may reach over the bar).
    auto& siblings = parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), made), siblings.end());
    siblings.push_back(made);
    return made;
}

void repaint_menu_window(HWND window) {
    invalidate_rect(window, nullptr, 0);
    update_window(window);
}

bool is_bar_window(HWND window) {
    const Window* record = find_window(window);
    const Window* parent = record ? find_window(record->parent) : nullptr;
    return parent && parent->menu_bar == window;
}

HWND open_popup_window(HWND top, HMENU menu, POINT at, uint32_t align, const RECT* exclude) {
    const Window* top_window = find_window(top);
    const Menu* record = find_menu(menu);
    if (!top_window || !record) return 0;
    const PopupLayout layout = popup_layout(*record);
    const POINT origin = place_popup(*top_window, layout.width, layout.height, at, align, exclude);
    return create_menu_window(top, RECT{origin.X, origin.Y, origin.X + layout.width, origin.Y + layout.height});
}

std::vector<RECT> item_rects_in_top(const MenuLevel& level) {
    const Window* window = find_window(level.window);
    const Menu* menu = find_menu(level.menu);
    if (!window || !find_window(window->parent) || !menu) return {};
    std::vector<RECT> items = is_bar_window(level.window) ? bar_item_rects(menu) : popup_layout(*menu).items;
    for (RECT& box : items) box = moved(box, corner_of(window->rect));
    return items;
}

int32_t menu_strip_height(const Window& window) {
    return window.menu_bar ? kMenuStripHeight : 0;
}

int32_t set_menu(HWND handle, HMENU menu) {
    Window* window = find_window(handle);
    if (!window || window->parent || (menu && !find_menu(menu))) return 0;
    const MenuMode& mode = menu_mode();
    if (mode.is_bar(0) && mode.open.top == handle) end_menu_mode();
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

}  // namespace platform
