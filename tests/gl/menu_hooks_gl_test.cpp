// The framework's window with a real menu bar under X: CREATEMENUBAR attaches it before the pixel format,
// the client area and viewport keep the asked size, and keys from SDL, one message per frame, choose an
// item whose command reaches GETINPUTCOMMAND while the key table never sees them.
#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvel/state.h"
#include "corvel/window.h"
#include "corvel/wndproc.h"
#include "platform/dialog.h"
#include "platform/gl_context.h"
#include "platform/menu.h"
#include "platform/queue.h"
#include "platform/src/menu_mode.h"
#include "platform/testing/testing.h"
#include "platform/window.h"
#include "tests/support/gl/framework_window.h"
#include "tests/support/gl/sdl_events.h"
#include "tests/support/messages.h"

using namespace corvel;
using namespace platform;

namespace {

constexpr uint32_t kRestart = 40001;
constexpr uint32_t kQuit = 40002;

std::vector<int32_t> chosen;

void build_bar() {
    const HMENU scene = create_popup_menu();
    append_menu(scene, MF_STRING, kRestart, "&Restart");
    append_menu(scene, MF_STRING, kQuit, "&Quit");
    const HMENU bar = create_menu();
    append_menu(bar, MF_POPUP, scene, "&Scene");
    set_menu(HWINDOW, bar);
}

int32_t record_command(HANDLE, int32_t message, int32_t wparam, int32_t) {
    if (message == WM_COMMAND) chosen.push_back(wparam);
    return 0;
}

class MenuHooksGl : public gltest::FrameworkWindowTest {
protected:
    void SetUp() override {
        FrameworkWindowTest::SetUp();
        for (int32_t& key : SETKEY) key = 0;
        chosen.clear();
        SHOWMENUBAR = true;
        CREATEMENUBAR = build_bar;
        GETINPUTCOMMAND = record_command;
        OGLWINDOWSETTING(ARROW, "", GENERIC, "");
        ASSERT_TRUE(CREATEOGLWINDOW("menus", 320, 240, 32, false));
        id_ = platform::testing::native_window_id(HWINDOW);
        ASSERT_NE(id_, 0u);
    }
    void TearDown() override {
        FrameworkWindowTest::TearDown();
        SHOWMENUBAR = false;
        CREATEMENUBAR = nullptr;
        GETINPUTCOMMAND = nullptr;
    }

    // The host's frames: clear, one message, present. Activation is dropped first: other programs'
    // windows on the shared display take and give back the focus at any time, and a deactivated window
    // closes its menus.
    static void frames(int count) {
        for (int frame = 0; frame < count && ACTIVE; ++frame) {
            glClear(GL_COLOR_BUFFER_BIT);
            testqueue::drain_messages({0, WM_ACTIVATE, WM_ACTIVATE});
            SETGLMSG();
            swap_buffers(DCWINDOW);
        }
    }

    uint32_t id_ = 0;
};

TEST_F(MenuHooksGl, TheBarComesBeforeThePixelFormatAndTheClientKeepsItsSize) {
    ASSERT_NE(get_menu(HWINDOW), 0u);
    SDL_Window* native = SDL_GetWindowFromID(id_);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(native, &width, &height);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 260);
    RECT client{};
    get_client_rect(HWINDOW, &client);
    EXPECT_EQ(client.right, 320);
    EXPECT_EQ(client.bottom, 240);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 320);
    EXPECT_EQ(viewport[3], 240);
}

TEST_F(MenuHooksGl, KeysChooseAnItemOneMessagePerFrameAndReachOnlyTheMenu) {
    sdl_events::stroke(id_, SDLK_LALT, KMOD_LALT);
    sdl_events::stroke(id_, SDLK_DOWN);
    sdl_events::key(id_, SDL_KEYDOWN, SDLK_z);  // a key in menu mode: no explosion restart
    sdl_events::stroke(id_, SDLK_DOWN);
    sdl_events::key(id_, SDL_KEYDOWN, SDLK_RETURN);
    frames(60);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], static_cast<int32_t>(kQuit));
    EXPECT_FALSE(menu_mode().active());
    EXPECT_EQ(SETKEY['Z'], 0);
    EXPECT_EQ(SETKEY[VK_DOWN], 0);
    EXPECT_TRUE(ACTIVE);

    sdl_events::key(id_, SDL_KEYUP, SDLK_RETURN);
    sdl_events::key(id_, SDL_KEYUP, SDLK_z);
    sdl_events::key(id_, SDL_KEYDOWN, SDLK_z);  // with the menu closed, keys are the window's again
    frames(20);
    EXPECT_EQ(SETKEY['Z'], -1);
}

}  // namespace
