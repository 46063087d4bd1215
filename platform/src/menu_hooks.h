// What the rest of the layer asks of the menus: the bar's fit after a resize, input while a menu is
// open, the default processing of the keys and commands that open menus, and the pointer's leaving.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace platform {

// Sizes a top-level window's menu bar to its width after the window changed size.
void fit_menu_bar(HWND top);

// While a menu is open, the thread's keyboard and mouse input belongs to it, wherever it was queued:
// the message is readdressed to the menu (mouse positions from its screen point). Key releases still
// reach their window, so no key stays down in a table kept from presses and releases. False when the
// message is to be dropped: the button release of the click that closed a menu from outside.
bool route_menu_input(MSG& msg);

// Default processing for menus: a lone Alt press or F10 and Alt with a letter (WM_SYSCOMMAND
// SC_KEYMENU) open the window's menu bar, deactivation closes menus, motion elsewhere ends a bar item's
// hover. True when the message was taken (default processing answers 0).
bool menu_default_processing(HWND window, int32_t message, WPARAM wparam, LPARAM lparam);

// The pointer left a top-level window: its bar shows no hover.
void menu_pointer_left(HWND top);

}  // namespace platform
