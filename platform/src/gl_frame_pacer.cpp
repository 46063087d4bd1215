// Telling a driver that ignores the swap interval from one that keeps it, and pacing frames where it does not.
#include "platform/src/gl_frame_pacer.h"

#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

// A swap that returns within this share of a refresh period after the one before cannot have waited for
// the display. Drivers queue a frame or two ahead before they make a swap wait, and a frame that comes
// late under adaptive sync is followed by a quick one; a run this long of quick swaps is neither.
constexpr double kQuickShare = 0.8;
constexpr int kQuickRun = 8;

}  // namespace

FramePacer::Clock::duration FramePacer::after_swap(Clock::time_point now, Clock::duration period) {
    if (!pacing_) {
        const bool quick = swapped_ && now - previous_ < period * kQuickShare;
        quick_in_a_row_ = quick ? quick_in_a_row_ + 1 : 0;
        swapped_ = true;
        previous_ = now;
        if (quick_in_a_row_ < kQuickRun) return Clock::duration::zero();
        pacing_ = true;
        due_ = now;
    }
    // A frame whose refresh has passed is shown at once and the refreshes start again from it, so a slow
    // frame never leaves a debt that later frames would pay off by coming quickly.
    if (now >= due_) {
        due_ = now + period;
        return Clock::duration::zero();
    }
    const Clock::duration wait = due_ - now;
    due_ += period;
    return wait;
}

bool pacing_wanted() {
    const char* setting = std::getenv("CORVEL_PACING");
    return !setting || std::strcmp(setting, "off") != 0;
}

}  // namespace platform
