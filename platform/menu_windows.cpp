// The menu windows: children of a top-level window kept above the others, one for its bar and one for
// each open popup, painted from menu mode's state and handing their input to it.
#include "platform/menu_windows.h"

#include <algorithm>

#include "platform/menu.h"
#include "platform/menu_layout.h"
#include "platform/menu_paint.h"
#include "platform/menu_table.h"
#include "platform/menu_tracking.h"
#include "platform/window.h"
#include "platform/window_table.h"

namespace platform {
namespace {

constexpr const char* kMenuClass = "#32768";  // Windows' name for the class of menu windows

void paint(HWND handle) {
    Window* window = find_window(handle);
    const Window* parent = window ? find_window(window->parent) : nullptr;
    if (!parent) return;
    window->surface.fit(width_of(window->rect), height_of(window->rect));
    if (parent->menu_bar == handle) {
        paint_menu_bar(window->surface, find_menu(parent->menu), highlighted_item(handle));
        return;
    }
    const int32_t level = level_of(handle);
    const Menu* menu = level >= 0 ? find_menu(tracking().levels[static_cast<size_t>(level)].menu) : nullptr;
    if (menu) paint_popup_menu(window->surface, *menu, highlighted_item(handle));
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
    const Window* parent = window ? find_window(window->parent) : nullptr;
    const Menu* menu = find_menu(level.menu);
    if (!parent || !menu) return {};
    std::vector<RECT> items = parent->menu_bar == level.window ? bar_item_rects(menu) : popup_layout(*menu).items;
    for (RECT& box : items) {
        box = RECT{window->rect.left + box.left, window->rect.top + box.top, window->rect.left + box.right,
                   window->rect.top + box.bottom};
    }
    return items;
}

}  // namespace platform
