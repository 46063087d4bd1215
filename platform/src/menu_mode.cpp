// Menu mode: entering it for a bar or a popup, the levels of open popups, selection, choosing (a
// WM_COMMAND posted to the owner), leaving it, the bar's hover between menus, and the readdressing of
// the thread's input meanwhile.
#include "platform/src/menu_mode.h"

#include "platform/menu.h"
#include "platform/queue.h"
#include "platform/src/menu_hooks.h"
#include "platform/src/menu_look.h"
#include "platform/src/menu_objects.h"
#include "platform/src/menu_windows.h"
#include "platform/src/win_table.h"
#include "platform/window.h"

namespace platform {
namespace {

// Goes through set_bar_hover with -1, which empties the hover record and repaints the bar that had
// it; with no hovered bar nothing is repainted.
void clear_bar_hover() {
    const HWND bar = menu_mode().hover.bar;
    if (bar) set_bar_hover(bar, -1);
}

// Leaves whatever menu mode there is and starts a fresh one.
void begin(HWND owner, HWND top) {
    // Ending first destroys the old popups and releases their capture; it also resets `open`, so
    // the owner and top written next are not wiped.
    end_menu_mode();
    MenuMode& mode = menu_mode();
    mode.open.owner = owner;
    mode.open.top = top;
    clear_bar_hover();
}

}  // namespace

// The single MenuMode that every function here and the keyboard handling read and change.
MenuMode& menu_mode() {
    return module_state<MenuMode>();
}

// False for a level past the end, so the callers' checks such as is_bar(level - 1) or is_bar(0)
// need no size test of their own.
bool MenuMode::is_bar(size_t level) const {
    return level < open.levels.size() && is_bar_window(open.levels[level].window);
}

// Null for a level past the end, a menu handle that no longer names a live menu, or an index out
// of range; -1, meaning nothing selected, therefore yields null.
const MenuItem* MenuMode::item(size_t level, int32_t index) const {
    if (level >= open.levels.size()) return nullptr;
    const Menu* menu = find_menu(open.levels[level].menu);
    if (!menu || index < 0 || static_cast<size_t>(index) >= menu->items.size()) return nullptr;
    return &menu->items[static_cast<size_t>(index)];
}

const MenuItem* MenuMode::selected(size_t level) const {
    return level < open.levels.size() ? item(level, open.levels[level].selected) : nullptr;
}

// A null window never matches, so a message with no window is never counted as one for a menu.
int32_t MenuMode::level_of(HWND menu_window) const {
    for (size_t i = 0; i < open.levels.size(); ++i) {
        if (menu_window && open.levels[i].window == menu_window) return static_cast<int32_t>(i);
    }
    return -1;
}

// A level's selection wins; the hover item counts only for a bar that is in no open level.
int32_t MenuMode::highlighted(HWND menu_window) const {
    const int32_t level = level_of(menu_window);
    if (level >= 0) return open.levels[static_cast<size_t>(level)].selected;
    return menu_window && hover.bar == menu_window ? hover.item : -1;
}

// Steps around the menu with wrap-around and skips separators. With 5 items, from -1 and direction
// 1 starts at -1 and gives 0; direction -1 starts at 5 and gives 4; from 0 with direction -1 gives
// ((-1 % 5) + 5) % 5 = 4. With only separators it gives -1.
int32_t MenuMode::next_selectable(size_t level, int32_t from, int32_t direction) const {
    if (level >= open.levels.size()) return -1;
    const Menu* menu = find_menu(open.levels[level].menu);
    const int32_t count = menu ? static_cast<int32_t>(menu->items.size()) : 0;
    if (count == 0) return -1;
    const int32_t start = from >= 0 ? from : (direction > 0 ? -1 : count);
    for (int32_t step = 1; step <= count; ++step) {
        const int32_t index = ((start + direction * step) % count + count) % count;
        if (!menu->items[static_cast<size_t>(index)].separator()) return index;
    }
    return -1;
}

void start_bar_mode(HWND top, int32_t item) {
    const Window* window = find_window(top);
    if (!window || !window->menu_bar) return;
    // Read before begin, which resets the open levels; the bar level starts with nothing selected.
    const MenuLevel bar{window->menu, window->menu_bar, -1};
    begin(top, top);
    menu_mode().open.levels.push_back(bar);
    set_capture(bar.window);
    // An item of -1, or any index without an item, leaves nothing selected.
    select_item(0, item);
}

// `at` is relative to the top-level window; if the popup cannot be opened no level is pushed,
// though any earlier menu mode has already ended.
void start_popup_mode(HWND owner, HMENU menu, POINT at, uint32_t flags) {
    const HWND top = top_level_of(owner);
    begin(owner, top);
    const HWND window = open_popup_window(top, menu, at, flags, nullptr);
    if (!window) return;
    MenuMode::Open& open = menu_mode().open;
    open.right_button_chooses = (flags & TPM_RIGHTBUTTON) != 0;
    open.levels.push_back(MenuLevel{menu, window, -1});
    set_capture(window);
    repaint_menu_window(window);
}

void end_menu_mode() {
    MenuMode& mode = menu_mode();
    if (!mode.active()) return;
    // The bar stays with its window; the popups go. Taken out first: destroying a popup reports back
    // here, and must find nothing left to close.
    const HWND bar = mode.is_bar(0) ? mode.open.levels[0].window : 0;
    // Moved out and `open` reset, so menu_window_destroyed finds no level and does not re-enter
    // here.
    const std::vector<MenuLevel> levels = std::move(mode.open.levels);
    mode.open = MenuMode::Open{};
    // Capture is released only when a menu window holds it, so a capture held elsewhere stays.
    const HWND capture = get_capture();
    for (const MenuLevel& level : levels) {
        if (level.window == capture) release_capture();
    }
    // Innermost level first; the bar is repainted, now without a selection, instead of being
    // destroyed.
    for (size_t i = levels.size(); i-- > 0;) {
        if (levels[i].window == bar) {
            repaint_menu_window(bar);
        } else {
            destroy_window(levels[i].window);
        }
    }
}

void close_levels(size_t keep) {
    std::vector<MenuLevel>& levels = menu_mode().open.levels;
    // Each level is popped before its window is destroyed, so the destroy report no longer finds
    // it and does not end the whole mode.
    while (levels.size() > keep) {
        const HWND window = levels.back().window;
        levels.pop_back();
        destroy_window(window);
    }
}

void select_item(size_t level, int32_t item) {
    MenuMode& mode = menu_mode();
    if (level >= mode.open.levels.size()) return;
    // An index without an item is stored as -1.
    mode.open.levels[level].selected = mode.item(level, item) ? item : -1;
    repaint_menu_window(mode.open.levels[level].window);
}

bool open_selected(size_t level, bool select_first) {
    MenuMode& mode = menu_mode();
    const MenuItem* item = mode.selected(level);
    // False for no selection, a command, a disabled item or a sub-menu that no longer exists.
    if (!item || !item->has_submenu() || !item->enabled() || !find_menu(item->submenu)) return false;
    const HMENU submenu = item->submenu;
    // Copied because close_levels and push_back change the levels vector.
    const MenuLevel from = mode.open.levels[level];
    close_levels(level + 1);
    // The index is valid because selected() returned an item for it.
    const RECT box = item_rects_in_top(from)[static_cast<size_t>(from.selected)];
    HWND window = 0;
    if (mode.is_bar(level)) {
        window = open_popup_window(mode.open.top, submenu, POINT{box.left, box.bottom}, TPM_LEFTALIGN, nullptr);
    } else if (const Window* parent = find_window(from.window)) {
        // Beside the item, the frames overlapping so the first items line up; left of it when the
        // window has no room on the right.
        const RECT beside{parent->rect.left + kPopupBorder, parent->rect.top, parent->rect.right, parent->rect.bottom};
        // The popup is placed kPopupBorder left of the parent's right edge and kPopupBorder above
        // the item, so its first item lines up. With the parent's right edge at 200 and the item's
        // top at 40, it opens at (197, 37).
        window =
            open_popup_window(mode.open.top, submenu, POINT{parent->rect.right - kPopupBorder, box.top - kPopupBorder},
                              TPM_LEFTALIGN, &beside);
    }
    if (!window) return false;
    mode.open.levels.push_back(MenuLevel{submenu, window, -1});
    // Keyboard opening selects the first selectable item; otherwise the new level has nothing
    // selected.
    if (select_first) mode.open.levels.back().selected = mode.next_selectable(mode.open.levels.size() - 1, -1, 1);
    repaint_menu_window(window);
    return true;
}

void choose(size_t level, int32_t item) {
    MenuMode& mode = menu_mode();
    const MenuItem* entry = mode.item(level, item);
    if (!entry || entry->separator() || !entry->enabled() || entry->has_submenu()) return;
    // The owner and id are read first because end_menu_mode resets the open state. The command is
    // posted, so it arrives after the menus have closed, with the id cut to 16 bits: 0x12345
    // becomes 0x2345.
    const HWND owner = mode.open.owner;
    const uint32_t id = entry->id;
    end_menu_mode();
    post_message(owner, WM_COMMAND, static_cast<WPARAM>(id & 0xFFFFu), 0);
}

void set_bar_hover(HWND bar, int32_t item) {
    MenuMode::Hover& hover = menu_mode().hover;
    // An unchanged hover repaints nothing. A negative item clears the whole record, and the bar
    // passed in is still repainted.
    if (hover.bar == bar && hover.item == item) return;
    const HWND before = hover.bar;
    hover = item >= 0 ? MenuMode::Hover{bar, item} : MenuMode::Hover{};
    if (before && before != bar) repaint_menu_window(before);
    if (bar) repaint_menu_window(bar);
}

void menu_pointer_left(HWND top) {
    const HWND bar = menu_mode().hover.bar;
    // Only a hover on this window's own bar is cleared.
    if (bar && get_parent(bar) == top) clear_bar_hover();
}

bool route_menu_input(MSG& msg) {
    const bool mouse = is_mouse_message(msg.message);
    if (!mouse && !is_keyboard_message(msg.message)) return true;
    MenuMode& mode = menu_mode();
    // The swallowed message is dropped once. Any new button press clears a pending swallow, so a
    // later release is not dropped by mistake.
    if (mode.swallowed && msg.message == mode.swallowed) {
        mode.swallowed = 0;
        return false;
    }
    if (is_button_press(msg.message)) mode.swallowed = 0;
    // Only WM_KEYUP passes through untouched, so WM_SYSKEYUP is readdressed and the menu sees the
    // Alt release that menu_key uses.
    if (!mode.active() || msg.message == WM_KEYUP || mode.level_of(msg.hwnd) >= 0) return true;
    const HWND root = mode.open.levels[0].window;
    if (mouse) {
        POINT origin{0, 0};
        client_to_screen(root, &origin);
        // From the screen point: with pt (300, 120) and the root's client origin at (100, 80), the
        // menu receives (200, 40).
        const POINT local = msg.pt - origin;
        msg.lParam = MAKELPARAM(local.X, local.Y);
    }
    msg.hwnd = root;
    return true;
}

void menu_destroyed(HMENU menu) {
    for (const MenuLevel& level : menu_mode().open.levels) {
        if (level.menu == menu) {
            // Returns at once because end_menu_mode has emptied the vector this loop walks.
            end_menu_mode();
            return;
        }
    }
}

void menu_window_destroyed(HWND window) {
    MenuMode& mode = menu_mode();
    if (mode.level_of(window) >= 0) end_menu_mode();
    // The hover is reset without a repaint, because its window is gone.
    if (mode.hover.bar == window) mode.hover = MenuMode::Hover{};
}

int32_t track_popup_menu(HMENU menu, uint32_t flags, int32_t x, int32_t y, int32_t, HWND owner, const RECT*) {
    // TPM_RETURNCMD opens nothing and answers 0. Otherwise the screen point is made relative to
    // the top-level window, and 1 means the menu is open; the choice arrives later as a posted
    // WM_COMMAND.
    if (flags & TPM_RETURNCMD) return 0;
    const Window* top = find_window(top_level_of(owner));
    if (!find_menu(menu) || !top) return 0;
    start_popup_mode(owner, menu, POINT{x - top->rect.left, y - top->rect.top}, flags);
    return menu_mode().active() ? 1 : 0;
}

}  // namespace platform
