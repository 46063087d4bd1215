// The layer's events become input: keys by virtual-key code with their characters, buttons, motion marks,
// window events; and, while a window holds the capture, the global pointer.
#include <vector>

#include "platform/cursor.h"
#include "platform/queue.h"
#include "platform/src/menu_hooks.h"
#include "platform/src/msg_input.h"
#include "platform/src/msg_pointer.h"
#include "platform/src/native.h"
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

void mark_motion(HWND top, POINT point, uint32_t buttons) {
    const Window* top_window = find_window(top);
    if (!top_window) return;
    const POINT screen = corner_of(top_window->rect) + point;
    pointer().last_pointer = screen;
    pointer_seen(screen);
    mark_mouse_motion(top, point, buttons | native::modifier_keys());
}

uint32_t button_press(uint32_t button) {
    switch (button) {
        case MK_LBUTTON:
            return WM_LBUTTONDOWN;
        case MK_RBUTTON:
            return WM_RBUTTONDOWN;
        default:
            return WM_MBUTTONDOWN;
    }
}

void post_button(HWND top, const native::Event& event) {
    uint32_t& buttons = pointer().buttons;
    uint32_t message = button_press(event.button);
    if (event.down) {
        buttons |= event.button;
    } else {
        buttons &= ~event.button;
        message = release_of(message);
    }
    queue_mouse_button(top, message, client_point(top, event.point), buttons | native::modifier_keys());
}

// Keys go to the window that has the keyboard. The system may apply focus changes late (X11 does) and
// meanwhile report keys without a window; they still belong to the foreground window, or else to the one
// that had the last key, as they would on Windows.
HWND key_target(HWND window) {
    if (window) return window;
    if (const HWND foreground = get_foreground_window()) return foreground;
    const HWND previous = last_key().msg.hwnd;
    return is_window(previous) ? previous : 0;
}

void post_key(HWND window, const native::Event& event) {
    const int32_t vk = event.virtual_key;
    // Alt combinations, Alt itself and F10 are system keys (they drive the menu on Windows).
    const bool system = event.alt || vk == VK_MENU || vk == VK_F10;
    const uint32_t message = event.down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    uint32_t lparam = 1u | ((event.scan_code & 0xFFu) << kKeyScanCodeShift);
    if (event.alt) lparam |= kKeyAltHeld;
    if (!event.down || event.repeat) lparam |= kKeyWasDown;
    if (!event.down) lparam |= kKeyReleased;
    queue_key(window, message, static_cast<WPARAM>(vk), lparam,
              event.down ? control_character(vk, event.control) : uint16_t{0}, event.down && event.repeat);
}

// The first character of UTF-8 text, in Windows-1252 where it has a place there (0 otherwise).
uint16_t first_character(const std::string& text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.c_str());
    uint32_t code = 0;
    if (p[0] < 0x80) {
        code = p[0];
    } else if ((p[0] & 0xE0) == 0xC0 && (p[1] & 0xC0) == 0x80) {
        code = ((p[0] & 0x1Fu) << 6) | (p[1] & 0x3Fu);
    }
    return (code >= 0x80 && code < 0xA0) || code > 0xFF ? 0 : static_cast<uint16_t>(code);
}

// The frame moved; the client area lies below the menu strip.
void frame_moved(Window& record, POINT frame) {
    const int32_t top = frame.Y + menu_strip_height(record);
    record.rect = RECT{frame.X, top, frame.X + width_of(record.rect), top + height_of(record.rect)};
}

void window_event(HWND window, const native::Event& event) {
    Window* record = find_window(window);
    if (!record) return;
    switch (event.kind) {
        case native::EventKind::Close:
            post_message(window, WM_CLOSE, 0, 0);
            break;
        case native::EventKind::Exposed:
            invalidate_rect(window, nullptr, 1);
            break;
        case native::EventKind::Entered:
            apply_class_cursor(window);
            break;
        case native::EventKind::Left:
            menu_pointer_left(window);
            break;
        case native::EventKind::Moved:
            frame_moved(*record, event.point);
            break;
        case native::EventKind::FocusGained:
            window_system().foreground = window;
            post_message(window, WM_ACTIVATE, WA_ACTIVE, 0);
            break;
        case native::EventKind::FocusLost:
            if (window_system().foreground == window) window_system().foreground = 0;
            post_message(window, WM_ACTIVATE, WA_INACTIVE, 0);
            break;
        default:
            break;
    }
}

// While a window holds the capture, motion outside every window of ours still reaches it: the system
// reports it only when its own capture took hold, so the pointer's position is also followed directly.
void follow_captured_pointer() {
    const HWND top = top_level_of(get_capture());
    const Window* top_window = find_window(top);
    if (!top_window || !top_window->native) return;
    POINT screen{};
    get_cursor_pos(&screen);
    const PointerState& state = pointer();
    if (screen == state.last_pointer) return;
    mark_motion(top, screen - corner_of(top_window->rect), state.buttons | native::pointer_buttons());
}

}  // namespace

void translate_event(HWND window, const native::Event& event) {
    switch (event.kind) {
        case native::EventKind::Key:
            if (const HWND target = key_target(window)) post_key(target, event);
            break;
        case native::EventKind::Text:
            // The text of a key press comes after the press: it belongs to that key-down.
            if (const uint16_t character = first_character(event.text); window && character) {
                attach_key_character(window, character);
            }
            break;
        case native::EventKind::Motion:
            mark_motion(window, client_point(window, event.point), event.buttons);
            break;
        case native::EventKind::Button:
            post_button(window, event);
            break;
        default:
            window_event(window, event);
            break;
    }
}

void pump_events() {
    std::vector<HWND> unrealised;
    window_system().windows.for_each([&](HWND handle, const Window& window) {
        if (!window.parent && window.visible && !window.native) unrealised.push_back(handle);
    });
    for (HWND handle : unrealised) realise_native(handle);
    native::Event event;
    while (native::next_event(&event)) translate_event(window_from_native_id(event.window), event);
    follow_captured_pointer();
}

void wait_for_events(uint32_t milliseconds) {
    native::wait_for_event(milliseconds);
}

}  // namespace platform
