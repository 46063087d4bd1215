// The GL window's status bar on the screen: created by CREATEOGLWINDOW with parts (100, 200, -1), it
// paints through the frame loop's messages and shows over the bottom of every presented frame.
#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "corvel/state.h"
#include "corvel/window.h"
#include "corvel/wndproc.h"
#include "platform/dialog.h"
#include "platform/gl_context.h"
#include "platform/queue.h"
#include "platform/sys.h"
#include "platform/window.h"
#include "tests/support/gl/framework_window.h"
#include "tests/support/gl/presented.h"

using namespace corvel;
using namespace platform;

namespace {

constexpr int32_t kWidth = 400;
constexpr int32_t kHeight = 300;
constexpr int32_t kBar = 22;  // the bar's height

uint32_t face_colour() {
    uint32_t colour = 0;
    brush_colour(get_sys_color_brush(COLOR_BTNFACE), &colour, nullptr);
    return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

class StatusBarGl : public gltest::FrameworkWindowTest {
protected:
    void SetUp() override {
        FrameworkWindowTest::SetUp();
        SHOWSTATUSBAR = true;
        STATUSITEM[1] = 100;
        STATUSITEM[2] = 200;
        STATUSITEM[3] = -1;
        MAXSTATUSITEM = 3;
    }
    void TearDown() override {
        FrameworkWindowTest::TearDown();
        SHOWSTATUSBAR = false;
        MAXSTATUSITEM = 0;
        HSTATUS = 0;
    }

    // One pass of the demo's loop with a black frame; returns the bottom rows of the presented frame
    // (0x00RRGGBB, top row first), read from the back buffer that llvmpipe copies to the window.
    static std::vector<uint32_t> frame() {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        SETGLMSG();
        EXPECT_EQ(swap_buffers(DCWINDOW), 1);
        return gltest::presented_rows(kWidth, kBar);
    }
};

TEST_F(StatusBarGl, TheBarShowsItsTextAndThreePartsOverTheFrame) {
    ASSERT_TRUE(CREATEOGLWINDOW("Esplosione 3D - Z gerera esplosione", kWidth, kHeight, 32, false));
    ASSERT_NE(HSTATUS, 0u);
    auto at = [](const std::vector<uint32_t>& rows, int32_t x, int32_t y) {
        return rows[static_cast<size_t>(y) * kWidth + x];
    };
    std::vector<uint32_t> rows = frame();
    for (int pass = 0; pass < 200 && at(rows, 150, 0) != face_colour(); ++pass) rows = frame();
    ASSERT_EQ(at(rows, 150, 0), face_colour()) << "the bar never showed";
    const int32_t middle = 12;
    const uint32_t shadow = at(rows, 0, middle);
    const uint32_t highlight = at(rows, 99, middle);
    EXPECT_LT(shadow & 0xFF, face_colour() & 0xFF);
    EXPECT_GT(highlight & 0xFF, face_colour() & 0xFF);
    for (int32_t left : {102, 202}) EXPECT_EQ(at(rows, left, middle), shadow) << left;
    for (int32_t right : {199, kWidth - 1}) EXPECT_EQ(at(rows, right, middle), highlight) << right;
    EXPECT_EQ(at(rows, 100, middle), face_colour());
    int text = 0;
    for (int32_t y = 0; y < kBar; ++y) {
        for (int32_t x = 0; x < kWidth; ++x) {
            if ((at(rows, x, y) & 0xFF) < 0x70) {
                EXPECT_LT(x, 99) << "text outside the first part at " << x << "," << y;
                ++text;
            }
        }
    }
    EXPECT_GT(text, 40);  // "Percorso file"

    // Above the bar the frame is the host's.
    uint32_t above = 0xFFFFFFFF;
    glReadPixels(150, kBar, 1, 1, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &above);
    EXPECT_EQ(above & 0xFFFFFF, 0u);
}

}  // namespace
