// SDL input events pushed for a window of the layer, as X would bring them: keys, text, motion, buttons.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstring>

namespace sdl_events {

// A non-zero `repeat` marks an auto-repeat of a held key.
inline void key(uint32_t window_id, uint32_t type, SDL_Keycode sym, uint16_t mod = KMOD_NONE, uint8_t repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.windowID = window_id;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mod;
    SDL_PushEvent(&event);
}

inline void text(uint32_t window_id, const char* characters) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = window_id;
    std::strncpy(event.text.text, characters, sizeof event.text.text - 1);
    SDL_PushEvent(&event);
}

// A key pressed and released, with its text after the press as SDL sends it.
inline void stroke(uint32_t window_id, SDL_Keycode sym, uint16_t mod = KMOD_NONE, const char* characters = nullptr) {
    key(window_id, SDL_KEYDOWN, sym, mod);
    if (characters) text(window_id, characters);
    key(window_id, SDL_KEYUP, sym, mod);
}

// Positions are in the SDL window, whose top rows are the menu strip when there is a bar.
inline void motion(uint32_t window_id, int x, int y, uint32_t state = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = window_id;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.state = state;
    SDL_PushEvent(&event);
}

inline void button(uint32_t window_id, uint32_t type, uint8_t which, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.windowID = window_id;
    event.button.button = which;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

inline void click(uint32_t window_id, int x, int y) {
    button(window_id, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y);
    button(window_id, SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y);
}

}  // namespace sdl_events
