// The one place where SDL events become input: keys by virtual-key code with their characters, buttons,
// motion marks, window events; and, while a window holds the capture, the global pointer.
#include <SDL.h>

#include <vector>

#include "platform/cursor.h"
#include "platform/queue.h"
#include "platform/src/menu_hooks.h"
#include "platform/src/msg_input.h"
#include "platform/src/msg_pointer.h"
#include "platform/src/sdl_keys.h"
#include "platform/src/win_table.h"
#include "platform/window.h"

namespace platform {
namespace {

struct PointerState {
    uint32_t buttons = 0;                      // MK_ button bits as the layer has seen them
    POINT last_pointer{INT32_MIN, INT32_MIN};  // screen position of the latest motion
};

PointerState& pointer() {
    return module_state<PointerState>();
}

uint32_t modifier_bits() {
    const SDL_Keymod mods = SDL_GetModState();
    return ((mods & KMOD_SHIFT) ? MK_SHIFT : 0) | ((mods & KMOD_CTRL) ? MK_CONTROL : 0);
}

uint32_t mk_from_sdl_state(uint32_t state) {
    return ((state & SDL_BUTTON_LMASK) ? MK_LBUTTON : 0) | ((state & SDL_BUTTON_RMASK) ? MK_RBUTTON : 0) |
           ((state & SDL_BUTTON_MMASK) ? MK_MBUTTON : 0);
}

void mark_motion(HWND top, POINT point, uint32_t buttons) {
    const Window* top_window = find_window(top);
    if (!top_window) return;
    const POINT screen = corner_of(top_window->rect) + point;
    pointer().last_pointer = screen;
    pointer_seen(screen);
    mark_mouse_motion(top, point, buttons | modifier_bits());
}

void post_button(const SDL_MouseButtonEvent& event) {
    uint32_t message = 0;
    uint32_t bit = 0;
    switch (event.button) {
        case SDL_BUTTON_LEFT:
            message = WM_LBUTTONDOWN, bit = MK_LBUTTON;
            break;
        case SDL_BUTTON_RIGHT:
            message = WM_RBUTTONDOWN, bit = MK_RBUTTON;
            break;
        case SDL_BUTTON_MIDDLE:
            message = WM_MBUTTONDOWN, bit = MK_MBUTTON;
            break;
        default:
            return;
    }
    uint32_t& buttons = pointer().buttons;
    if (event.state == SDL_PRESSED) {
        buttons |= bit;
    } else {
        buttons &= ~bit;
        message = release_of(message);
    }
    const HWND top = window_from_native_id(event.windowID);
    queue_mouse_button(top, message, client_point(top, event.x, event.y), buttons | modifier_bits());
}

// Keys go to the window that has the keyboard. SDL applies X11 focus changes late and meanwhile reports
// keys without a window; they still belong to the foreground window, or else to the one that had the
// last key, as they would on Windows.
HWND key_target(uint32_t native_id) {
    if (const HWND window = window_from_native_id(native_id)) return window;
    if (const HWND foreground = get_foreground_window()) return foreground;
    const HWND previous = last_key().msg.hwnd;
    return is_window(previous) ? previous : 0;
}

void post_key(const SDL_KeyboardEvent& event) {
    const HWND window = key_target(event.windowID);
    const int32_t vk = virtual_key_from_sdl(event.keysym.sym);
    if (!window || !vk) return;
    const bool down = event.state == SDL_PRESSED;
    const bool alt = (event.keysym.mod & KMOD_ALT) != 0;
    // Alt combinations, Alt itself and F10 are system keys (they drive the menu on Windows).
    const bool system = alt || vk == VK_MENU || vk == VK_F10;
    const uint32_t message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    uint32_t lparam = 1u | ((static_cast<uint32_t>(event.keysym.scancode) & 0xFFu) << kKeyScanCodeShift);
    if (alt) lparam |= kKeyAltHeld;
    if (!down || event.repeat) lparam |= kKeyWasDown;
    if (!down) lparam |= kKeyReleased;
    const bool control = (event.keysym.mod & KMOD_CTRL) != 0;
    queue_key(window, message, static_cast<WPARAM>(vk), lparam, down ? control_character(vk, control) : uint16_t{0},
              down && event.repeat);
}

// The first character of UTF-8 text, in Windows-1252 where it has a place there (0 otherwise).
uint16_t first_character(const char* text) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    uint32_t code = 0;
    if (p[0] < 0x80) {
        code = p[0];
    } else if ((p[0] & 0xE0) == 0xC0 && (p[1] & 0xC0) == 0x80) {
        code = ((p[0] & 0x1Fu) << 6) | (p[1] & 0x3Fu);
    }
    return (code >= 0x80 && code < 0xA0) || code > 0xFF ? 0 : static_cast<uint16_t>(code);
}

// SDL reports the text of a key press after the press: it belongs to that key-down.
void attach_text(const SDL_TextInputEvent& event) {
    const HWND window = window_from_native_id(event.windowID);
    const uint16_t character = first_character(event.text);
    if (window && character) attach_key_character(window, character);
}

void window_event(const SDL_WindowEvent& event) {
    const HWND window = window_from_native_id(event.windowID);
    Window* record = find_window(window);
    if (!record) return;
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            post_message(window, WM_CLOSE, 0, 0);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            invalidate_rect(window, nullptr, 1);
            break;
        case SDL_WINDOWEVENT_ENTER:
            apply_class_cursor(window);
            break;
        case SDL_WINDOWEVENT_LEAVE:
            menu_pointer_left(window);
            break;
        case SDL_WINDOWEVENT_MOVED: {
            // SDL reports the frame's position; the client area lies below the menu strip.
            const int32_t top = event.data2 + menu_strip_height(*record);
            record->rect = RECT{event.data1, top, event.data1 + width_of(record->rect), top + height_of(record->rect)};
            break;
        }
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            window_system().foreground = window;
            post_message(window, WM_ACTIVATE, WA_ACTIVE, 0);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (window_system().foreground == window) window_system().foreground = 0;
            post_message(window, WM_ACTIVATE, WA_INACTIVE, 0);
            break;
        default:
            break;
    }
}

void translate_event(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            post_key(event.key);
            break;
        case SDL_TEXTINPUT:
            attach_text(event.text);
            break;
        case SDL_MOUSEMOTION: {
            const HWND top = window_from_native_id(event.motion.windowID);
            mark_motion(top, client_point(top, event.motion.x, event.motion.y), mk_from_sdl_state(event.motion.state));
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            post_button(event.button);
            break;
        case SDL_WINDOWEVENT:
            window_event(event.window);
            break;
        default:
            break;
    }
}

// While a window holds the capture, motion outside every window of ours still reaches it: SDL reports it
// only when its own capture took hold, so the pointer's position is also followed directly.
void follow_captured_pointer() {
    const HWND top = top_level_of(get_capture());
    const Window* top_window = find_window(top);
    if (!top_window || !top_window->native) return;
    POINT screen{};
    get_cursor_pos(&screen);
    const PointerState& state = pointer();
    if (screen == state.last_pointer) return;
    mark_motion(top, screen - corner_of(top_window->rect),
                state.buttons | mk_from_sdl_state(SDL_GetGlobalMouseState(nullptr, nullptr)));
}

}  // namespace

void pump_events() {
    std::vector<HWND> unrealised;
    window_system().windows.for_each([&](HWND handle, const Window& window) {
        if (!window.parent && window.visible && !window.native) unrealised.push_back(handle);
    });
    for (HWND handle : unrealised) realise_native(handle);
    if (!video_started()) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) translate_event(event);
    follow_captured_pointer();
}

void wait_for_events(uint32_t milliseconds) {
    const int timeout = static_cast<int>(milliseconds > 0 ? milliseconds : 1);
    if (video_started()) {
        SDL_WaitEventTimeout(nullptr, timeout);
    } else {
        SDL_Delay(static_cast<uint32_t>(timeout));
    }
}

}  // namespace platform
