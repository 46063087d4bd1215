// The explosion scene of the demo, with the framework's optional features switched on around it.
#include "examples/showcase/showcase.h"

#include "app/scene.h"
#include "corvel/corvel.h"
#include "examples/showcase/commands.h"
#include "examples/showcase/menus.h"
#include "examples/showcase/status.h"

namespace showcase {

using namespace corvel;

void apply_settings() {
    OGLWINDOWSETTING(ARROW, "", GENERIC, "");
    set_status_parts();
    // The command hook is only called with SHOWMENUBAR on, so the buttons' clicks need it too.
    SHOWMENUBAR = true;
    CREATEMENUBAR = create_menu_bar;
    CREATEMOUSEMENU = show_mouse_menu;
    GETINPUTCOMMAND = handle_command;
    VIEWFPS = true;
}

void draw_frame() {
    explosion_demo::OPENGL_DRAW();
    update_status();
    update_menus();
}

}  // namespace showcase
