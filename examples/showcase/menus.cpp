// The menu hooks: the menu bar and the context menu are built here, once the window layer has menus.
#include "examples/showcase/menus.h"

namespace showcase {

// Until the window layer has menus both do nothing. They must exist even so: the framework calls the
// context hook without a null check whenever SHOWMENUBAR is on.

void create_menu_bar() {}

void show_mouse_menu() {}

}  // namespace showcase
