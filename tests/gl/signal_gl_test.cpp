// A signal during a run, with the framework's window made for real under X: the window closes at the next
// frame's one message, however much waits before it, and that frame is still drawn and presented harmlessly.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <csignal>

#include "corvel/state.h"
#include "corvel/window.h"
#include "corvel/wndproc.h"
#include "platform/gl_context.h"
#include "platform/queue.h"
#include "platform/testing/testing.h"
#include "platform/window.h"
#include "tests/support/gl/framework_window.h"
#include "tests/support/signal_cases.h"

using namespace corvel;
using namespace platform;

namespace {

class SignalFrame : public gltest::FrameworkWindowTest, public ::testing::WithParamInterface<int> {
protected:
    void TearDown() override {
        platform::testing::forget_signal();
        FrameworkWindowTest::TearDown();
    }
};

TEST_P(SignalFrame, ClosesTheWindowAtTheNextFramesMessage) {
    ASSERT_TRUE(CREATEOGLWINDOW("Esplosione 3D - Z gerera esplosione", 800, 600, 32, false));
    // Messages that wait already, taken one per frame: the close must not queue behind them.
    for (WPARAM key = 'A'; key <= 'E'; ++key) post_message(HWINDOW, WM_KEYDOWN, key, 0);
    raise(GetParam());
    EXPECT_TRUE(ACTIVE);  // nothing happens in the handler itself

    glClear(GL_COLOR_BUFFER_BIT);
    SETGLMSG();
    EXPECT_FALSE(ACTIVE);
    EXPECT_FALSE(is_window(HWINDOW));
    EXPECT_EQ(SETKEY['A'], 0);
    // The rest of that frame: drawing and presenting on the closed window are harmless.
    glBegin(GL_TRIANGLES);
    glVertex2f(0, 0);
    glVertex2f(1, 0);
    glVertex2f(0, 1);
    glEnd();
    EXPECT_EQ(swap_buffers(DCWINDOW), 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalFrame, signalcase::all(), signalcase::name);

}  // namespace
