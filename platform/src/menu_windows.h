// The windows menus show in: children of a top-level window above its other children, over the whole
// drawable (the strip included): the bar's window in the strip, and one for each open popup.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/src/menu_mode.h"
#include "platform/types.h"

namespace platform {

// A visible menu window at a rectangle of the top-level client area (negative tops reach into the
// strip), above every other child.
HWND create_menu_window(HWND top, const RECT& rect);
// The popup window for a menu at a point of the top-level client area, aligned by TPM_ flags; when it
// would leave the window on the right and `exclude` is given, it goes left of `exclude` instead. Kept
// inside the window, strip included.
HWND open_popup_window(HWND top, HMENU menu, POINT at, uint32_t align, const RECT* exclude);
// Whether a window shows its top-level window's menu bar.
bool is_bar_window(HWND window);
// The rectangles of a level's items (bar or popup) in its top-level window's client area.
std::vector<RECT> item_rects_in_top(const MenuLevel& level);
// Invalidates a menu window and paints it at once, so the next frame shows it.
void repaint_menu_window(HWND window);

}  // namespace platform
