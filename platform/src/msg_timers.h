// The tick count's side the tests reach: the clock, and with it the timers, moved ahead.
#pragma once

#include <cstdint>

namespace platform {

// get_tick_count and the timers run this many milliseconds ahead from now on.
void advance_tick_count(uint32_t milliseconds);

}  // namespace platform
