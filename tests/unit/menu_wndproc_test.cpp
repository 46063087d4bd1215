// The framework's hooks with real menus, through SETGLMSG and GLWNDPROC: a choice reaches GETINPUTCOMMAND,
// the context-menu hook opens a popup at the cursor, and while a menu is open no key is recorded, no
// camera turns and Escape does not end the run.
#include <gtest/gtest.h>

#include <vector>

#include "corvel/state.h"
#include "corvel/wndproc.h"
#include "platform/cursor.h"
#include "platform/menu.h"
#include "platform/queue.h"
#include "platform/src/menu_mode.h"
#include "platform/src/menu_windows.h"
#include "platform/window.h"
#include "tests/support/window_classes.h"

using namespace corvel;
using namespace platform;

namespace {

// The bar's Scene popup and the context menu share these identifiers, so a choice from either
// route records the same number.
constexpr uint32_t kRestart = 40001;
constexpr uint32_t kSmoke = 40002;
// The window's screen origin; mouse() and the position checks add these, plus 20 for the strip, to
// client points.
constexpr int32_t kLeft = 0;
constexpr int32_t kTop = 0;

// One entry per GETINPUTCOMMAND call, as {window, message, wparam, lparam}; SetUp clears it.
std::vector<std::vector<int32_t>> commands;
// Context popup built in SetUp, opened by the CREATEMOUSEMENU hook and destroyed in TearDown.
HMENU context = 0;

int32_t record_command(HANDLE window, int32_t message, int32_t wparam, int32_t lparam) {
    commands.push_back({static_cast<int32_t>(window), message, wparam, lparam});
    return 0;
}

// CREATEMENUBAR hook: a bar with one popup, Scene, holding Restart (tab-separated accelerator text
// "Z") and a checked Smoke, attached to HWINDOW.
void build_bar() {
    const HMENU scene = create_popup_menu();
    append_menu(scene, MF_STRING, kRestart, "&Restart\tZ");
    append_menu(scene, MF_STRING | MF_CHECKED, kSmoke, "&Smoke");
    const HMENU bar = create_menu();
    append_menu(bar, MF_POPUP, scene, "&Scene");
    set_menu(HWINDOW, bar);
}

// CREATEMOUSEMENU hook: opens the context popup with its top-left at the cursor's screen position,
// which mouse() sets before each message it posts.
void open_context_menu() {
    POINT at{};
    get_cursor_pos(&at);
    track_popup_menu(context, TPM_RIGHTBUTTON, at.X, at.Y, 0, HWINDOW, nullptr);
}

class MenuHooks : public ::testing::Test {
protected:
    void SetUp() override {
        // Registering with GLWNDPROC sends every message through the framework's procedure.
        ASSERT_TRUE(testclass::registered("MenuHooks", GLWNDPROC));
        // Resets the framework globals the tests read (key table, camera angles and depth, button
        // flags) and installs this file's hooks.
        for (int32_t& key : SETKEY) key = 0;
        XROT = YROT = DEPTH = 0.0f;
        LEFTMOUSEDOWN = RIGHTMOUSEDOWN = false;
        MSPEED = 2;
        SHOWMENUBAR = true;
        CREATEMENUBAR = build_bar;
        CREATEMOUSEMENU = open_context_menu;
        GETINPUTCOMMAND = record_command;
        commands.clear();
        // The bar hook is then called directly, and frames() drains whatever creation and set_menu
        // queued, so each test starts with an empty queue.
        HWINDOW = create_window_ex(0, "MenuHooks", "", WS_POPUP, kLeft, kTop, 320, 240, 0, 0, 0, nullptr);
        ASSERT_NE(HWINDOW, 0u);
        CREATEMENUBAR();
        context = create_popup_menu();
        append_menu(context, MF_STRING, kRestart, "&Restart");
        frames();
    }
    void TearDown() override {
        // The window goes first, then the context menu, then the remaining messages are drained;
        // the hooks are cleared so later suites do not call into this file.
        destroy_window(HWINDOW);
        destroy_menu(context);
        frames();
        SHOWMENUBAR = false;
        CREATEMENUBAR = CREATEMOUSEMENU = nullptr;
        GETINPUTCOMMAND = nullptr;
        MSPEED = 0;
    }

    // Frames of the host's loop, one message each, until nothing waits.
    static void frames() {
        // Peeking without removing leaves each message for SETGLMSG to take, one per frame.
        MSG msg{};
        while (peek_message(&msg, 0, 0, 0, PM_NOREMOVE)) SETGLMSG();
    }
    // Every posted message is fully handled before the next step; the default lparam 1 is a repeat
    // count of 1.
    static void post(int32_t message, WPARAM wparam, LPARAM lparam = 1) {
        post_message(HWINDOW, message, wparam, lparam);
        frames();
    }
    static void key(int32_t code) {
        post(WM_KEYDOWN, code);
        // 0xC0000001 is a repeat count of 1 with bits 30 and 31 set: the key was down and is being
        // released.
        post(WM_KEYUP, code, static_cast<LPARAM>(0xC0000001u));
    }
    static void lone_alt() {
        // Bit 29 marks Alt as held; a press and release of Alt with nothing between is how the
        // tests put the bar into keyboard mode.
        post(WM_SYSKEYDOWN, VK_MENU, static_cast<LPARAM>((1u << 29) | 1u));
        post(WM_SYSKEYUP, VK_MENU, static_cast<LPARAM>(0xC0000001u));
    }
    // A mouse message at a client point, the pointer there (the client area is below the strip).
    static void mouse(int32_t message, WPARAM buttons, int32_t x, int32_t y) {
        // Screen point = origin + client point, with the 20-row strip above the client area.
        set_cursor_pos(kLeft + x, kTop + 20 + y);
        post(message, buttons, MAKELPARAM(x, y));
    }
};

TEST_F(MenuHooks, AChoiceFromTheBarReachesGetInputCommandOnce) {
    // Alt selects the bar and two Downs bring the selection to Smoke, the second item of Scene.
    lone_alt();
    key(VK_DOWN);
    key(VK_DOWN);  // Smoke
    key(VK_RETURN);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0], (std::vector<int32_t>{static_cast<int32_t>(HWINDOW), WM_COMMAND, int32_t{kSmoke}, 0}));
    // No key used on the menu reaches the framework's key table.
    for (int32_t code : {VK_DOWN, VK_RETURN, VK_MENU}) EXPECT_EQ(SETKEY[code], 0) << code;
}

TEST_F(MenuHooks, EscapeClosesTheMenuBeforeItEndsTheRun) {
    lone_alt();
    key(VK_DOWN);
    // The first Escape closes the popup and the second leaves the bar; only a third, with no menu
    // open, clears ACTIVE.
    key(VK_ESCAPE);
    key(VK_ESCAPE);
    EXPECT_TRUE(ACTIVE);
    EXPECT_FALSE(menu_mode().active());
    post(WM_KEYDOWN, VK_ESCAPE);
    EXPECT_FALSE(ACTIVE);
}

TEST_F(MenuHooks, NoCameraTurnsAndNoKeyIsRecordedUnderAnOpenMenu) {
    lone_alt();
    key(VK_DOWN);
    // 'Z' is Restart's accelerator text, yet with the menu open it is neither recorded in SETKEY
    // nor taken as a choice.
    post(WM_KEYDOWN, 'Z');
    mouse(WM_MOUSEMOVE, 0, 200, 200);             // far from the popup: nothing selected, nothing closed
    mouse(WM_RBUTTONDOWN, MK_RBUTTON, 200, 200);  // closes the menu; the press is not the camera's
    // A right-button drag after the closing press leaves DEPTH at 0.
    mouse(WM_MOUSEMOVE, MK_RBUTTON, 200, 150);
    EXPECT_EQ(SETKEY['Z'], 0);
    EXPECT_FALSE(RIGHTMOUSEDOWN);
    EXPECT_FLOAT_EQ(DEPTH, 0.0f);
    mouse(WM_RBUTTONUP, 0, 200, 150);
    EXPECT_TRUE(commands.empty());
    EXPECT_FALSE(menu_mode().active()) << "the swallowed release opened the context menu";

    // With the menu closed, the camera is the mouse's again.
    mouse(WM_LBUTTONDOWN, MK_LBUTTON, 100, 100);
    // A left drag of (10, 4) turns the camera: the x change goes to YROT and the y change to XROT.
    mouse(WM_MOUSEMOVE, MK_LBUTTON, 110, 104);
    EXPECT_FLOAT_EQ(YROT, 10.0f);
    EXPECT_FLOAT_EQ(XROT, 4.0f);
    mouse(WM_LBUTTONUP, 0, 110, 104);
}

TEST_F(MenuHooks, AKeyHeldWhenTheMenuOpensIsReleasedInTheKeyTable) {
    // SETKEY holds -1 while a key is down; the release arrives with the menu open and still clears
    // the entry, so Z is not left held.
    post(WM_KEYDOWN, 'Z');
    EXPECT_EQ(SETKEY['Z'], -1);
    lone_alt();
    post(WM_KEYUP, 'Z', static_cast<LPARAM>(0xC0000001u));
    EXPECT_EQ(SETKEY['Z'], 0);
    EXPECT_TRUE(menu_mode().active());
}

TEST_F(MenuHooks, TheContextMenuHookOpensAPopupAtTheCursorAndItsChoiceArrives) {
    // Press and release at client (60, 50); the release's default processing calls
    // CREATEMOUSEMENU.
    mouse(WM_RBUTTONDOWN, MK_RBUTTON, 60, 50);
    mouse(WM_RBUTTONUP, 0, 60, 50);  // default processing asks for the context menu
    ASSERT_TRUE(menu_mode().active());
    ASSERT_EQ(menu_mode().open.levels.size(), 1u);
    RECT shown{};
    get_window_rect(menu_mode().open.levels[0].window, &shown);
    // The popup's top-left is the cursor: 0 + 60 and 0 + 20 + 50.
    EXPECT_EQ(shown.left, kLeft + 60);
    EXPECT_EQ(shown.top, kTop + 20 + 50);
    // The first item's rectangle, whose coordinates are passed straight to mouse() as client
    // points.
    const RECT item = item_rects_in_top(menu_mode().open.levels[0]).at(0);
    mouse(WM_RBUTTONDOWN, MK_RBUTTON, item.left + 10, item.top + 5);
    // Releasing the right button over Restart chooses it: one command arrives, and the camera took
    // neither press.
    mouse(WM_RBUTTONUP, 0, item.left + 10, item.top + 5);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0][2], static_cast<int32_t>(kRestart));
    EXPECT_FALSE(RIGHTMOUSEDOWN);
    EXPECT_FLOAT_EQ(DEPTH, 0.0f);
}

}  // namespace
