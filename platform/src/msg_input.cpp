// Input waiting for the thread: key and button messages in arrival order, auto-repeat folded into the
// waiting key-down, and mouse motion kept as a single mark made into WM_MOUSEMOVE on demand.
#include "platform/src/msg_input.h"

#include <algorithm>
#include <deque>

#include "platform/clock.h"
#include "platform/src/win_table.h"
#include "platform/window.h"

namespace platform {
namespace {

// Each queued message has a serial number, so the text that comes after a key press finds that press
// even when it was folded into an earlier key-down. A mouse message waits with the top-level window and
// the point of its client area where it happened: which window gets it is decided when it is taken, as
// the capture stands then, since the message in front of it (a move off a button) may change it.
struct Waiting {
    QueuedMessage queued;
    uint64_t serial = 0;
    HWND top = 0;  // set for mouse messages only
    POINT point{};
};

struct MotionMark {
    bool pending = false;
    HWND top = 0;
    POINT point{};  // in the top-level window's client coordinates
    uint32_t flags = 0;
};

struct InputState {
    std::deque<Waiting> messages;
    MotionMark motion;
    Waiting last_key;  // the key message most recently taken
    uint64_t next_serial = 1;
    uint64_t latest_key_down = 0;  // serial of the key-down the latest key-down event went to
};

InputState& input() {
    return module_state<InputState>();
}

uint64_t push(const QueuedMessage& queued, HWND top = 0, POINT point = {}) {
    InputState& state = input();
    state.messages.push_back(Waiting{queued, state.next_serial, top, point});
    return state.next_serial++;
}

// A mouse message for the capturing window, or else the window under the point, in that window's client
// coordinates; false when the top-level window is gone.
bool mouse_message(HWND top, uint32_t message, POINT point, uint32_t flags, MSG* out) {
    const Window* top_window = find_window(top);
    if (!top_window) return false;
    const POINT screen = corner_of(top_window->rect) + point;
    HWND target = get_capture();
    POINT local{};
    if (target) {
        POINT origin{0, 0};
        client_to_screen(target, &origin);
        local = screen - origin;
    } else {
        target = window_at(top, point, &local);
    }
    *out = make_msg(target, message, static_cast<WPARAM>(flags), MAKELPARAM(local.X, local.Y), &screen);
    return true;
}

// A waiting message as it is delivered now: a mouse message finds its window; false when its top-level
// window is gone.
bool deliverable(const Waiting& entry, MSG* out) {
    if (!entry.top) {
        *out = entry.queued.msg;
        return true;
    }
    const MSG& waiting = entry.queued.msg;
    if (!mouse_message(entry.top, waiting.message, entry.point, static_cast<uint32_t>(waiting.wParam), out)) {
        return false;
    }
    out->time = waiting.time;
    return true;
}

void push_mouse(HWND top, uint32_t message, POINT point, uint32_t flags) {
    MSG waiting{};
    waiting.message = message;
    waiting.wParam = static_cast<WPARAM>(flags);
    waiting.time = get_tick_count();
    push(QueuedMessage{waiting, 0}, top, point);
}

// The latest waiting key message of this key and window, if it is a key-down of the same kind.
Waiting* waiting_key_down(HWND window, uint32_t message, WPARAM virtual_key) {
    std::deque<Waiting>& messages = input().messages;
    for (auto entry = messages.rbegin(); entry != messages.rend(); ++entry) {
        const MSG& msg = entry->queued.msg;
        if (msg.hwnd != window || !is_key_message(msg.message) || msg.wParam != virtual_key) continue;
        return msg.message == message ? &*entry : nullptr;
    }
    return nullptr;
}

}  // namespace

void queue_key(HWND window, uint32_t message, WPARAM virtual_key, uint32_t lparam, uint16_t character, bool repeat) {
    InputState& state = input();
    const bool key_down = is_key_down(message);
    if (key_down && repeat) {
        if (Waiting* earlier = waiting_key_down(window, message, virtual_key)) {
            const uint32_t held = static_cast<uint32_t>(earlier->queued.msg.lParam);
            const uint32_t count = std::min(kKeyRepeatCount, (held & kKeyRepeatCount) + (lparam & kKeyRepeatCount));
            earlier->queued.msg.lParam = static_cast<LPARAM>((held & ~kKeyRepeatCount) | count);
            state.latest_key_down = earlier->serial;
            return;
        }
    }
    const uint64_t serial =
        push(QueuedMessage{make_msg(window, message, virtual_key, static_cast<LPARAM>(lparam)), character});
    if (key_down) state.latest_key_down = serial;
}

void attach_key_character(HWND window, uint16_t character) {
    InputState& state = input();
    for (Waiting& entry : state.messages) {
        if (entry.serial == state.latest_key_down && entry.queued.msg.hwnd == window) {
            entry.queued.character = character;
            return;
        }
    }
    if (state.last_key.serial == state.latest_key_down && state.last_key.queued.msg.hwnd == window) {
        state.last_key.queued.character = character;
    }
}

void mark_mouse_motion(HWND top, POINT point, uint32_t flags) {
    input().motion = MotionMark{true, top, point, flags};
}

void queue_mouse_button(HWND top, uint32_t message, POINT point, uint32_t flags) {
    MotionMark& motion = input().motion;
    if (motion.pending) push_mouse(motion.top, WM_MOUSEMOVE, motion.point, motion.flags);
    motion.pending = false;
    push_mouse(top, message, point, flags);
}

bool take_input(MSG* msg, HWND filter, uint32_t first, uint32_t last, bool remove) {
    InputState& state = input();
    for (auto entry = state.messages.begin(); entry != state.messages.end();) {
        MSG found{};
        if (!deliverable(*entry, &found)) {
            entry = state.messages.erase(entry);
            continue;
        }
        if (!matches(found.hwnd, found.message, filter, first, last)) {
            ++entry;
            continue;
        }
        *msg = found;
        if (remove) {
            if (is_key_message(found.message)) state.last_key = *entry;
            state.messages.erase(entry);
        }
        return true;
    }
    return false;
}

bool take_motion(MSG* msg, HWND filter, uint32_t first, uint32_t last, bool remove) {
    MotionMark& motion = input().motion;
    if (!motion.pending) return false;
    MSG made{};
    if (!mouse_message(motion.top, WM_MOUSEMOVE, motion.point, motion.flags, &made)) {
        motion.pending = false;
        return false;
    }
    if (!matches(made.hwnd, made.message, filter, first, last)) return false;
    *msg = made;
    if (remove) motion.pending = false;
    return true;
}

const QueuedMessage& last_key() {
    return input().last_key.queued;
}

void forget_input(HWND window) {
    InputState& state = input();
    auto& messages = state.messages;
    messages.erase(
        std::remove_if(messages.begin(), messages.end(),
                       [&](const Waiting& entry) { return entry.queued.msg.hwnd == window || entry.top == window; }),
        messages.end());
    if (state.motion.top == window) state.motion.pending = false;
    if (state.last_key.queued.msg.hwnd == window) state.last_key = Waiting{};
}

}  // namespace platform
