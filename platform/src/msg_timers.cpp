// The tick count, from the monotonic clock (which on Linux counts from boot) plus the tests' offset, and the
// timers it drives.
#include "platform/src/msg_timers.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/clock.h"
#include "platform/queue.h"
#include "platform/src/msg_input.h"
#include "platform/src/vocabulary.h"
#include "platform/window.h"

namespace platform {
namespace {

// set_timer raises any shorter elapse to this, so an elapse of 0 makes a timer due every 10 ms
// rather than on every retrieval.
constexpr uint32_t kMinimumTimerInterval = 10;

struct Timer {
    HWND window;
    uint32_t id;
    uint32_t interval;
    uint32_t due;
};

struct Timers {
    std::vector<Timer> timers;
    uint32_t next_thread_timer = 0x7FFF;
    uint32_t offset = 0;  // how far tests have moved the clock ahead
};

Timers& timers() {
    return module_state<Timers>();
}

}  // namespace

uint32_t get_tick_count() {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
    // The millisecond count is cut to 32 bits and the offset added with unsigned wrap, so the tick
    // count wraps; timer comparisons use signed differences to stay correct across the wrap.
    return static_cast<uint32_t>(ms) + timers().offset;
}

void advance_tick_count(uint32_t milliseconds) {
    timers().offset += milliseconds;
}

bool take_timer(MSG* msg, HWND filter, uint32_t first, uint32_t last, bool remove) {
    const uint32_t now = get_tick_count();
    for (Timer& timer : timers().timers) {
        // Signed difference: with now 5 and due 0xFFFFFFFE, now - due is 7, so the timer counts as
        // due even though the count has wrapped.
        if (static_cast<int32_t>(now - timer.due) < 0 || !matches(timer.window, WM_TIMER, filter, first, last)) {
            continue;
        }
        *msg = make_msg(timer.window, WM_TIMER, static_cast<WPARAM>(timer.id), 0);
        // The next due time counts from now, not from the old due time, so a late take gives one
        // WM_TIMER, not a burst; without remove the timer stays due.
        if (remove) timer.due = now + timer.interval;
        return true;
    }
    return false;
}

uint32_t until_next_timer() {
    // The 50 ms cap means get_message wakes to pump events even with no timers; a timer already
    // past due gives 0.
    uint32_t wait = 50;
    const uint32_t now = get_tick_count();
    for (const Timer& timer : timers().timers) {
        const int32_t left = static_cast<int32_t>(timer.due - now);
        wait = std::min<uint32_t>(wait, left > 0 ? static_cast<uint32_t>(left) : 0);
    }
    return wait;
}

void forget_timers(HWND window) {
    auto& list = timers().timers;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Timer& t) { return t.window == window; }),
               list.end());
}

uint32_t set_timer(HWND window, uint32_t id, uint32_t elapse, void*) {
    if (window && !is_window(window)) return 0;
    Timers& state = timers();
    // A timer with no window ignores the id passed and gets a fresh one, starting at 0x8000.
    if (!window) id = ++state.next_thread_timer;
    if (id == 0) id = 1;
    const uint32_t interval = std::max(elapse, kMinimumTimerInterval);
    const Timer timer{window, id, interval, get_tick_count() + interval};
    auto existing = std::find_if(state.timers.begin(), state.timers.end(),
                                 [&](const Timer& t) { return t.window == window && t.id == id; });
    // Setting the same window and id again replaces that timer, restarting its period.
    if (existing != state.timers.end()) {
        *existing = timer;
    } else {
        state.timers.push_back(timer);
    }
    return id;
}

int32_t kill_timer(HWND window, uint32_t id) {
    auto& list = timers().timers;
    const auto before = list.size();
    list.erase(
        std::remove_if(list.begin(), list.end(), [&](const Timer& t) { return t.window == window && t.id == id; }),
        list.end());
    return list.size() != before ? 1 : 0;
}

}  // namespace platform
