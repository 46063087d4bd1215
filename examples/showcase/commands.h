// The showcase's commands: one identifier each, shared by the button and the menu item that give it,
// and the one handler that carries them all out.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace showcase {

constexpr int32_t ID_RESTART = 101;    // start the explosion over
constexpr int32_t ID_MOUSELOOK = 102;  // free mouse-look on or off
constexpr int32_t ID_QUIT = 103;       // end the program, as the close button does

// The GL window's command hook (GETINPUTCOMMAND): WPARAM's low word is the identifier.
int32_t handle_command(platform::HANDLE window, int32_t message, int32_t wparam, int32_t lparam);

}  // namespace showcase
