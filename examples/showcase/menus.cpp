// The menu hooks. The window layer has no menus yet, so both do nothing for now: the menu bar and the
// context menu are built here from the items of menus.h once it has. The framework calls the context
// hook without a null check whenever SHOWMENUBAR is on, so both must exist meanwhile.
#include "examples/showcase/menus.h"

namespace showcase {

void create_menu_bar() {}

void show_mouse_menu() {}

}  // namespace showcase
