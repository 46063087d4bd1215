// Menu mode, shared by the menu sources: the open menus as levels (the bar first when it is tracked,
// then each open popup), what is selected in each, and the operations the mouse and keys drive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace platform {

struct MenuLevel {
    HMENU menu = 0;
    HWND window = 0;        // the bar's window, or the popup's
    int32_t selected = -1;  // the highlighted item, -1: none
};

struct MenuTracking {
    HWND owner = 0;    // receives the chosen command
    HWND top = 0;      // the top-level window the menus show over
    bool bar = false;  // levels[0] is the top-level window's menu bar
    bool right_button_chooses = false;
    std::vector<MenuLevel> levels;
    POINT last_motion{INT32_MIN, INT32_MIN};  // screen position of the latest motion seen
    bool alt_pressed = false;                 // Alt went down in menu mode with no key since
    bool active() const { return !levels.empty(); }
};

// The one menu mode of the thread (as on Windows, one menu is tracked at a time).
MenuTracking& tracking();

// Menu mode over a top-level window's bar, `item` selected (-1: none).
void start_bar_tracking(HWND top, int32_t item);
// Menu mode with one popup, open at a point of the top-level window's client area.
void start_popup_tracking(HWND owner, HMENU menu, POINT at, uint32_t flags);
// Closes every popup and leaves menu mode.
void end_tracking();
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
// The item a menu window shows highlighted: the tracked selection, or the bar's hover.
int32_t highlighted_item(HWND menu_window);

// The level a menu window shows, or -1.
int32_t level_of(HWND menu_window);
// The next selectable item of a level from `from` in a direction (+1 / -1), wrapping; -1 for none.
int32_t next_selectable(size_t level, int32_t from, int32_t direction);

// Input for the menus, from the menu windows' procedures (mouse positions in that window's client
// coordinates).
void menu_mouse(HWND window, int32_t message, WPARAM wparam, LPARAM lparam);
void menu_key(int32_t message, WPARAM wparam, LPARAM lparam);

// Drops the next release of a button (its message) that the press ending menu mode belonged to.
void swallow_release(int32_t message);

// Keeps menu mode consistent when its menus or windows go away.
void menu_destroyed(HMENU menu);
void menu_window_destroyed(HWND window);

// The bar item under the pointer while no menu is open (menu_bar.cpp): -1 for none.
int32_t bar_hover(HWND bar);
void set_bar_hover(HWND bar, int32_t item);
void clear_bar_hover();
// A bar window going away: its window loses the strip (with its menu, when it goes too).
void forget_bar(HWND bar);

}  // namespace platform
