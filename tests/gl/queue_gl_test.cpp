// SDL events of a real window becoming messages: keys by virtual-key code with folded auto-repeat and
// system keys, characters, motion made on demand, drags, capture outside the window, child windows,
// paint, close.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/cursor.h"
#include "platform/queue.h"
#include "platform/testing/testing.h"
#include "platform/window.h"
#include "tests/support/gl/sdl_events.h"
#include "tests/support/gl/settle.h"
#include "tests/support/window_classes.h"

using namespace platform;

namespace {

LRESULT quiet_procedure(HWND window, int32_t message, WPARAM wparam, LPARAM lparam) {
    return def_window_proc(window, message, wparam, lparam);
}

class QueueGl : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(testclass::registered("QueueGl", quiet_procedure));
        // Away from where other tests put the pointer, so no stray motion reaches it.
        window_ = create_window_ex(0, "QueueGl", "queue", WS_POPUP | WS_VISIBLE, 1000, 800, 200, 150, 0, 0, 0, nullptr);
        ASSERT_NE(window_, 0u);
        settle();
        id_ = platform::testing::native_window_id(window_);
        ASSERT_NE(id_, 0u);
    }
    void TearDown() override {
        release_capture();
        destroy_window(window_);
        settle();
    }

    // Lets the X server's answers to mapping arrive and takes every message they caused.
    static void settle() { testqueue::settle(); }
    // Every waiting message of the kinds asked for, in order; the others are handled (paint validates).
    static std::vector<MSG> take(std::initializer_list<uint32_t> kinds) {
        std::vector<MSG> found;
        testqueue::drain_messages([&](const MSG& msg) {
            const bool wanted = std::find(kinds.begin(), kinds.end(), msg.message) != kinds.end();
            if (wanted) {
                found.push_back(msg);
            } else {
                dispatch_message(&msg);
            }
        });
        return found;
    }

    // A windowless key is one SDL reports while it has not yet applied a focus change.
    void key(uint32_t type, SDL_Keycode sym, uint16_t mod = KMOD_NONE, uint8_t repeat = 0,
             bool windowless = false) const {
        sdl_events::key(windowless ? 0 : id_, type, sym, mod, repeat);
    }
    void text(const char* characters) const { sdl_events::text(id_, characters); }
    void motion(int x, int y, uint32_t state = 0) const { sdl_events::motion(id_, x, y, state); }
    void button(uint32_t type, uint8_t which, int x, int y) const { sdl_events::button(id_, type, which, x, y); }
    void window_event(uint8_t which) const {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = id_;
        event.window.event = which;
        SDL_PushEvent(&event);
    }

    HWND window_ = 0;
    uint32_t id_ = 0;
};

TEST_F(QueueGl, KeysArriveByVirtualKeyCodeWithAutoRepeatFolded) {
    key(SDL_KEYDOWN, SDLK_z);
    key(SDL_KEYDOWN, SDLK_z, KMOD_NONE, 1);
    key(SDL_KEYDOWN, SDLK_z, KMOD_NONE, 1);
    key(SDL_KEYUP, SDLK_z);
    key(SDL_KEYDOWN, SDLK_KP_3);
    key(SDL_KEYDOWN, SDLK_F1);
    const auto keys = take({WM_KEYDOWN, WM_KEYUP});
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys[0].message, WM_KEYDOWN);
    EXPECT_EQ(keys[0].wParam, 'Z');
    EXPECT_EQ(keys[0].hwnd, window_);
    EXPECT_EQ(static_cast<uint32_t>(keys[0].lParam) & 0xFFFFu, 3u);     // the press and two repeats
    EXPECT_EQ((static_cast<uint32_t>(keys[0].lParam) >> 30) & 1u, 0u);  // was up before the press
    EXPECT_EQ(keys[1].message, WM_KEYUP);
    EXPECT_EQ(static_cast<uint32_t>(keys[1].lParam) >> 30, 3u);
    EXPECT_EQ(keys[2].wParam, 99);
    EXPECT_EQ(keys[3].wParam, 112);
    // A repeat arriving once the key-down has been taken waits as a key-down of its own.
    key(SDL_KEYDOWN, SDLK_z, KMOD_NONE, 1);
    const auto later = take({WM_KEYDOWN});
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(static_cast<uint32_t>(later[0].lParam) & 0xFFFFu, 1u);
    EXPECT_EQ((static_cast<uint32_t>(later[0].lParam) >> 30) & 1u, 1u);
}

TEST_F(QueueGl, FoldedRepeatsBringOneCharacterWithTheirCount) {
    key(SDL_KEYDOWN, SDLK_a);
    text("a");
    for (int i = 0; i < 4; ++i) {
        key(SDL_KEYDOWN, SDLK_a, KMOD_NONE, 1);
        text("a");
    }
    std::vector<MSG> characters;
    testqueue::drain_messages([&](const MSG& msg) {
        translate_message(&msg);
        if (msg.message == WM_CHAR) characters.push_back(msg);
    });
    ASSERT_EQ(characters.size(), 1u);
    EXPECT_EQ(characters[0].wParam, 'a');
    EXPECT_EQ(static_cast<uint32_t>(characters[0].lParam) & 0xFFFFu, 5u);
}

TEST_F(QueueGl, KeysWithoutAWindowGoToTheForegroundWindow) {
    platform::testing::set_foreground(window_);
    key(SDL_KEYDOWN, SDLK_z, KMOD_NONE, 0, true);
    key(SDL_KEYUP, SDLK_z, KMOD_NONE, 0, true);
    const auto keys = take({WM_KEYDOWN, WM_KEYUP});
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].hwnd, window_);
    EXPECT_EQ(keys[1].hwnd, window_);
    EXPECT_EQ(keys[1].message, WM_KEYUP);
}

TEST_F(QueueGl, AltCombinationsAndF10AreSystemKeys) {
    key(SDL_KEYDOWN, SDLK_LALT, KMOD_LALT);
    key(SDL_KEYDOWN, SDLK_x, KMOD_LALT);
    key(SDL_KEYUP, SDLK_x, KMOD_LALT);
    key(SDL_KEYUP, SDLK_LALT);
    key(SDL_KEYDOWN, SDLK_F10);
    const auto keys = take({WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP});
    ASSERT_EQ(keys.size(), 5u);
    const uint32_t expected[] = {WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSKEYUP, WM_SYSKEYDOWN};
    const WPARAM codes[] = {VK_MENU, 'X', 'X', VK_MENU, VK_F10};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(keys[i].message, expected[i]) << i;
        EXPECT_EQ(keys[i].wParam, codes[i]) << i;
    }
    EXPECT_TRUE(static_cast<uint32_t>(keys[1].lParam) & (1u << 29));  // Alt held
}

TEST_F(QueueGl, TranslatedKeyDownsBringTheirCharacters) {
    key(SDL_KEYDOWN, SDLK_a);
    text("a");
    key(SDL_KEYDOWN, SDLK_a, KMOD_LSHIFT);
    text("A");
    std::vector<WPARAM> characters;
    testqueue::drain_messages([&](const MSG& msg) {
        translate_message(&msg);
        if (msg.message == WM_CHAR) characters.push_back(msg.wParam);
    });
    EXPECT_EQ(characters, (std::vector<WPARAM>{'a', 'A'}));
}

TEST_F(QueueGl, PendingMotionIsCoalescedIntoItsLatestPosition) {
    motion(10, 10);
    motion(20, 15);
    motion(30, 25);
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 25);
    motion(31, 26, SDL_BUTTON_LMASK);
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 31, 26);
    const auto mouse = take({WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP});
    ASSERT_EQ(mouse.size(), 4u);
    EXPECT_EQ(mouse[0].message, WM_MOUSEMOVE);
    EXPECT_EQ(mouse[0].lParam, MAKELPARAM(30, 25));
    EXPECT_EQ(mouse[0].wParam & MK_LBUTTON, 0);
    EXPECT_EQ(mouse[0].pt.X, 1030);
    EXPECT_EQ(mouse[1].message, WM_LBUTTONDOWN);
    EXPECT_EQ(mouse[1].wParam & MK_LBUTTON, MK_LBUTTON);
    EXPECT_EQ(mouse[2].lParam, MAKELPARAM(31, 26));
    EXPECT_EQ(mouse[2].wParam & MK_LBUTTON, MK_LBUTTON);
    EXPECT_EQ(mouse[3].message, WM_LBUTTONUP);
    EXPECT_EQ(mouse[3].wParam & MK_LBUTTON, 0);
}

// Ten thousand moves among key taps and drags: what waits is bounded by the keys and buttons, and the
// pointer's latest position is the one delivered.
TEST_F(QueueGl, MotionStormEmptiesInRetrievalsBoundedByKeysAndButtons) {
    constexpr int kMoves = 10000;
    int key_and_button_events = 0;
    for (int i = 0; i < kMoves; ++i) {
        const uint32_t held = (i / 500) % 2 ? SDL_BUTTON_RMASK : 0;
        motion(i % 200, (i / 200) % 150, held);
        if (i % 500 == 0) {
            button((i / 500) % 2 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, i % 200, 0);
            ++key_and_button_events;
        }
        if (i % 125 == 0) {
            key(SDL_KEYDOWN, SDLK_q);
            key(SDL_KEYUP, SDLK_q);
            key_and_button_events += 2;
        }
    }
    std::vector<MSG> taken;
    testqueue::drain_messages([&](const MSG& msg) {
        if (msg.message != WM_PAINT && msg.message != WM_ACTIVATE) {
            taken.push_back(msg);
        }
        dispatch_message(&msg);
    });
    // Each button brings at most the motion before it; one motion may remain at the end.
    const int buttons = kMoves / 500;
    EXPECT_LE(taken.size(), static_cast<size_t>(key_and_button_events + buttons + 1));
    ASSERT_FALSE(taken.empty());
    EXPECT_EQ(taken.back().message, WM_MOUSEMOVE);
    EXPECT_EQ(taken.back().lParam, MAKELPARAM((kMoves - 1) % 200, ((kMoves - 1) / 200) % 150));
}

// A quick drag, all of it waiting at once: the button-down, one motion at the last position with the
// button held, the button-up; a key in the middle does not split the motion.
TEST_F(QueueGl, QuickDragDeliversItsLastPositionWithTheButtonHeld) {
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10);
    for (int x = 11; x <= 60; ++x) {
        motion(x, 10 + x / 2, SDL_BUTTON_LMASK);
        if (x == 30) key(SDL_KEYDOWN, SDLK_q);
    }
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 60, 40);
    const auto mouse = take({WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_KEYDOWN});
    ASSERT_EQ(mouse.size(), 4u);
    EXPECT_EQ(mouse[0].message, WM_LBUTTONDOWN);
    EXPECT_EQ(mouse[1].message, WM_KEYDOWN);
    EXPECT_EQ(mouse[2].message, WM_MOUSEMOVE);
    EXPECT_EQ(mouse[2].lParam, MAKELPARAM(60, 40));
    EXPECT_EQ(mouse[2].wParam & MK_LBUTTON, MK_LBUTTON);
    EXPECT_EQ(mouse[3].message, WM_LBUTTONUP);
}

TEST_F(QueueGl, PaintAndTimersComeBeforeMotion) {
    ASSERT_EQ(set_timer(window_, 3, 10, nullptr), 3u);
    platform::testing::advance_clock(10);
    motion(5, 6);
    window_event(SDL_WINDOWEVENT_EXPOSED);
    std::vector<uint32_t> kinds;
    MSG msg{};
    for (int taken = 0; taken < 3 && peek_message(&msg, 0, 0, 0, PM_REMOVE); ++taken) {
        kinds.push_back(msg.message);
        dispatch_message(&msg);  // paint is validated
    }
    kill_timer(window_, 3);
    const std::vector<uint32_t> expected{WM_PAINT, WM_TIMER, WM_MOUSEMOVE};
    EXPECT_EQ(kinds, expected);
}

TEST_F(QueueGl, CapturedMotionOutsideTheWindowKeepsNegativePositions) {
    set_capture(window_);
    set_cursor_pos(1000 - 5, 800 - 7);
    std::vector<MSG> moves;
    for (int round = 0; round < 20 && moves.empty(); ++round) {
        SDL_Delay(10);
        moves = take({WM_MOUSEMOVE});
    }
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back().hwnd, window_);
    EXPECT_EQ(GET_X_LPARAM(moves.back().lParam), -5);
    EXPECT_EQ(GET_Y_LPARAM(moves.back().lParam), -7);
}

TEST_F(QueueGl, TakingTheCaptureBringsNoMotionFromAStaleGlobalReading) {
    // SDL's global pointer reading is a cache that its own warps and raw input refresh; a pointer moved by
    // another client through XTEST (here xdotool, as a test driver or a remote session moves it) sends no
    // raw input and leaves it where it was. The reading is taken once the warp has landed, so that it holds
    // that position when xdotool moves the pointer on.
    set_cursor_pos(1000 - 40, 800 - 30);
    take({});
    POINT read{};
    get_cursor_pos(&read);
    ASSERT_EQ(read.X, 960);
    ASSERT_EQ(read.Y, 770);
    ASSERT_EQ(std::system("xdotool mousemove 1050 850"), 0);
    std::vector<MSG> seen;
    for (int round = 0; round < 50 && seen.empty(); ++round) {
        SDL_Delay(10);
        seen = take({WM_MOUSEMOVE});
    }
    ASSERT_FALSE(seen.empty());
    ASSERT_EQ(GET_X_LPARAM(seen.back().lParam), 50);
    get_cursor_pos(&read);
    EXPECT_EQ(read.X, 1050);
    EXPECT_EQ(read.Y, 850);
    set_capture(window_);
    for (int round = 0; round < 10; ++round) {
        SDL_Delay(10);
        for (const MSG& m : take({WM_MOUSEMOVE})) {
            EXPECT_EQ(GET_X_LPARAM(m.lParam), 50) << "round " << round;
            EXPECT_EQ(GET_Y_LPARAM(m.lParam), 50) << "round " << round;
        }
    }
}

TEST_F(QueueGl, ChildWindowsGetTheMouseOverThem) {
    const HWND status = create_status_window(WS_CHILD | WS_VISIBLE, "s", window_, 1);
    ASSERT_NE(status, 0u);
    motion(50, 140);  // inside the bar along the bottom
    auto moves = take({WM_MOUSEMOVE});
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].hwnd, status);
    RECT bar{};
    get_window_rect(status, &bar);
    EXPECT_EQ(GET_Y_LPARAM(moves[0].lParam), 800 + 140 - bar.top);
    set_capture(window_);  // capture wins over the child
    motion(50, 141);
    moves = take({WM_MOUSEMOVE});
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back().hwnd, window_);
}

TEST_F(QueueGl, ExposureAsksForPaintUntilValidated) {
    window_event(SDL_WINDOWEVENT_EXPOSED);
    MSG msg{};
    ASSERT_TRUE(peek_message(&msg, 0, WM_PAINT, WM_PAINT, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, window_);
    EXPECT_TRUE(peek_message(&msg, 0, WM_PAINT, WM_PAINT, PM_REMOVE));  // still invalid
    dispatch_message(&msg);                                             // default processing validates
    EXPECT_FALSE(peek_message(&msg, 0, WM_PAINT, WM_PAINT, PM_REMOVE));
}

TEST_F(QueueGl, CloseRequestBecomesWmClose) {
    window_event(SDL_WINDOWEVENT_CLOSE);
    const auto closes = take({WM_CLOSE});
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0].hwnd, window_);
    dispatch_message(&closes[0]);  // default processing destroys the window
    EXPECT_FALSE(is_window(window_));
}

}  // namespace
