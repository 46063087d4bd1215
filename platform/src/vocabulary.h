// The words every source of the layer shares: rectangles and points, the classes of messages and the bits
// of a key message, and the one way a module keeps its state.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/types.h"

namespace platform {

// Rectangles hold their left and top edges; right and bottom lie just outside.
inline int32_t width_of(const RECT& rect) {
    return rect.right - rect.left;
}
inline int32_t height_of(const RECT& rect) {
    return rect.bottom - rect.top;
}
inline bool is_empty(const RECT& rect) {
    return rect.right <= rect.left || rect.bottom <= rect.top;
}
inline bool contains(const RECT& rect, POINT point) {
    return point.X >= rect.left && point.X < rect.right && point.Y >= rect.top && point.Y < rect.bottom;
}
// Empty (see is_empty) when they do not overlap.
inline RECT intersection(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}
inline POINT corner_of(const RECT& rect) {
    return POINT{rect.left, rect.top};
}

// Points add and subtract as offsets: a child's corner plus a point in it is a point of its parent.
inline POINT operator+(POINT a, POINT b) {
    return POINT{a.X + b.X, a.Y + b.Y};
}
inline POINT operator-(POINT a, POINT b) {
    return POINT{a.X - b.X, a.Y - b.Y};
}
inline bool operator==(POINT a, POINT b) {
    return a.X == b.X && a.Y == b.Y;
}
inline RECT moved(const RECT& rect, POINT by) {
    return RECT{rect.left + by.X, rect.top + by.Y, rect.right + by.X, rect.bottom + by.Y};
}

// A key went down or up: WM_KEYDOWN, WM_KEYUP and their system forms, WM_SYSKEYDOWN and WM_SYSKEYUP.
inline bool is_key_message(uint32_t message) {
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN || message == WM_SYSKEYUP;
}
// A key went down: WM_KEYDOWN or WM_SYSKEYDOWN.
inline bool is_key_down(uint32_t message) {
    return message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
}
// Anything from the keyboard, key or character: the range WM_KEYDOWN to WM_SYSCHAR.
inline bool is_keyboard_message(uint32_t message) {
    return message >= WM_KEYDOWN && message <= WM_SYSCHAR;
}
// Anything from the mouse: motion and the buttons, WM_MOUSEMOVE to WM_MBUTTONUP.
inline bool is_mouse_message(uint32_t message) {
    return message >= WM_MOUSEMOVE && message <= WM_MBUTTONUP;
}
inline bool is_button_press(uint32_t message) {
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
}
// Each button's up message follows its down message.
inline uint32_t release_of(uint32_t press) {
    return press + 1;
}

// The LPARAM of a key message: the repeat count in bits 0-15, the scan code in bits 16-23, Alt held, the key
// down before this message, and the key going up.
constexpr uint32_t kKeyRepeatCount = 0xFFFFu;
constexpr int kKeyScanCodeShift = 16;
constexpr uint32_t kKeyAltHeld = 1u << 29;
constexpr uint32_t kKeyWasDown = 1u << 30;
constexpr uint32_t kKeyReleased = 1u << 31;

// The character a key-down stands for that no text event brings: control keys (Backspace, Tab, Return,
// Escape), and a letter with Ctrl (1..26); 0 for other keys.
inline uint16_t control_character(int32_t virtual_key, bool control) {
    if (control && virtual_key >= 'A' && virtual_key <= 'Z') return static_cast<uint16_t>(virtual_key - 'A' + 1);
    switch (virtual_key) {
        case VK_BACK:
        case VK_TAB:
        case VK_RETURN:
        case VK_ESCAPE:
            return static_cast<uint16_t>(virtual_key);
        default:
            return 0;
    }
}

// A module's state, one record per module: made at its first use and never destroyed, so nothing of it runs
// while the process exits.
template <typename State>
State& module_state() {
    static State* const instance = new State;
    return *instance;
}

}  // namespace platform
