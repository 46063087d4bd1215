// The queue's clock: timers whose WM_TIMER comes when one is due and nothing before it waits.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace platform {

// The WM_TIMER of the first due timer that passes a retrieval's filter; taking it (`remove`) makes the
// timer due again a period from now.
bool take_timer(MSG* msg, HWND filter, uint32_t first, uint32_t last, bool remove);
// How long a wait for messages may sleep before a timer falls due: at most 50 milliseconds.
uint32_t until_next_timer();
// Drops a destroyed window's timers.
void forget_timers(HWND window);

// get_tick_count and the timers run this many milliseconds ahead from now on (for the test hooks).
void advance_tick_count(uint32_t milliseconds);

}  // namespace platform
