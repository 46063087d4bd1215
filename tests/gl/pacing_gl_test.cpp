// Frames presented through swap_buffers on a display whose driver does not wait for the refresh (Xvfb):
// held to the display's rate, asleep rather than busy, and as fast as they come with CORVEL_PACING=off.
// Judged loosely and side by side: this is how the pace behaves, not how fast the machine is.
#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "platform/testing/testing.h"
#include "tests/support/gl/composite_window.h"

namespace {

struct Pace {
    double rate;       // frames a second
    double cpu_share;  // the process's processor time over the wall time
};

double cpu_seconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

class Pacing : public composite::CompositeTest {
protected:
    void TearDown() override {
        unsetenv("CORVEL_PACING");
        CompositeTest::TearDown();
    }

    // The rate the display gives for the window, or the one it is paced to where it gives none.
    double refresh_rate() const {
        SDL_Window* window = SDL_GetWindowFromID(platform::testing::native_window_id(top_));
        SDL_DisplayMode mode{};
        const int display = SDL_GetWindowDisplayIndex(window);
        const bool known = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0;
        return known ? mode.refresh_rate : 60.0;
    }

    Pace present_frames(int frames) const {
        const auto started = std::chrono::steady_clock::now();
        const double cpu_before = cpu_seconds();
        for (int frame = 0; frame < frames; ++frame) present(0x203040);
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - started;
        return Pace{frames / wall.count(), (cpu_seconds() - cpu_before) / wall.count()};
    }
};

TEST_F(Pacing, FramesComeAtTheDisplaysRateUnlessPacingIsOff) {
    unsetenv("CORVEL_PACING");
    present_frames(30);  // the swaps are seen to come back at once
    const Pace paced = present_frames(60);
    setenv("CORVEL_PACING", "off", 1);
    const Pace unpaced = present_frames(60);
    const double refresh = refresh_rate();
    EXPECT_LE(paced.rate, refresh * 1.1);
    EXPECT_GE(paced.rate, refresh * 0.5);
    EXPECT_GE(unpaced.rate, paced.rate * 2) << "paced " << paced.rate;
    // Waiting for the refresh sleeps: a paced program leaves the processor to others.
    EXPECT_LT(paced.cpu_share, 0.5);
}

}  // namespace
