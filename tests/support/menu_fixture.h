// A hidden top-level window with a menu bar (no display needed), whose procedure records what reaches it
// and passes everything on to default processing, as the GL window's does; input is posted to it and
// pumped through the queue as a frame loop would.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/cursor.h"
#include "platform/menu.h"
#include "platform/queue.h"
#include "platform/src/menu_hooks.h"
#include "platform/src/menu_look.h"
#include "platform/src/menu_mode.h"
#include "platform/src/menu_windows.h"
#include "platform/src/win_table.h"
#include "platform/window.h"
#include "platform/src/win_table.h"
#include "tests/support/messages.h"
#include "tests/support/window_classes.h"

namespace menu_test {

using namespace platform;

// Command identifiers of the test bar.
enum Command : uint32_t { kOpen = 101, kSave = 102, kExit = 103, kOne = 201, kTwo = 202, kUndo = 301, kHelp = 401 };

// Positions on the bar and in the File popup.
constexpr int32_t kFile = 0, kEdit = 1, kHelpItem = 2;
constexpr int32_t kOpenItem = 0, kSaveItem = 1, kSeparatorItem = 2, kExitItem = 3, kRecentItem = 4;

inline std::vector<MSG>& received() {
    static std::vector<MSG> messages;
    return messages;
}

inline LRESULT recording_procedure(HWND window, int32_t message, WPARAM wparam, LPARAM lparam) {
    if (message != WM_PAINT) received().push_back(MSG{window, static_cast<uint32_t>(message), wparam, lparam, 0, {}});
    return def_window_proc(window, message, wparam, lparam);
}

class MenuTest : public ::testing::Test {
public:
    static constexpr int32_t kLeft = 100;
    static constexpr int32_t kTop = 50;
    static constexpr int32_t kWidth = 400;
    static constexpr int32_t kHeight = 300;

protected:
    void SetUp() override {
        ASSERT_TRUE(testclass::registered("MenuTest", recording_procedure));
        window_ = create_window_ex(0, "MenuTest", "", WS_POPUP, kLeft, kTop, kWidth, kHeight, 0, 0, 0, nullptr);
        ASSERT_NE(window_, 0u);
        // File: Open, Save, ----, Exit (grayed), Recent > (One, Two); Edit: Undo; Help (a command).
        recent_ = create_popup_menu();
        append_menu(recent_, MF_STRING, kOne, "&One");
        append_menu(recent_, MF_STRING, kTwo, "&Two");
        file_ = create_popup_menu();
        append_menu(file_, MF_STRING, kOpen, "&Open\tCtrl+O");
        append_menu(file_, MF_STRING, kSave, "&Save");
        append_menu(file_, MF_SEPARATOR, 0, nullptr);
        append_menu(file_, MF_STRING | MF_GRAYED, kExit, "E&xit");
        append_menu(file_, MF_POPUP, recent_, "&Recent");
        edit_ = create_popup_menu();
        append_menu(edit_, MF_STRING, kUndo, "&Undo");
        bar_ = create_menu();
        append_menu(bar_, MF_POPUP, file_, "&File");
        append_menu(bar_, MF_POPUP, edit_, "&Edit");
        append_menu(bar_, MF_STRING, kHelp, "&Help");
        ASSERT_EQ(set_menu(window_, bar_), 1);
        pump();
        received().clear();
    }

    void TearDown() override {
        destroy_window(window_);
        pump();
    }

    // Takes every waiting message as a frame loop would: translated, then dispatched.
    static void pump() { testqueue::drain_messages(testqueue::translate_and_dispatch); }

    void post(int32_t message, WPARAM wparam, LPARAM lparam = 0) const {
        post_message(window_, message, wparam, lparam);
        pump();
    }
    void key(int32_t code) const {
        post(WM_KEYDOWN, code, 1);
        post(WM_KEYUP, code, static_cast<LPARAM>(0xC0000001u));
    }
    // Alt held with a key, as the queue reports it: system keys with the Alt bit, the character after.
    void alt_with(int32_t code, char character) const {
        constexpr uint32_t kAlt = 1u << 29;
        post(WM_SYSKEYDOWN, VK_MENU, static_cast<LPARAM>(kAlt | 1u));
        post(WM_SYSKEYDOWN, code, static_cast<LPARAM>(kAlt | 1u));
        post(WM_SYSCHAR, character, static_cast<LPARAM>(kAlt | 1u));
        post(WM_SYSKEYUP, code, static_cast<LPARAM>(0xE0000001u));
        post(WM_SYSKEYUP, VK_MENU, static_cast<LPARAM>(0xC0000001u));
    }
    void lone_alt() const {
        post(WM_SYSKEYDOWN, VK_MENU, static_cast<LPARAM>((1u << 29) | 1u));
        post(WM_SYSKEYUP, VK_MENU, static_cast<LPARAM>(0xC0000001u));
    }
    // A mouse message at a point of the client area (the strip above it is at negative y), posted to the
    // window with the pointer there, as the queue would send it without a menu.
    void mouse(int32_t message, int32_t x, int32_t y) const {
        set_cursor_pos(kLeft + x, kTop + kStrip + y);
        post(message, message == WM_MOUSEMOVE ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
    }
    void click(int32_t x, int32_t y) const {
        mouse(WM_LBUTTONDOWN, x, y);
        mouse(WM_LBUTTONUP, x, y);
    }

    // The middle of an item of an open level, in client coordinates.
    static POINT middle_of(size_t level, int32_t item) {
        const RECT box = item_rects_in_top(menu_mode().open.levels.at(level)).at(static_cast<size_t>(item));
        return POINT{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    }
    // The middle of a bar item, in client coordinates (the strip lies above the client area).
    POINT bar_middle(int32_t item) const {
        const RECT box = bar_item_rects(find_menu(bar_)).at(static_cast<size_t>(item));
        return POINT{(box.left + box.right) / 2, box.top + kStrip / 2 - kStrip};
    }

    // The open levels' menus and selections, outermost first.
    static std::vector<std::pair<HMENU, int32_t>> open_levels() {
        std::vector<std::pair<HMENU, int32_t>> levels;
        for (const MenuLevel& level : menu_mode().open.levels) levels.emplace_back(level.menu, level.selected);
        return levels;
    }

    // The messages of one kind that reached the window.
    static std::vector<MSG> received_of(uint32_t message) {
        std::vector<MSG> found;
        for (const MSG& msg : received()) {
            if (msg.message == message) found.push_back(msg);
        }
        return found;
    }
    // Exactly one command reached `to`, its identifier in WPARAM and 0 in LPARAM.
    static void expect_one_command(uint32_t id, HWND to) {
        const std::vector<MSG> commands = received_of(WM_COMMAND);
        ASSERT_EQ(commands.size(), 1u);
        EXPECT_EQ(commands[0].hwnd, to);
        EXPECT_EQ(commands[0].wParam, static_cast<WPARAM>(id));
        EXPECT_EQ(commands[0].lParam, 0);
    }
    // Opens File and its Recent sub-menu from the keyboard: three levels.
    void open_recent() const {
        alt_with('F', 'f');
        key(VK_UP);
        key(VK_RIGHT);
        ASSERT_EQ(open_levels().size(), 3u);
    }

    // Whether any mouse message reached the window.
    static bool any_mouse_received() {
        for (const MSG& msg : received()) {
            if (msg.message >= WM_MOUSEMOVE && msg.message <= WM_MBUTTONUP) return true;
        }
        return false;
    }

    HWND bar_window() const { return find_window(window_)->menu_bar; }

    static constexpr int32_t kStrip = kMenuStripHeight;
    HWND window_ = 0;
    HMENU bar_ = 0;
    HMENU file_ = 0;
    HMENU edit_ = 0;
    HMENU recent_ = 0;
};

}  // namespace menu_test
