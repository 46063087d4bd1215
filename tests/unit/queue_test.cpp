// The message queue without a display: order, filters, peek without removing, quit, send, timers on
// the test clock, characters from key-downs, what a destroyed window leaves behind, and input that
// cannot pile up (motion made on demand, auto-repeat folded into the waiting key-down).
#include "platform/queue.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/src/msg_input.h"
#include "platform/testing/testing.h"
#include "platform/window.h"
#include "tests/support/messages.h"
#include "tests/support/window_classes.h"

using namespace platform;

namespace {

// Message 0x400, whose handler answers twice its wparam, so the results of sending and dispatching
// can be checked.
constexpr uint32_t WM_USER_ANSWER = 0x400;

// Every message the procedure handled, in order, apart from creation and destruction.
std::vector<MSG> received;

LRESULT recording_procedure(HWND window, int32_t message, WPARAM wparam, LPARAM lparam) {
    // WM_CREATE and WM_DESTROY are left out, so making and destroying windows does not disturb
    // what the tests count.
    if (message == WM_CREATE || message == WM_DESTROY) return 0;
    received.push_back(MSG{window, static_cast<uint32_t>(message), wparam, lparam, 0, {0, 0}});
    return message == WM_USER_ANSWER ? wparam * 2 : 0;
}

class Queue : public ::testing::Test {
protected:
    // Two windows; whatever creation queued is drained and the record cleared, so each test starts
    // with an empty queue.
    void SetUp() override {
        ASSERT_TRUE(testclass::registered("QueueTest", recording_procedure));
        window_ = create_window_ex(0, "QueueTest", "", WS_POPUP, 0, 0, 100, 100, 0, 0, 0, nullptr);
        other_ = create_window_ex(0, "QueueTest", "", WS_POPUP, 0, 0, 100, 100, 0, 0, 0, nullptr);
        ASSERT_NE(window_, 0u);
        testqueue::drain_messages();
        received.clear();
    }
    void TearDown() override {
        destroy_window(window_);
        destroy_window(other_);
        // Drained after the windows go, so nothing carries into the next test.
        testqueue::drain_messages();
    }
    HWND window_ = 0;
    HWND other_ = 0;
};

// Key lparam layout: low 16 bits repeat count, bit 30 previous state, bit 31 transition.
constexpr uint32_t kFirstPress = 1u;            // repeat count 1, key was up
constexpr uint32_t kRepeat = 1u | (1u << 30);   // repeat count 1, key was down
constexpr uint32_t kRelease = 1u | (3u << 30);  // key was down, is going up
constexpr uint32_t kCountBits = 0xFFFFu;

uint32_t repeat_count(const MSG& msg) {
    return static_cast<uint32_t>(msg.lParam) & kCountBits;
}

TEST_F(Queue, PeekLeavesTheMessageAndGetTakesItInOrder) {
    MSG msg{};
    EXPECT_FALSE(peek_message(&msg, 0, 0, 0, PM_NOREMOVE));
    post_message(window_, WM_USER_ANSWER, 1, 10);
    post_message(window_, WM_USER_ANSWER, 2, 20);
    // A second PM_NOREMOVE peek still sees the first message, wparam 1.
    ASSERT_TRUE(peek_message(&msg, 0, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.wParam, 1);
    ASSERT_TRUE(peek_message(&msg, 0, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.wParam, 1);
    EXPECT_EQ(get_message(&msg, 0, 0, 0), 1);
    EXPECT_EQ(msg.hwnd, window_);
    EXPECT_EQ(msg.lParam, 10);
    // dispatch_message answers the procedure's result, 1 * 2 = 2.
    EXPECT_EQ(dispatch_message(&msg), 2);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].wParam, 1);
    EXPECT_EQ(get_message(&msg, 0, 0, 0), 1);
    EXPECT_EQ(msg.wParam, 2);
    EXPECT_FALSE(peek_message(&msg, 0, 0, 0, PM_REMOVE));
}

TEST_F(Queue, FiltersByWindowAndRange) {
    post_message(window_, WM_USER_ANSWER, 1, 0);
    post_message(other_, WM_USER_ANSWER + 1, 2, 0);
    MSG msg{};
    // The window filter takes other_'s message though it was posted second; the range 0x401 to
    // 0x405 then matches nothing left, and 0x400 to 0x400 matches window_'s.
    ASSERT_TRUE(peek_message(&msg, other_, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 2);
    EXPECT_FALSE(peek_message(&msg, 0, WM_USER_ANSWER + 1, WM_USER_ANSWER + 5, PM_REMOVE));
    ASSERT_TRUE(peek_message(&msg, 0, WM_USER_ANSWER, WM_USER_ANSWER, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 1);
}

TEST_F(Queue, QuitComesAfterQueuedMessagesAndReachesNoWindow) {
    // Quit is posted first but comes after the ordinary message, and get_message answers 0 for it.
    post_quit_message(3);
    post_message(window_, WM_USER_ANSWER, 1, 0);
    MSG msg{};
    EXPECT_EQ(get_message(&msg, 0, 0, 0), 1);
    EXPECT_EQ(get_message(&msg, 0, 0, 0), 0);
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 3);
    // Dispatching WM_QUIT calls no procedure and answers 0.
    EXPECT_EQ(dispatch_message(&msg), 0);
    EXPECT_TRUE(received.empty());
    EXPECT_FALSE(peek_message(&msg, 0, 0, 0, PM_REMOVE));
}

TEST_F(Queue, SendIsSynchronousAndStaleHandlesFailHarmlessly) {
    // Sending calls the procedure at once and returns its answer, 21 * 2 = 42, with nothing
    // queued.
    EXPECT_EQ(send_message(window_, WM_USER_ANSWER, 21, 0), 42);
    ASSERT_EQ(received.size(), 1u);
    const HWND gone = other_;
    // With the handle of a destroyed window, send, post and set_timer all answer 0 and no
    // procedure is called.
    destroy_window(gone);
    EXPECT_EQ(send_message(gone, WM_USER_ANSWER, 1, 0), 0);
    EXPECT_EQ(post_message(gone, WM_USER_ANSWER, 1, 0), 0);
    EXPECT_EQ(set_timer(gone, 1, 100, nullptr), 0u);
    EXPECT_EQ(received.size(), 1u);
}

TEST_F(Queue, DestroyedWindowsLeaveNoMessagesOrTimers) {
    // Destroying the window drops its posted message and its timer, so even after the period has
    // passed nothing waits.
    post_message(other_, WM_USER_ANSWER, 1, 0);
    set_timer(other_, 4, 100, nullptr);
    destroy_window(other_);
    platform::testing::advance_clock(1000);
    MSG msg{};
    EXPECT_FALSE(peek_message(&msg, 0, 0, 0, PM_REMOVE));
}

TEST_F(Queue, TimersTickWhenDueAndOnlyWhenNothingElseWaits) {
    // set_timer answers the timer's id; time moves only with the test clock, so no tick is due
    // yet.
    ASSERT_EQ(set_timer(window_, 1, 5000, nullptr), 1u);
    MSG msg{};
    EXPECT_FALSE(peek_message(&msg, 0, 0, 0, PM_NOREMOVE));
    platform::testing::advance_clock(5000);
    // Once the tick is due, a posted message still comes first: the timer is reported only when
    // nothing else waits.
    post_message(window_, WM_USER_ANSWER, 9, 0);
    ASSERT_TRUE(peek_message(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER_ANSWER);
    ASSERT_TRUE(peek_message(&msg, 0, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_TIMER);
    EXPECT_EQ(get_message(&msg, 0, 0, 0), 1);
    EXPECT_EQ(msg.message, WM_TIMER);
    EXPECT_EQ(msg.hwnd, window_);
    EXPECT_EQ(msg.wParam, 1);
    // Taking the tick starts a new period.
    EXPECT_FALSE(peek_message(&msg, 0, 0, 0, PM_NOREMOVE));  // next tick in another period
    platform::testing::advance_clock(5000);
    EXPECT_TRUE(peek_message(&msg, 0, WM_TIMER, WM_TIMER, PM_REMOVE));
    // kill_timer answers 1 the first time and 0 once the id is gone; after that no tick comes.
    EXPECT_EQ(kill_timer(window_, 1), 1);
    EXPECT_EQ(kill_timer(window_, 1), 0);
    platform::testing::advance_clock(5000);
    EXPECT_FALSE(peek_message(&msg, 0, 0, 0, PM_NOREMOVE));
}

TEST_F(Queue, TranslatePostsCharactersOfControlKeys) {
    // For Return translation posts WM_CHAR 13 and answers nonzero; for VK_LEFT it posts nothing;
    // for a non-key message it answers 0.
    post_message(window_, WM_KEYDOWN, VK_RETURN, 1);
    MSG msg{};
    get_message(&msg, 0, 0, 0);
    EXPECT_NE(translate_message(&msg), 0);
    ASSERT_TRUE(peek_message(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_CHAR);
    EXPECT_EQ(msg.wParam, 13);
    post_message(window_, WM_KEYDOWN, VK_LEFT, 1);
    get_message(&msg, 0, 0, 0);
    translate_message(&msg);
    EXPECT_FALSE(peek_message(&msg, 0, 0, 0, PM_REMOVE));
    MSG other{};
    other.message = WM_USER_ANSWER;
    EXPECT_EQ(translate_message(&other), 0);
}

// 10000 motion marks with a tap at i = 0, 250, ..., 9750, that is 40 taps; motion is never queued
// per mark.
TEST_F(Queue, MotionAmongKeyTapsEmptiesInRetrievalsBoundedByTheKeys) {
    constexpr int kMoves = 10000;
    constexpr int kTapEvery = 250;
    int taps = 0;
    for (int i = 0; i < kMoves; ++i) {
        mark_mouse_motion(window_, POINT{i % 100, i / 100}, 0);
        if (i % kTapEvery == 0) {
            queue_key(window_, WM_KEYDOWN, 'Q', kFirstPress, 0, false);
            queue_key(window_, WM_KEYUP, 'Q', kRelease, 0, false);
            ++taps;
        }
    }
    const std::vector<MSG> taken = testqueue::drain_messages();
    // 40 taps make 80 key messages, so at most one motion message survives: key messages keep no
    // motion made before them.
    EXPECT_LE(taken.size(), static_cast<size_t>(2 * taps + 1));
    ASSERT_FALSE(taken.empty());
    EXPECT_EQ(taken.back().message, WM_MOUSEMOVE);
    EXPECT_EQ(taken.back().hwnd, window_);
    // The last mark, i = 9999, is at (9999 % 100, 9999 / 100) = (99, 99).
    EXPECT_EQ(taken.back().lParam, MAKELPARAM((kMoves - 1) % 100, (kMoves - 1) / 100));  // the latest wins
    int keys = 0;
    for (const MSG& msg : taken) keys += msg.message == WM_KEYDOWN ? 1 : 0;
    EXPECT_EQ(keys, taps);
}

// Drained order: the posted message, the key, quit, the timer, and the motion last although it was
// marked first.
TEST_F(Queue, MotionIsMadeOnlyWhenNothingElseWaits) {
    ASSERT_EQ(set_timer(window_, 7, 1000, nullptr), 7u);
    mark_mouse_motion(window_, POINT{3, 4}, 0);
    queue_key(window_, WM_KEYDOWN, 'A', kFirstPress, 0, false);
    post_message(window_, WM_USER_ANSWER, 1, 0);
    post_quit_message(0);
    platform::testing::advance_clock(1000);
    std::vector<uint32_t> order;
    for (const MSG& msg : testqueue::drain_messages()) order.push_back(msg.message);
    const std::vector<uint32_t> expected{WM_USER_ANSWER, WM_KEYDOWN, WM_QUIT, WM_TIMER, WM_MOUSEMOVE};
    EXPECT_EQ(order, expected);
    kill_timer(window_, 7);
}

TEST_F(Queue, MotionIsPeekedWithoutBeingTakenAndHitTestedWhenMade) {
    // A second window at screen (50, 20); the motion is marked for window_ at (60, 30).
    const HWND offset = create_window_ex(0, "QueueTest", "", WS_POPUP, 50, 20, 100, 100, 0, 0, 0, nullptr);
    mark_mouse_motion(window_, POINT{60, 30}, MK_SHIFT);
    MSG msg{};
    ASSERT_TRUE(peek_message(&msg, 0, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_NOREMOVE));
    EXPECT_EQ(msg.hwnd, window_);
    EXPECT_EQ(msg.lParam, MAKELPARAM(60, 30));
    EXPECT_EQ(msg.wParam, MK_SHIFT);
    EXPECT_EQ(msg.pt.X, 60);
    // Taking the motion hit-tests again, so the captured window gets it in its own coordinates:
    // (60 - 50, 30 - 20) = (10, 10).
    set_capture(offset);  // captured after the motion, before it is taken: the capture gets it
    ASSERT_TRUE(peek_message(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, offset);
    EXPECT_EQ(msg.lParam, MAKELPARAM(10, 10));
    EXPECT_FALSE(peek_message(&msg, 0, 0, 0, PM_REMOVE));
    release_capture();
    // Motion marked for a window destroyed before it is taken yields no message.
    mark_mouse_motion(offset, POINT{1, 1}, 0);
    destroy_window(offset);
    EXPECT_FALSE(peek_message(&msg, 0, 0, 0, PM_REMOVE));
}

TEST_F(Queue, ButtonsKeepTheMotionBeforeThemAndKeysDoNot) {
    // A button keeps the motion before it, (5, 5) with no buttons, ahead of the press; the 40 drag
    // marks collapse to their last, (45, 35) with MK_LBUTTON, just before the release; the key-up
    // is delivered ahead of that motion.
    mark_mouse_motion(window_, POINT{5, 5}, 0);
    queue_key(window_, WM_KEYDOWN, 'A', kFirstPress, 0, false);
    queue_mouse_button(window_, WM_LBUTTONDOWN, POINT{5, 5}, MK_LBUTTON);
    for (int x = 6; x <= 45; ++x) mark_mouse_motion(window_, POINT{x, 35}, MK_LBUTTON);
    queue_key(window_, WM_KEYUP, 'A', kRelease, 0, false);
    queue_mouse_button(window_, WM_LBUTTONUP, POINT{45, 35}, 0);
    const std::vector<MSG> taken = testqueue::drain_messages();
    const std::vector<uint32_t> expected{WM_KEYDOWN, WM_MOUSEMOVE, WM_LBUTTONDOWN,
                                         WM_KEYUP,   WM_MOUSEMOVE, WM_LBUTTONUP};
    ASSERT_EQ(taken.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(taken[i].message, expected[i]) << i;
    EXPECT_EQ(taken[1].lParam, MAKELPARAM(5, 5));
    EXPECT_EQ(taken[1].wParam, 0);
    EXPECT_EQ(taken[4].lParam, MAKELPARAM(45, 35));  // the drag's last position, with the button held
    EXPECT_EQ(taken[4].wParam, MK_LBUTTON);
    EXPECT_EQ(taken[5].wParam, 0);
}

// One folding scenario: the key events queued for 'Z' and the repeat counts expected from the
// messages left waiting.
struct FoldCase {
    const char* name;
    std::vector<std::pair<int32_t, uint32_t>> keys;  // message and LPARAM of each key event, all of 'Z'
    std::vector<uint32_t> counts;                    // repeat count of each key message that waits
};

TEST_F(Queue, AutoRepeatFoldsIntoTheWaitingKeyDown) {
    // Held: three downs fold into one with count 3; a key-up between stops folding, leaving three
    // messages; a system key-down does not take a plain repeat.
    const FoldCase cases[] = {
        {"held", {{WM_KEYDOWN, kFirstPress}, {WM_KEYDOWN, kRepeat}, {WM_KEYDOWN, kRepeat}}, {3}},
        {"released in between", {{WM_KEYDOWN, kFirstPress}, {WM_KEYUP, kRelease}, {WM_KEYDOWN, kRepeat}}, {1, 1, 1}},
        {"system key apart", {{WM_SYSKEYDOWN, kFirstPress}, {WM_KEYDOWN, kRepeat}}, {1, 1}},
    };
    for (const FoldCase& c : cases) {
        for (const auto& [message, lparam] : c.keys) {
            // The last argument marks the event as auto-repeat: a down with bit 30 set.
            queue_key(window_, message, 'Z', lparam, 0, (lparam & (1u << 30)) && message != WM_KEYUP);
        }
        const std::vector<MSG> taken = testqueue::drain_messages();
        ASSERT_EQ(taken.size(), c.counts.size()) << c.name;
        for (size_t i = 0; i < taken.size(); ++i) EXPECT_EQ(repeat_count(taken[i]), c.counts[i]) << c.name << i;
    }
    // The first press keeps its previous-state bit; a repeat after it was taken waits as a repeat.
    queue_key(window_, WM_KEYDOWN, 'Z', kFirstPress, 0, false);
    queue_key(window_, WM_KEYDOWN, 'Y', kFirstPress, 0, false);
    queue_key(window_, WM_KEYDOWN, 'Z', kRepeat, 0, true);  // another key between: still folded
    MSG msg{};
    ASSERT_TRUE(peek_message(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.lParam, static_cast<LPARAM>(2u));
    // Once Z's press has been taken, two repeats make a new waiting key-down: count 2 with bit 30
    // set, 2 | (1 << 30).
    queue_key(window_, WM_KEYDOWN, 'Z', kRepeat, 0, true);
    queue_key(window_, WM_KEYDOWN, 'Z', kRepeat, 0, true);
    const std::vector<MSG> rest = testqueue::drain_messages();
    ASSERT_EQ(rest.size(), 2u);
    EXPECT_EQ(rest[0].wParam, 'Y');
    EXPECT_EQ(rest[1].lParam, static_cast<LPARAM>(2u | (1u << 30)));
}

TEST_F(Queue, RepeatCountStopsAtItsLargestValue) {
    queue_key(window_, WM_KEYDOWN, 'Z', kFirstPress, 0, false);
    // 1 + 70000 presses exceed the 16-bit count of 65535, so the count stops at 0xFFFF.
    for (int i = 0; i < 70000; ++i) queue_key(window_, WM_KEYDOWN, 'Z', kRepeat, 0, true);
    const std::vector<MSG> taken = testqueue::drain_messages();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(repeat_count(taken[0]), kCountBits);
    EXPECT_EQ(static_cast<uint32_t>(taken[0].lParam) >> 16, 0u);  // the count does not spill over
}

TEST_F(Queue, FoldedRepeatsKeepTheirCharacterAndItsCount) {
    // A character attached after the repeat of A, while B's press is the latest queued, still goes
    // to A; translation gives 'a' with count 2 and 'b' with count 1.
    queue_key(window_, WM_KEYDOWN, 'A', kFirstPress, 0, false);
    attach_key_character(window_, 'a');
    queue_key(window_, WM_KEYDOWN, 'B', kFirstPress, 0, false);
    attach_key_character(window_, 'b');
    queue_key(window_, WM_KEYDOWN, 'A', kRepeat, 0, true);
    attach_key_character(window_, 'a');  // the repeat's text belongs to A, not to the later B
    std::vector<MSG> characters;
    testqueue::drain_messages([&](const MSG& msg) {
        translate_message(&msg);
        if (msg.message == WM_CHAR) characters.push_back(msg);
    });
    ASSERT_EQ(characters.size(), 2u);
    EXPECT_EQ(characters[0].wParam, 'a');
    EXPECT_EQ(repeat_count(characters[0]), 2u);
    EXPECT_EQ(characters[1].wParam, 'b');
    EXPECT_EQ(repeat_count(characters[1]), 1u);
}

}  // namespace
