// Presented frames held to the display's refresh where the driver lets swaps return at once, as vertical
// sync would hold them: told from how quickly swaps come back, and then paced to a phase-locked deadline.
#pragma once

#include <chrono>

namespace platform {

// False when CORVEL_PACING=off asks for frames as fast as they come, for benchmarks and for tests that need them so.
bool pacing_wanted();

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // Called as each swap returns, with the display's refresh period: how long the frame is to wait
    // before it counts as presented. Zero while swaps come back no quicker than a display refreshes, and
    // for a frame that comes late; otherwise until the refresh after the previous frame's.
    Clock::duration after_swap(Clock::time_point now, Clock::duration period);

private:
    bool pacing_ = false;
    int quick_in_a_row_ = 0;
    bool swapped_ = false;          // whether `previous_` holds a swap's return yet
    Clock::time_point previous_{};  // the previous swap's return
    Clock::time_point due_{};       // the refresh the next frame is presented at
};

}  // namespace platform
