// The layer's events become messages, without a display: the events are handed to the translation as the
// native side would bring them, and the queue is read back. (SDL's events on a real display: gl/queue_gl_test.)
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/queue.h"
#include "platform/src/msg_input.h"
#include "platform/src/native.h"
#include "platform/window.h"

using namespace platform;

namespace {

// Answers every message with 0 and does nothing else, so the tests read back only what the
// translation queued.
LRESULT quiet_procedure(HWND, int32_t, WPARAM, LPARAM) {
    return 0;
}

// Each test gets one hidden popup window at (100, 50), 200 by 150, and an empty queue at its start
// and end.
class Events : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSEX existing{};
        // SetUp runs before every test, so the class is registered only when the lookup finds no
        // class by that name yet.
        if (!get_class_info_ex(0, "EventsTest", &existing)) {
            WNDCLASS window_class{};
            window_class.lpfnWndProc = quiet_procedure;
            window_class.lpszClassName = "EventsTest";
            ASSERT_NE(register_class(&window_class), 0);
        }
        // Not visible: nothing asks for a native window, so nothing needs a display.
        window_ = create_window_ex(0, "EventsTest", "", WS_POPUP, 100, 50, 200, 150, 0, 0, 0, nullptr);
        ASSERT_NE(window_, 0u);
        // Drops whatever creating the window queued, so each test counts only the messages its own
        // events produce.
        take_all();
    }
    void TearDown() override {
        destroy_window(window_);
        // Drains what destruction queued, so the next test starts with an empty queue.
        take_all();
    }
    // Every waiting message, in the order retrievals take them.
    static std::vector<MSG> take_all() {
        std::vector<MSG> taken;
        MSG msg{};
        while (peek_message(&msg, 0, 0, 0, PM_REMOVE)) taken.push_back(msg);
        return taken;
    }
    static native::Event key(int32_t virtual_key, bool down, bool alt = false, bool repeat = false) {
        native::Event event;
        event.kind = native::EventKind::Key;
        event.virtual_key = virtual_key;
        // The low byte 0x26 shows up in lParam bits 16 to 23, which is the 0x26 << 16 the key
        // cases expect.
        event.scan_code = 0x126;  // only the low byte travels
        event.down = down;
        event.alt = alt;
        event.repeat = repeat;
        return event;
    }
    // The bit is the MK_ flag of the button that changed.
    static native::Event button(uint32_t bit, bool down, POINT point) {
        native::Event event;
        event.kind = native::EventKind::Button;
        event.button = bit;
        event.down = down;
        event.point = point;
        return event;
    }
    HWND window_ = 0;
};

// Puts all four edges into one comparable value, so a failure prints the whole rectangle.
std::array<int32_t, 4> corners(const RECT& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

struct KeyCase {
    native::Event event;
    uint32_t message;
    uint32_t lparam;
};

TEST_F(Events, KeysBecomeKeyMessagesWithTheirFlags) {
    // The expected lParam is a repeat count of 1, the scan byte, bit 29 for alt, bit 30 for a key
    // that was already down (key-ups and repeats), and bit 31 for a release. For example, a plain
    // 'A' release is 1 | 0x260000 | 1 << 30 | 1 << 31 = 0xC0260001. VK_MENU and VK_F10 become
    // system messages without the alt bit.
    constexpr uint32_t scan = 0x26u << 16;
    const KeyCase cases[] = {
        {key('A', true), WM_KEYDOWN, 1u | scan},
        {key('A', false), WM_KEYUP, 1u | scan | 1u << 30 | 1u << 31},
        {key('A', true, false, true), WM_KEYDOWN, 1u | scan | 1u << 30},
        {key('A', true, true), WM_SYSKEYDOWN, 1u | scan | 1u << 29},
        {key('A', false, true), WM_SYSKEYUP, 1u | scan | 1u << 29 | 1u << 30 | 1u << 31},
        {key(VK_MENU, true), WM_SYSKEYDOWN, 1u | scan},
        {key(VK_F10, false), WM_SYSKEYUP, 1u | scan | 1u << 30 | 1u << 31},
    };
    for (const KeyCase& c : cases) {
        // Each case is translated and drained on its own, so exactly one message is expected per
        // case.
        translate_event(window_, c.event);
        const std::vector<MSG> taken = take_all();
        ASSERT_EQ(taken.size(), 1u) << c.message;
        EXPECT_EQ(taken[0].hwnd, window_);
        EXPECT_EQ(taken[0].message, c.message);
        EXPECT_EQ(taken[0].wParam, c.event.virtual_key);
        EXPECT_EQ(static_cast<uint32_t>(taken[0].lParam), c.lparam) << c.message;
    }
}

TEST_F(Events, TextAfterAKeyPressIsThatKeysCharacterInWindows1252) {
    struct TextCase {
        std::string text;
        WPARAM character;  // 0: none
    };
    // The first two texts should give one WM_CHAR each, with the expected values 'e' and 0xE9; the
    // last two should give none.
    const TextCase cases[] = {{"e", 'e'}, {"\xC3\xA9", 0xE9}, {"\xE2\x82\xAC", 0}, {"\xC2\x85", 0}};
    for (const TextCase& c : cases) {
        translate_event(window_, key('E', true));
        native::Event text;
        text.kind = native::EventKind::Text;
        text.text = c.text;
        translate_event(window_, text);
        MSG msg{};
        // Takes the key-down and translates it; among what remains, only WM_CHAR messages are
        // counted.
        ASSERT_TRUE(get_message(&msg, 0, 0, 0));
        translate_message(&msg);
        std::vector<WPARAM> characters;
        for (const MSG& taken : take_all()) {
            if (taken.message == WM_CHAR) characters.push_back(taken.wParam);
        }
        EXPECT_EQ(characters, c.character ? std::vector<WPARAM>{c.character} : std::vector<WPARAM>{}) << c.text;
    }
}

TEST_F(Events, KeysNamingNoWindowGoToTheOneThatGainedTheFocus) {
    native::Event focus;
    focus.kind = native::EventKind::FocusGained;
    translate_event(window_, focus);
    EXPECT_EQ(get_foreground_window(), window_);
    // A key event with window 0 should land on the window that gained the focus, queued after that
    // window's WM_ACTIVATE.
    translate_event(0, key('Q', true));
    const std::vector<MSG> taken = take_all();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].message, WM_ACTIVATE);
    EXPECT_EQ(taken[0].wParam, WA_ACTIVE);
    EXPECT_EQ(taken[1].message, WM_KEYDOWN);
    EXPECT_EQ(taken[1].hwnd, window_);

    native::Event lost;
    lost.kind = native::EventKind::FocusLost;
    translate_event(window_, lost);
    // Losing the focus clears the foreground window and queues WA_INACTIVE.
    EXPECT_EQ(get_foreground_window(), 0u);
    const std::vector<MSG> after = take_all();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].message, WM_ACTIVATE);
    EXPECT_EQ(after[0].wParam, WA_INACTIVE);
}

TEST_F(Events, ButtonsCarryTheButtonsHeldAndFollowTheMotionBeforeThem) {
    native::Event motion;
    motion.kind = native::EventKind::Motion;
    motion.point = POINT{10, 20};
    motion.buttons = 0;
    translate_event(window_, motion);
    // The down event's wParam carries MK_RBUTTON and the up event's carries 0, so wParam holds the
    // buttons still held after each event. The earlier motion stays first in the queue.
    translate_event(window_, button(MK_RBUTTON, true, POINT{30, 40}));
    translate_event(window_, button(MK_RBUTTON, false, POINT{31, 41}));
    const std::vector<MSG> taken = take_all();
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[0].message, WM_MOUSEMOVE);
    EXPECT_EQ(taken[0].lParam, MAKELPARAM(10, 20));
    EXPECT_EQ(taken[1].message, WM_RBUTTONDOWN);
    EXPECT_EQ(taken[1].wParam, MK_RBUTTON);
    EXPECT_EQ(taken[1].lParam, MAKELPARAM(30, 40));
    EXPECT_EQ(taken[1].pt.X, 130);  // the window's client area starts at (100, 50) on the screen
    EXPECT_EQ(taken[1].pt.Y, 90);
    EXPECT_EQ(taken[2].message, WM_RBUTTONUP);
    EXPECT_EQ(taken[2].wParam, 0);
    EXPECT_EQ(taken[2].lParam, MAKELPARAM(31, 41));
}

TEST_F(Events, WindowEventsAskForClosingPaintingAndMoving) {
    native::Event close;
    close.kind = native::EventKind::Close;
    translate_event(window_, close);
    std::vector<MSG> taken = take_all();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].message, WM_CLOSE);

    // The window is hidden, so no WM_PAINT comes; what exposure asks for shows in the next paint.
    PAINTSTRUCT paint{};
    // This first paint validates the window, so the next rcPaint shows only what the exposure
    // invalidated: the whole 200 by 150 client area.
    begin_paint(window_, &paint);
    end_paint(window_, &paint);
    native::Event exposed;
    exposed.kind = native::EventKind::Exposed;
    translate_event(window_, exposed);
    begin_paint(window_, &paint);
    EXPECT_EQ(corners(paint.rcPaint), corners(RECT{0, 0, 200, 150}));
    end_paint(window_, &paint);

    native::Event moved;
    moved.kind = native::EventKind::Moved;
    moved.point = POINT{300, 400};
    // Moving keeps the size, so the new rectangle is (300, 400) to (300 + 200, 400 + 150) = (500,
    // 550).
    translate_event(window_, moved);
    RECT rect{};
    get_window_rect(window_, &rect);
    EXPECT_EQ(corners(rect), corners(RECT{300, 400, 500, 550}));
}

}  // namespace
