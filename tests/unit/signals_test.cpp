// Signals that ask the program to end, without a display: the close they become at the head of the queue,
// and when they end the process at once instead (a second signal, a box showing, nothing to close), or not
// at all (a signal the process was started to ignore).
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/dialog.h"
#include "platform/queue.h"
#include "platform/src/os_signals.h"
#include "platform/testing/testing.h"
#include "platform/window.h"
#include "tests/support/messages.h"
#include "tests/support/signal_cases.h"
#include "tests/support/window_classes.h"

using namespace platform;

namespace {

// Notes are told apart by wParam 1 to 3 when the tests check their order.
constexpr uint32_t WM_USER_NOTE = 0x401;

// Takes the next message for any window. An empty queue fails the test.
MSG take_next() {
    MSG msg{};
    EXPECT_TRUE(peek_message(&msg, 0, 0, 0, PM_REMOVE));
    return msg;
}

// Runs once for each signal number that signalcase::all() yields.
class SignalClose : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        watch_signals();
        ASSERT_TRUE(testclass::registered("SignalTest", testclass::plain_procedure));
        // Hidden windows: no display is needed.
        first_ = create_window_ex(0, "SignalTest", "", WS_POPUP, 0, 0, 100, 100, 0, 0, 0, nullptr);
        second_ = create_window_ex(0, "SignalTest", "", WS_POPUP, 0, 0, 100, 100, 0, 0, 0, nullptr);
        // A child of first_, so the test can check that a signal queues no close of its own for a
        // child window.
        child_ = create_window_ex(0, "SignalTest", "", WS_CHILD, 0, 0, 10, 10, first_, 0, 0, nullptr);
        ASSERT_NE(child_, 0u);
        testqueue::drain_messages();
    }
    void TearDown() override {
        platform::testing::forget_signal();
        destroy_window(first_);
        destroy_window(second_);
        testqueue::drain_messages();
    }
    HWND first_ = 0, second_ = 0, child_ = 0;
};

TEST_P(SignalClose, ClosesEveryTopLevelWindowAheadOfTheMessagesWaiting) {
    post_message(first_, WM_USER_NOTE, 1, 0);
    post_message(child_, WM_USER_NOTE, 2, 0);
    post_message(0, WM_USER_NOTE, 3, 0);
    // raise runs the handler before it returns, so the closes are already waiting when the queue
    // is read.
    raise(GetParam());

    // The closes come in creation order, first_ then second_, ahead of the three notes posted
    // before the signal.
    const MSG close_first = take_next();
    const MSG close_second = take_next();
    EXPECT_EQ(close_first.message, WM_CLOSE);
    EXPECT_EQ(close_first.hwnd, first_);
    EXPECT_EQ(close_second.message, WM_CLOSE);
    EXPECT_EQ(close_second.hwnd, second_);
    // What waited before follows as it was; the child is closed with its window, not on its own.
    for (WPARAM note = 1; note <= 3; ++note) {
        const MSG next = take_next();
        EXPECT_EQ(next.message, WM_USER_NOTE);
        EXPECT_EQ(next.wParam, note);
    }
    MSG none{};
    EXPECT_FALSE(peek_message(&none, 0, 0, 0, PM_REMOVE));
}

// The first peek leaves the message in place. The pending close must survive that look and still
// be taken exactly once.
TEST_P(SignalClose, IsTakenOnceAndThenClosesLikeTheCloseButton) {
    raise(GetParam());
    MSG msg{};
    ASSERT_TRUE(peek_message(&msg, 0, 0, 0, PM_NOREMOVE));
    ASSERT_TRUE(peek_message(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_CLOSE);
    EXPECT_EQ(msg.hwnd, first_);
    // Dispatching the close destroys first_ and, with it, its child.
    dispatch_message(&msg);
    EXPECT_FALSE(is_window(first_));
    EXPECT_FALSE(is_window(child_));
    // second_'s close still follows, and after it the queue is empty: the signal produces no
    // further closes.
    ASSERT_TRUE(peek_message(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_CLOSE);
    EXPECT_EQ(msg.hwnd, second_);
    EXPECT_FALSE(peek_message(&msg, 0, 0, 0, PM_REMOVE));
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalClose, signalcase::all(), signalcase::name);

class SignalEnd : public ::testing::TestWithParam<int> {
protected:
    // The threadsafe style re-runs the test binary for the child, so the child begins with no
    // signal recorded.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// The first signal is only recorded, so the text is printed. The second ends the process with
// status 128 + signal before std::exit(0) is reached; a signal numbered 2 would give status 130.
TEST_P(SignalEnd, ASecondSignalEndsTheProcessAtOnce) {
    const int signal = GetParam();
    EXPECT_EXIT(
        {
            watch_signals();
            raise(signal);
            std::fprintf(stderr, "first recorded\n");
            raise(signal);
            std::exit(0);
        },
        ::testing::ExitedWithCode(128 + signal), "first recorded");
}

// The child has no windows, so the retrieval that would turn the signal into closes ends the
// process instead.
TEST_P(SignalEnd, WithNoWindowToCloseTheNextRetrievalEndsTheProcess) {
    const int signal = GetParam();
    EXPECT_EXIT(
        {
            watch_signals();
            raise(signal);
            std::fprintf(stderr, "recorded\n");
            MSG msg{};
            peek_message(&msg, 0, 0, 0, PM_REMOVE);
            std::exit(0);
        },
        ::testing::ExitedWithCode(128 + signal), "recorded");
}

// The handler raises the signal while the box waits for its answer. The process ends before
// message_box returns, and "" accepts any output.
TEST_P(SignalEnd, WhileABoxWaitsForItsAnswerEndsTheProcess) {
    const int signal = GetParam();
    EXPECT_EXIT(
        {
            set_message_box_handler([signal](const std::string&, const std::string&, uint32_t) {
                raise(signal);
                return IDNO;
            });
            message_box(0, "Settare lo schermo intero?  ", "Video!", MB_YESNO | MB_ICONQUESTION);
            std::exit(0);
        },
        ::testing::ExitedWithCode(128 + signal), "");
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalEnd, signalcase::all(), signalcase::name);

// nohup starts a program with SIGHUP ignored, and a shell its background jobs with SIGINT ignored.
TEST(SignalIgnored, ASignalTheProcessWasStartedToIgnoreStaysIgnored) {
    // SIGHUP is ignored before watch_signals runs, so neither raise queues a close or ends the
    // process, and the child exits with 0.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::signal(SIGHUP, SIG_IGN);
            watch_signals();
            raise(SIGHUP);
            MSG msg{};
            peek_message(&msg, 0, 0, 0, PM_REMOVE);
            raise(SIGHUP);
            std::fprintf(stderr, "still running\n");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "still running");
}

}  // namespace
