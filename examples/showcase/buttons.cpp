// Two image buttons: restart the explosion, and free mouse-look on or off. Each reads the images its
// BMPTYPE names and reports its click to the GL window as a command with its identifier.
#include "examples/showcase/buttons.h"

#include <cstdint>

#include "corvel/corvel.h"
#include "examples/showcase/commands.h"
#include "platform/window.h"

namespace showcase {
namespace {

using namespace corvel;

constexpr int32_t kMargin = 12;
constexpr int32_t kGap = 10;

// Where the parent's client area starts inside its outer rectangle.
platform::POINT client_inset() {
    platform::POINT client{0, 0};
    platform::client_to_screen(HWINDOW, &client);
    platform::RECT outer{};
    platform::get_window_rect(HWINDOW, &outer);
    return platform::POINT{client.X - outer.left, client.Y - outer.top};
}

// Returns the button's width, which it takes from its normal image. On creation a button moves back by its
// allowance from its offset to the parent's outer corner; our frame is not the Windows one the allowance is
// made for (none, and the menu bar's strip above the client area), so the button is created where the
// allowance brings it back to client (x, y).
int32_t create_button(const char* type, int32_t id, int32_t x, int32_t y) {
    BMPTYPE = type;
    const platform::POINT inset = client_inset();
    const platform::HWND button = platform::create_window_ex(
        0, SZHOVERCLASS, type, platform::WS_CHILD | platform::WS_VISIBLE, x + image_button_allowance.X - inset.X,
        y + image_button_allowance.Y - inset.Y, 0, 0, HWINDOW, static_cast<platform::HMENU>(id),
        platform::get_module_handle(nullptr), nullptr);
    platform::RECT placed{};
    platform::get_window_rect(button, &placed);
    return placed.right - placed.left;
}

}  // namespace

void create_buttons() {
    const int32_t restart_width = create_button("Restart", ID_RESTART, kMargin, kMargin);
    create_button("Look", ID_MOUSELOOK, kMargin + restart_width + kGap, kMargin);
}

}  // namespace showcase
