// A real window's first moments: the X server answers mapping, focus and exposure a little later, and those
// answers become messages that a test takes before it looks at anything.
#pragma once

#include <chrono>
#include <thread>

#include "tests/support/messages.h"

namespace testqueue {

// Over three short pauses, takes every message the X server's answers caused and hands each to `each`, by
// default as a frame loop would.
template <typename Each>
void settle(Each each) {
    for (int round = 0; round < 3; ++round) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        drain_messages(each);
    }
}

inline void settle() {
    settle(translate_and_dispatch);
}

}  // namespace testqueue
