// Menu mode: everything the menus keep while they are used, in one owner (the open menus as levels,
// the bar's hover, the Alt press being watched, the button release to drop), and the operations the
// mouse and the keys drive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace platform {

struct MenuItem;

struct MenuLevel {
    HMENU menu = 0;
    HWND window = 0;        // the bar's window, or the popup's
    int32_t selected = -1;  // the highlighted item, -1: none
};

// One per thread, as on Windows, where one menu is used at a time.
struct MenuMode {
    // The open menus, outermost first: the bar when it is the bar that is used, then each open popup.
    // Everything in `open` goes when menu mode ends.
    struct Open {
        HWND owner = 0;  // receives the chosen command
        HWND top = 0;    // the top-level window the menus show over
        bool right_button_chooses = false;
        std::vector<MenuLevel> levels;
        POINT last_motion{INT32_MIN, INT32_MIN};  // screen position of the latest motion seen
        bool alt_pressed = false;                 // Alt went down with no key since
    } open;

    // Kept between menu modes.
    struct Hover {
        HWND bar = 0;       // a bar window while nothing is open
        int32_t item = -1;  // its item under the pointer
    } hover;
    HWND alt_watch = 0;      // the top-level window Alt went down on with no other key or click since
    uint32_t swallowed = 0;  // the button release to drop (its message), 0: none

    bool active() const { return !open.levels.empty(); }

    // Whether an open level is the window's menu bar (only the first can be, and only when menu mode
    // started from the bar).
    bool is_bar(size_t level) const;
    // An item of an open level's menu, or null: no such level or item, or a menu gone.
    const MenuItem* item(size_t level, int32_t index) const;
    // The level's selected item, or null.
    const MenuItem* selected(size_t level) const;
    // The level a menu window shows, or -1.
    int32_t level_of(HWND menu_window) const;
    // The item a menu window shows highlighted: its level's selection, or the bar's hover; -1: none.
    int32_t highlighted(HWND menu_window) const;
    // The next item of a level that can be selected, from `from` in a direction (+1 / -1), wrapping;
    // -1 for none.
    int32_t next_selectable(size_t level, int32_t from, int32_t direction) const;
};

MenuMode& menu_mode();

// Menu mode over a top-level window's bar, `item` selected (-1: none).
void start_bar_mode(HWND top, int32_t item);
// Menu mode with one popup, open at a point of the top-level window's client area.
void start_popup_mode(HWND owner, HMENU menu, POINT at, uint32_t flags);
// Closes every popup and leaves menu mode.
void end_menu_mode();
// Closes the popups beyond the first `keep` levels.
void close_levels(size_t keep);
// Highlights an item of a level (-1: none) and repaints the level.
void select_item(size_t level, int32_t item);
// Opens the sub-menu of the selected item of a level as the next level, its first item selected or
// not; nothing for an item without one or a disabled one. True when it opened.
bool open_selected(size_t level, bool select_first);
// Posts the item's command to the owner and leaves menu mode; nothing for an item that cannot be
// chosen (separator, disabled, sub-menu).
void choose(size_t level, int32_t item);
// The bar item under the pointer while no menu is open (-1: none), repainting the bars that change.
void set_bar_hover(HWND bar, int32_t item);

// Input for the menus, from the menu windows' procedure (mouse positions in that window's client
// coordinates): menu_mouse.cpp and menu_keys.cpp.
void menu_mouse(HWND window, int32_t message, WPARAM wparam, LPARAM lparam);
void menu_key(int32_t message, WPARAM wparam, LPARAM lparam);

// Keeps menu mode consistent when its menus or windows go away.
void menu_destroyed(HMENU menu);
void menu_window_destroyed(HWND window);

}  // namespace platform
