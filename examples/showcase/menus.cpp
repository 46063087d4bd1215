// The menu hooks: the menu bar (File: Restart, Quit; View: free mouse-look) and the context menu a right
// click opens, each item giving the command of commands.h to the GL window.
#include "examples/showcase/menus.h"

#include "corvel/corvel.h"
#include "examples/showcase/commands.h"
#include "platform/cursor.h"
#include "platform/menu.h"

namespace showcase {
namespace {

using namespace corvel;
using namespace platform;

HMENU view_menu = 0;     // belongs to the bar, which goes with the window
HMENU context_menu = 0;  // made at the first right click, kept for the run
bool look_checked = false;

// A right drag moves the camera; only a right click, with no drag between press and release, asks for
// the context menu. The framework publishes the drag through DEPTH, so the frames watch it.
bool right_down = false;
bool right_dragged = false;
float depth_at_press = 0.0f;

}  // namespace

void create_menu_bar() {
    const HMENU file = create_popup_menu();
    append_menu(file, MF_STRING, ID_RESTART, "&Restart\tZ");
    append_menu(file, MF_SEPARATOR, 0, nullptr);
    append_menu(file, MF_STRING, ID_QUIT, "&Quit\tEsc");
    view_menu = create_popup_menu();
    append_menu(view_menu, MF_STRING, ID_MOUSELOOK, "Free &mouse-look");
    const HMENU bar = create_menu();
    append_menu(bar, MF_POPUP, file, "&File");
    append_menu(bar, MF_POPUP, view_menu, "&View");
    set_menu(HWINDOW, bar);
}

void show_mouse_menu() {
    if (right_dragged) return;
    if (!context_menu) {
        context_menu = create_popup_menu();
        append_menu(context_menu, MF_STRING, ID_RESTART, "&Restart explosion");
        append_menu(context_menu, MF_STRING, ID_MOUSELOOK, "Free &mouse-look");
        append_menu(context_menu, MF_SEPARATOR, 0, nullptr);
        append_menu(context_menu, MF_STRING, ID_QUIT, "&Quit");
    }
    check_menu_item(context_menu, ID_MOUSELOOK, MOUSEFREE ? MF_CHECKED : MF_UNCHECKED);
    POINT at{};
    get_cursor_pos(&at);
    track_popup_menu(context_menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, at.X, at.Y, 0, HWINDOW, nullptr);
}

void update_menus() {
    if (RIGHTMOUSEDOWN && !right_down) {
        depth_at_press = DEPTH;
        right_dragged = false;
    }
    right_down = RIGHTMOUSEDOWN;
    if (right_down && DEPTH != depth_at_press) right_dragged = true;
    // Any key release switches free mouse-look off, so the check mark follows the switch, not the menu.
    if (view_menu && MOUSEFREE != look_checked) {
        look_checked = MOUSEFREE;
        check_menu_item(view_menu, ID_MOUSELOOK, look_checked ? MF_CHECKED : MF_UNCHECKED);
    }
}

}  // namespace showcase
