// The mouse over a real window with a shaped child: clicks reach the child only inside its window region,
// else the window below; a child holding the capture gets every click, in its own client coordinates,
// unless the move in front of the click has taken the capture away.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/queue.h"
#include "platform/region.h"
#include "platform/testing/testing.h"
#include "platform/window.h"
#include "tests/support/gl/sdl_events.h"
#include "tests/support/gl/settle.h"
#include "tests/support/rounded_region.h"
#include "tests/support/window_classes.h"

using namespace platform;

namespace {

// A child that lets go of the capture as soon as the pointer moves, as an image button does when the
// pointer leaves its shape.
LRESULT letting_go(HWND window, int32_t message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_MOUSEMOVE) release_capture();
    return def_window_proc(window, message, wparam, lparam);
}

class ChildInput : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(testclass::registered("ChildInput", testclass::plain_procedure));
        top_ = create_window_ex(0, "ChildInput", "input", WS_POPUP | WS_VISIBLE, 900, 700, 200, 150, 0, 0, 0, nullptr);
        ASSERT_NE(top_, 0u);
        // A 40 x 40 button at (50, 20) whose shape is a disc-like cross: corners cut 8 pixels deep.
        button_ = create_window_ex(0, "ChildInput", "", WS_CHILD | WS_VISIBLE, 50, 20, 40, 40, top_, 7, 0, nullptr);
        ASSERT_EQ(set_window_rgn(button_, testshape::rounded_region(), 0), 1);
        pump();
        id_ = platform::testing::native_window_id(top_);
        ASSERT_NE(id_, 0u);
    }
    void TearDown() override {
        release_capture();
        destroy_window(top_);
        pump();
    }

    static void pump() { testqueue::settle(); }

    // A left click at a point of the top-level client area; returns where its button-down message went.
    MSG click(int x, int y) const {
        sdl_events::click(id_, x, y);
        MSG found{};
        testqueue::drain_messages([&](const MSG& msg) {
            if (msg.message == WM_LBUTTONDOWN) found = msg;
        });
        EXPECT_EQ(found.message, WM_LBUTTONDOWN) << "no button-down for " << x << "," << y;
        return found;
    }

    HWND top_ = 0;
    HWND button_ = 0;
    uint32_t id_ = 0;
};

TEST_F(ChildInput, ClicksReachTheChildOnlyInsideItsShape) {
    struct Case {
        int x, y;
        bool on_button;
    };
    const Case cases[] = {{51, 21, false}, {88, 58, false}, {58, 20, true}, {70, 40, true}, {50, 30, true}};
    for (const Case& c : cases) {
        const MSG down = click(c.x, c.y);
        EXPECT_EQ(down.hwnd, c.on_button ? button_ : top_) << c.x << "," << c.y;
        const int local_x = c.on_button ? c.x - 50 : c.x;
        const int local_y = c.on_button ? c.y - 20 : c.y;
        EXPECT_EQ(down.lParam, MAKELPARAM(local_x, local_y)) << c.x << "," << c.y;
    }
}

TEST_F(ChildInput, AChildHoldingTheCaptureGetsClicksOutsideItself) {
    set_capture(button_);
    for (const POINT& at : {POINT{51, 21}, POINT{5, 6}, POINT{150, 100}}) {
        const MSG down = click(at.X, at.Y);
        EXPECT_EQ(down.hwnd, button_);
        EXPECT_EQ(GET_X_LPARAM(down.lParam), at.X - 50);
        EXPECT_EQ(GET_Y_LPARAM(down.lParam), at.Y - 20);
    }
    release_capture();
    EXPECT_EQ(click(5, 6).hwnd, top_);
}

// A move and a press in the same instant arrive together; the press goes to the window under the pointer
// once the move has been handled, and the move has taken the capture away.
TEST_F(ChildInput, APressMadeWithAMoveGoesWhereTheMoveLeftThePointer) {
    ASSERT_TRUE(testclass::registered("LettingGo", letting_go));
    const HWND holder =
        create_window_ex(0, "LettingGo", "", WS_CHILD | WS_VISIBLE, 120, 20, 40, 40, top_, 8, 0, nullptr);
    ASSERT_NE(holder, 0u);
    struct Case {
        POINT at;
        HWND pressed;
    };
    // The button's cut-away corner belongs to the window below it; its shape to the button.
    const Case cases[] = {{{51, 21}, top_}, {{70, 40}, button_}};
    for (const Case& c : cases) {
        set_capture(holder);
        sdl_events::motion(id_, c.at.X, c.at.Y);
        sdl_events::button(id_, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, c.at.X, c.at.Y);
        // Taking the capture may bring motion at the display's real pointer too; what counts is the move
        // the holder heard of before the press.
        bool holder_moved = false;
        MSG down{};
        testqueue::drain_messages([&](const MSG& msg) {
            holder_moved = holder_moved || (msg.message == WM_MOUSEMOVE && msg.hwnd == holder);
            if (msg.message == WM_LBUTTONDOWN) down = msg;
            dispatch_message(&msg);
            return !down.message;
        });
        EXPECT_TRUE(holder_moved) << c.at.X << "," << c.at.Y;
        ASSERT_EQ(down.message, WM_LBUTTONDOWN) << c.at.X << "," << c.at.Y;
        EXPECT_EQ(down.hwnd, c.pressed) << c.at.X << "," << c.at.Y;
        sdl_events::button(id_, SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, c.at.X, c.at.Y);
        release_capture();
        pump();
    }
}

}  // namespace
