// The frame-rate title turned on in the middle of a run: presented frames are counted per period even
// while the title is off, so the first title shows the rate of the period just ended.
#include <gtest/gtest.h>

#include <string>

#include "corvel/state.h"
#include "corvel/window.h"
#include "corvel/wndproc.h"
#include "platform/dialog.h"
#include "platform/gl_context.h"
#include "platform/queue.h"
#include "platform/testing/testing.h"
#include "platform/window.h"

using namespace corvel;
using namespace platform;

namespace {

constexpr const char* kTitle = "rate";

std::string title_of(HWND window) {
    char text[128];
    get_window_text(window, text, sizeof text);
    return text;
}

// Frames as the host draws them: pump one message, present.
void run_frames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        SETGLMSG();
        swap_buffers(DCWINDOW);
    }
}

// Runs frames until the frame-rate tick has been handled (the count restarts then), at most `limit`.
int frames_until_tick(int limit) {
    int frames = 0;
    while (frames < limit) {
        const int32_t before = FPSCOUNT;
        run_frames(1);
        ++frames;
        if (FPSCOUNT < before) break;
    }
    return frames;
}

TEST(FrameRate, TitleTurnedOnMidRunShowsTheLastPeriodsRate) {
    set_message_box_handler([](const std::string& text, const std::string& caption, uint32_t) {
        ADD_FAILURE() << "unexpected box " << caption << ": " << text;
        return IDOK;
    });
    VIEWFPS = false;
    FORCEFPS = 1;
    OGLWINDOWSETTING(ARROW, "", GENERIC, "");
    ASSERT_TRUE(CREATEOGLWINDOW(kTitle, 200, 150, 32, false));
    run_frames(20);  // creation's own messages
    run_frames(1000);
    platform::testing::advance_clock(FPS_INTERVAL);
    const int frames = frames_until_tick(100);
    ASSERT_LT(frames, 100) << "the frame count never restarted at a tick";
    EXPECT_LE(FPSCOUNT, 1);  // restarted by the tick, though the title is off
    EXPECT_EQ(title_of(HWINDOW), kTitle);

    run_frames(250);
    VIEWFPS = true;
    platform::testing::advance_clock(FPS_INTERVAL);
    frames_until_tick(100);
    // 250 frames and the few until the tick was taken, over five seconds: 50 or 51, never the whole run.
    const std::string title = title_of(HWINDOW);
    EXPECT_TRUE(title == std::string(kTitle) + " - FPS [50]" || title == std::string(kTitle) + " - FPS [51]") << title;
    DELETEOGLWINDOW();
}

}  // namespace
