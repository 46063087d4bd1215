// The message queue: posted messages come before input, then quit, paint and timers (msg_timers.cpp), as
// Windows orders them; mouse motion comes last, made on demand from its mark (msg_input.cpp). A signal that
// asks the program to end becomes a close at the head of the queue.
#include <algorithm>
#include <deque>
#include <vector>

#include "platform/clock.h"
#include "platform/cursor.h"
#include "platform/queue.h"
#include "platform/src/menu_hooks.h"
#include "platform/src/msg_input.h"
#include "platform/src/msg_timers.h"
#include "platform/src/os_signals.h"
#include "platform/src/win_table.h"
#include "platform/window.h"

namespace platform {
namespace {

struct Queue {
    std::deque<MSG> posted;
    bool quit = false;
    int32_t exit_code = 0;
};

Queue& queue() {
    return module_state<Queue>();
}

bool in_range(uint32_t message, uint32_t first, uint32_t last) {
    return (first == 0 && last == 0) || (message >= first && message <= last);
}

bool for_window(HWND target, HWND filter) {
    if (!filter) return true;
    for (HWND window = target; window; window = get_parent(window)) {
        if (window == filter) return true;
    }
    return false;
}

bool take_posted(MSG* msg, HWND filter, uint32_t first, uint32_t last, bool remove) {
    std::deque<MSG>& posted = queue().posted;
    for (auto entry = posted.begin(); entry != posted.end(); ++entry) {
        if (!matches(entry->hwnd, entry->message, filter, first, last)) continue;
        *msg = *entry;
        if (remove) posted.erase(entry);
        return true;
    }
    return false;
}

bool paint_message(MSG* msg, HWND filter, uint32_t first, uint32_t last) {
    if (!in_range(WM_PAINT, first, last)) return false;
    HWND found = 0;
    window_system().windows.for_each([&](HWND handle, const Window& window) {
        if (!found && window.visible && window.needs_paint && for_window(handle, filter)) found = handle;
    });
    if (!found) return false;
    *msg = make_msg(found, WM_PAINT, 0, 0);
    return true;
}

// A signal that asks the program to end closes its top-level windows, as their close buttons would: ahead
// of everything already waiting, so that a loop taking one message per frame takes it at once. With no
// window to close, the signal ends the process.
void close_for_signal() {
    const int signal = take_signal();
    if (!signal) return;
    std::vector<HWND> top_level;
    window_system().windows.for_each([&](HWND handle, const Window& window) {
        if (!window.parent) top_level.push_back(handle);
    });
    if (top_level.empty()) end_for_signal(signal);
    std::deque<MSG>& posted = queue().posted;
    for (auto window = top_level.rbegin(); window != top_level.rend(); ++window) {
        posted.push_front(make_msg(*window, WM_CLOSE, 0, 0));
    }
}

bool next_message(MSG* msg, HWND filter, uint32_t first, uint32_t last, bool remove) {
    pump_events();
    close_for_signal();
    Queue& state = queue();
    if (take_posted(msg, filter, first, last, remove)) return true;
    if (take_input(msg, filter, first, last, remove)) return true;
    if (state.quit && in_range(WM_QUIT, first, last)) {
        *msg = make_msg(0, WM_QUIT, state.exit_code, 0);
        if (remove) state.quit = false;
        return true;
    }
    // Motion comes after paint and timers: those two are made at most once per invalidation or period,
    // while a moving mouse marks motion before nearly every retrieval of a one-message-per-frame loop
    // and would otherwise keep them from ever being taken.
    return paint_message(msg, filter, first, last) || take_timer(msg, filter, first, last, remove) ||
           take_motion(msg, filter, first, last, remove);
}

}  // namespace

MSG make_msg(HWND window, uint32_t message, WPARAM wparam, LPARAM lparam, const POINT* where) {
    MSG msg{};
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = wparam;
    msg.lParam = lparam;
    msg.time = get_tick_count();
    if (where) {
        msg.pt = *where;
    } else {
        get_cursor_pos(&msg.pt);
    }
    return msg;
}

bool matches(HWND target, uint32_t message, HWND filter, uint32_t first, uint32_t last) {
    return in_range(message, first, last) && for_window(target, filter);
}

void forget_window_messages(HWND window) {
    auto& posted = queue().posted;
    posted.erase(std::remove_if(posted.begin(), posted.end(), [&](const MSG& msg) { return msg.hwnd == window; }),
                 posted.end());
    forget_timers(window);
    forget_input(window);
}

int32_t peek_message(MSG* msg, HWND window, uint32_t first, uint32_t last, uint32_t remove) {
    if (!msg) return 0;
    return next_message(msg, window, first, last, (remove & PM_REMOVE) != 0) ? 1 : 0;
}

int32_t get_message(MSG* msg, HWND window, uint32_t first, uint32_t last) {
    if (!msg) return -1;
    while (!next_message(msg, window, first, last, true)) wait_for_events(until_next_timer());
    return msg->message == WM_QUIT ? 0 : 1;
}

int32_t translate_message(const MSG* msg) {
    if (!msg) return 0;
    if (!is_key_down(msg->message)) return is_key_message(msg->message) ? 1 : 0;
    // The character comes with the count of a folded auto-repeat, since it carries the key-down's LPARAM.
    const QueuedMessage& key = last_key();
    const bool same = key.msg.hwnd == msg->hwnd && key.msg.message == msg->message && key.msg.wParam == msg->wParam &&
                      key.msg.lParam == msg->lParam;
    const uint16_t character = same && key.character ? key.character : control_character(msg->wParam, false);
    if (character) {
        post_message(msg->hwnd, msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, character, msg->lParam);
    }
    return 1;
}

LRESULT dispatch_message(const MSG* msg) {
    if (!msg) return 0;
    MSG routed = *msg;
    if (!route_menu_input(routed)) return 0;
    return send_message(routed.hwnd, routed.message, routed.wParam, routed.lParam);
}

LRESULT send_message(HWND window, int32_t message, WPARAM wparam, LPARAM lparam) {
    const Window* record = find_window(window);
    if (!record || !record->procedure) return 0;
    const WNDPROC procedure = record->procedure;
    return procedure(window, message, wparam, lparam);
}

int32_t post_message(HWND window, int32_t message, WPARAM wparam, LPARAM lparam) {
    if (window && !is_window(window)) return 0;
    queue().posted.push_back(make_msg(window, message, wparam, lparam));
    return 1;
}

void post_quit_message(int32_t exit_code) {
    queue().quit = true;
    queue().exit_code = exit_code;
}

}  // namespace platform
