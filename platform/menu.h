// Menus shaped like the Windows ones: menu bars drawn in a strip above a window's client area, popup
// menus drawn over the frame, and the menu mode that the mouse, the arrow keys and Alt drive.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace platform {

// Item flags (append_menu, check_menu_item, enable_menu_item, get_menu_state).
constexpr uint32_t MF_STRING = 0x0;
constexpr uint32_t MF_ENABLED = 0x0;
constexpr uint32_t MF_UNCHECKED = 0x0;
constexpr uint32_t MF_BYCOMMAND = 0x0;
constexpr uint32_t MF_GRAYED = 0x1;
constexpr uint32_t MF_DISABLED = 0x2;
constexpr uint32_t MF_CHECKED = 0x8;
constexpr uint32_t MF_POPUP = 0x10;
constexpr uint32_t MF_BYPOSITION = 0x400;
constexpr uint32_t MF_SEPARATOR = 0x800;

// track_popup_menu flags.
constexpr uint32_t TPM_LEFTALIGN = 0x0;
constexpr uint32_t TPM_TOPALIGN = 0x0;
constexpr uint32_t TPM_LEFTBUTTON = 0x0;
constexpr uint32_t TPM_RIGHTBUTTON = 0x2;
constexpr uint32_t TPM_CENTERALIGN = 0x4;
constexpr uint32_t TPM_RIGHTALIGN = 0x8;
constexpr uint32_t TPM_VCENTERALIGN = 0x10;
constexpr uint32_t TPM_BOTTOMALIGN = 0x20;
constexpr uint32_t TPM_RETURNCMD = 0x100;

// A menu bar (create_menu) or a popup menu (create_popup_menu), empty; 0 when no more can be made.
HMENU create_menu();
HMENU create_popup_menu();
// Appends an item. Texts are Windows-1252: "&" marks the next character as the mnemonic, drawn
// underlined ("&&" is a plain "&"), and a tab separates the accelerator text, drawn right-aligned.
// `id_or_submenu` is the command identifier (the low 16 bits travel in WM_COMMAND), or with MF_POPUP the
// sub-menu, which then belongs to this menu. MF_SEPARATOR makes a separator (no text, never chosen).
// False for a stale menu, a stale sub-menu, a menu that would contain itself, or a string item without
// text.
int32_t append_menu(HMENU menu, uint32_t flags, uint32_t id_or_submenu, const char* text);
// MF_CHECKED or MF_UNCHECKED, the item found by command identifier (in sub-menus too) or, with
// MF_BYPOSITION, by position. Return the previous state (MF_CHECKED / MF_UNCHECKED, or the MF_ENABLED /
// MF_GRAYED / MF_DISABLED bits), or -1 when there is no such item.
int32_t check_menu_item(HMENU menu, uint32_t item, uint32_t flags);
int32_t enable_menu_item(HMENU menu, uint32_t item, uint32_t flags);
// The item's MF_ flags (for a sub-menu item, its item count in bits 8..15 as well), or -1.
int32_t get_menu_state(HMENU menu, uint32_t item, uint32_t flags);
// -1 for a stale menu.
int32_t get_menu_item_count(HMENU menu);
// The sub-menu at a position, or 0.
HMENU get_sub_menu(HMENU menu, int32_t position);
// Destroys the menu and, as Windows does, its sub-menus; a menu shown at that moment is closed first.
// A window's menu bar is destroyed with the window. False for a stale handle.
int32_t destroy_menu(HMENU menu);

// Attaches a menu bar to a top-level window (0 removes it; the old menu is not destroyed). The bar takes
// a strip above the client area: the window grows by the strip and the client area keeps its size, so
// a GL viewport of the client size is the drawable's bottom part. Works before the window is first
// shown. False for a child window or a stale menu.
int32_t set_menu(HWND window, HMENU menu);
HMENU get_menu(HWND window);
// Draws the bar again after its menu changed.
int32_t draw_menu_bar(HWND window);

// Opens a popup menu at a screen point (usually the cursor), aligned by the TPM_ flags and kept inside
// the owner's top-level window. It cannot be modal here, since the host's frame loop must go on
// presenting frames for the popup to be seen: it opens the menu and returns non-zero at once, and the
// choice arrives later as a WM_COMMAND posted to `owner` (identifier in WPARAM, 0 in LPARAM); closing
// without a choice posts nothing. Any menu already open is closed first. TPM_RETURNCMD, which would
// need the modal wait, is not supported: it returns 0 and opens nothing. With TPM_RIGHTBUTTON the right
// button chooses too. `reserved` and `rect` are ignored, as on Windows. 0 for a stale menu or owner.
int32_t track_popup_menu(HMENU menu, uint32_t flags, int32_t x, int32_t y, int32_t reserved, HWND owner,
                         const RECT* rect);

}  // namespace platform
