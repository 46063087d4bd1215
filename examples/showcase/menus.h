// The showcase's menus: the menu bar (File: Restart, Quit; View: free mouse-look) and the context menu
// a right click opens, each item giving the command of commands.h.
#pragma once

namespace showcase {

// CREATEMENUBAR: once the GL window exists.
void create_menu_bar();
// CREATEMOUSEMENU: at every context-menu request on the GL window; a right drag (the camera's depth)
// asks for none.
void show_mouse_menu();
// Once per frame: follows the right button for show_mouse_menu, and free mouse-look for its check mark.
void update_menus();

}  // namespace showcase
