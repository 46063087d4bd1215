// The input side of the message queue: keys and buttons wait as messages, mouse motion as one mark that
// becomes WM_MOUSEMOVE only when it is asked for, so input cannot pile up.
#pragma once

#include <cstdint>

#include "platform/src/native.h"
#include "platform/types.h"

namespace platform {

// A queued message with the character its key-down stands for (0: none), which translate_message posts.
struct QueuedMessage {
    MSG msg{};
    uint16_t character = 0;
};

// A message stamped with the time and a screen position: `where`, or else the pointer's position now.
MSG make_msg(HWND window, uint32_t message, WPARAM wparam, LPARAM lparam, const POINT* where = nullptr);
// Whether a message for `target` passes a retrieval's window filter (0: any; a window also matches its
// children) and message range (0, 0: all).
bool matches(HWND target, uint32_t message, HWND filter, uint32_t first, uint32_t last);

// A key message. An auto-repeat of a key whose key-down still waits adds to that message's repeat count
// (bits 0-15 of LPARAM) instead of queueing another one, as Windows does.
void queue_key(HWND window, uint32_t message, WPARAM virtual_key, uint32_t lparam, uint16_t character, bool repeat);
// The character of the key-down that the latest key event went to, if it still waits or was just taken.
void attach_key_character(HWND window, uint16_t character);
// The pointer moved over a top-level window's client area (`point` in its client coordinates), with the
// MK_ button and modifier flags of that moment. Only the latest position is kept.
void mark_mouse_motion(HWND top, POINT point, uint32_t flags);
// A button message at a point of a top-level client area. Motion still pending is queued before it first,
// so a drag's last position before a press or release is seen with the buttons it had. Which window gets
// each is decided when it is taken, so a press goes where the motion before it has left the capture.
void queue_mouse_button(HWND top, uint32_t message, POINT point, uint32_t flags);

// The first waiting input message that passes the filter; removed with `remove`. Key messages taken
// are remembered for translate_message.
bool take_input(MSG* msg, HWND filter, uint32_t first, uint32_t last, bool remove);
// WM_MOUSEMOVE made from the motion mark, hit-tested (capture first) as it is made; the mark is cleared
// when it is removed.
bool take_motion(MSG* msg, HWND filter, uint32_t first, uint32_t last, bool remove);
// The key message most recently taken, with its character.
const QueuedMessage& last_key();
// Drops a destroyed window's waiting input and its motion mark.
void forget_input(HWND window);

// The events' side (msg_events.cpp). An event of the layer's window `window` (0: none named) becomes input.
void translate_event(HWND window, const native::Event& event);
// Makes missing native windows and turns the pending events into input.
void pump_events();
// Sleeps until an event arrives or `milliseconds` pass.
void wait_for_events(uint32_t milliseconds);

}  // namespace platform
