// Taking what waits in the message queue as a test needs it: every waiting message, or those of one window
// and range, each handed to what the test does with it (dispatch it, translate it, look at it).
#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/queue.h"

namespace testqueue {

// Which waiting messages a drain takes, as peek_message filters them: those for `window` (0: any) numbered
// from `first` to `last` (both 0: any).
struct Waiting {
    platform::HWND window = 0;
    uint32_t first = 0;
    uint32_t last = 0;
};

// Takes the waiting messages `which` names, in the order retrievals take them, until none is left, and hands
// each to `each` as it is taken. An `each` that returns a bool stops the drain when it returns false, leaving
// the rest waiting. Returns every message taken.
template <typename Each>
std::vector<platform::MSG> drain_messages(const Waiting& which, Each each) {
    std::vector<platform::MSG> taken;
    platform::MSG msg{};
    while (platform::peek_message(&msg, which.window, which.first, which.last, platform::PM_REMOVE)) {
        taken.push_back(msg);
        if constexpr (std::is_same_v<decltype(each(msg)), bool>) {
            if (!each(msg)) break;
        } else {
            each(msg);
        }
    }
    return taken;
}

template <typename Each>
std::vector<platform::MSG> drain_messages(Each each) {
    return drain_messages(Waiting{}, each);
}

// Takes the messages and does nothing with them.
inline std::vector<platform::MSG> drain_messages(const Waiting& which = {}) {
    return drain_messages(which, [](const platform::MSG&) {});
}

inline void dispatch(const platform::MSG& msg) {
    platform::dispatch_message(&msg);
}

// What a frame loop does with a message: its character posted, then the message dispatched.
inline void translate_and_dispatch(const platform::MSG& msg) {
    platform::translate_message(&msg);
    platform::dispatch_message(&msg);
}

}  // namespace testqueue
