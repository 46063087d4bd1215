// The showcase's menus: the menu bar (File: Restart, Quit; View: free mouse-look) and the context menu
// a right click opens, each item giving the command of commands.h.
#pragma once

namespace showcase {

// CREATEMENUBAR: once the GL window exists.
void create_menu_bar();
// CREATEMOUSEMENU: at every context-menu request on the GL window.
void show_mouse_menu();

}  // namespace showcase
