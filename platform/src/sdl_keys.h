// SDL keycodes to Windows virtual-key codes, and the characters of control keys.
#pragma once

#include <cstdint>

namespace platform {

// The virtual-key code of an SDL keycode (SDL_Keycode values), or 0 for keys Windows has no code for.
// Letters give their upper-case code, left and right modifiers the shared VK_SHIFT/VK_CONTROL/VK_MENU.
int32_t virtual_key_from_sdl(int32_t sdl_keycode);

// The character a key-down stands for that no text event brings: control keys (Backspace, Tab, Return,
// Escape), and a letter with Ctrl (1..26); 0 for other keys.
uint16_t control_character(int32_t virtual_key, bool control);

}  // namespace platform
