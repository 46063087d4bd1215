// The key map: printable keys by their character, the rest by a table.
#include "platform/src/sdl_keys.h"

#include <SDL.h>

#include "platform/types.h"

namespace platform {
namespace {

// An SDL keycode and its virtual-key code.
struct KeyPair {
    SDL_Keycode sdl;
    int32_t vk;
};

// Searched only after the letter, digit, keypad and function-key ranges. Several SDL keys share
// one code here: three keys give VK_RETURN, and left and right modifiers share theirs.
constexpr KeyPair kNamedKeys[] = {
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},
    {SDLK_RETURN, VK_RETURN},
    {SDLK_RETURN2, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_PAUSE, VK_PAUSE},
    {SDLK_CAPSLOCK, VK_CAPITAL},
    {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_PRINTSCREEN, VK_SNAPSHOT},
    {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},
    {SDLK_LGUI, VK_LWIN},
    {SDLK_RGUI, VK_RWIN},
    {SDLK_APPLICATION, VK_APPS},
    {SDLK_KP_MULTIPLY, VK_MULTIPLY},
    {SDLK_KP_PLUS, VK_ADD},
    {SDLK_KP_MINUS, VK_SUBTRACT},
    {SDLK_KP_PERIOD, VK_DECIMAL},
    {SDLK_KP_DIVIDE, VK_DIVIDE},
    {SDLK_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDLK_SCROLLLOCK, VK_SCROLL},
    // The US layout's punctuation keys.
    {SDLK_SEMICOLON, VK_OEM_1},
    {SDLK_EQUALS, VK_OEM_PLUS},
    {SDLK_COMMA, VK_OEM_COMMA},
    {SDLK_MINUS, VK_OEM_MINUS},
    {SDLK_PERIOD, VK_OEM_PERIOD},
    {SDLK_SLASH, VK_OEM_2},
    {SDLK_BACKQUOTE, VK_OEM_3},
    {SDLK_LEFTBRACKET, VK_OEM_4},
    {SDLK_BACKSLASH, VK_OEM_5},
    {SDLK_RIGHTBRACKET, VK_OEM_6},
    {SDLK_QUOTE, VK_OEM_7},
};

// Index i maps to VK_NUMPAD0 + i, so the order must be 0 to 9. SDL numbers KP_0 after KP_9, so a
// table is used rather than a range.
constexpr SDL_Keycode kKeypadDigits[10] = {SDLK_KP_0, SDLK_KP_1, SDLK_KP_2, SDLK_KP_3, SDLK_KP_4,
                                           SDLK_KP_5, SDLK_KP_6, SDLK_KP_7, SDLK_KP_8, SDLK_KP_9};
// Index i maps to VK_F1 + i. SDL's codes for F13 to F24 do not follow on from F12, hence a table.
constexpr SDL_Keycode kFunctionKeys[24] = {SDLK_F1,  SDLK_F2,  SDLK_F3,  SDLK_F4,  SDLK_F5,  SDLK_F6,
                                           SDLK_F7,  SDLK_F8,  SDLK_F9,  SDLK_F10, SDLK_F11, SDLK_F12,
                                           SDLK_F13, SDLK_F14, SDLK_F15, SDLK_F16, SDLK_F17, SDLK_F18,
                                           SDLK_F19, SDLK_F20, SDLK_F21, SDLK_F22, SDLK_F23, SDLK_F24};

}  // namespace

int32_t virtual_key_from_sdl(int32_t sdl_keycode) {
    // SDL's letter keycodes are lower-case ASCII. SDLK_q (113) gives 113 - 97 + 65 = 81, 'Q'.
    if (sdl_keycode >= SDLK_a && sdl_keycode <= SDLK_z) return sdl_keycode - SDLK_a + 'A';
    // SDL and Windows both give the ASCII digit, so SDLK_5 returns 53 unchanged.
    if (sdl_keycode >= SDLK_0 && sdl_keycode <= SDLK_9) return sdl_keycode;
    for (int i = 0; i < 10; ++i) {
        // SDLK_KP_7 sits at index 7 and gives VK_NUMPAD0 + 7.
        if (kKeypadDigits[i] == sdl_keycode) return VK_NUMPAD0 + i;
    }
    for (int i = 0; i < 24; ++i) {
        // SDLK_F13 sits at index 12 and gives VK_F1 + 12.
        if (kFunctionKeys[i] == sdl_keycode) return VK_F1 + i;
    }
    for (const KeyPair& pair : kNamedKeys) {
        if (pair.sdl == sdl_keycode) return pair.vk;
    }
    // An unknown key gives 0, which key_event drops.
    return 0;
}

}  // namespace platform
