// The GL window made for real under X: handles, current context, exact client size and title, frame
// counting into the frame-rate title, full screen, and a harmless frame after the window's end.
#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "corvel/state.h"
#include "corvel/window.h"
#include "corvel/wndproc.h"
#include "platform/cursor.h"
#include "platform/dialog.h"
#include "platform/gl_context.h"
#include "platform/queue.h"
#include "platform/testing/testing.h"
#include "platform/window.h"
#include "tests/support/gl/framework_window.h"

using namespace corvel;
using namespace platform;

namespace {

// Used both to create each window and as the title the tests expect back.
constexpr const char* kTitle = "Esplosione 3D - Z gerera esplosione";

// Goes from the framework handle to the SDL window through the testing hook's window id.
SDL_Window* native(HWND window) {
    return SDL_GetWindowFromID(platform::testing::native_window_id(window));
}

// Reads the title as the framework reports it; the tests compare it with SDL's own title as well.
std::string title_of(HWND window) {
    char text[128];
    get_window_text(window, text, sizeof text);
    return text;
}

class GlWindow : public gltest::FrameworkWindowTest {
protected:
    // Resets the globals these tests change: frame-rate title off, mouse not free, frame count 0
    // and FORCEFPS 1, so each test starts alike.
    void SetUp() override {
        FrameworkWindowTest::SetUp();
        VIEWFPS = false;
        MOUSEFREE = false;
        FPSCOUNT = 0;
        FORCEFPS = 1;
    }
};

TEST_F(GlWindow, CreatesAVisibleWindowWithACurrentContext) {
    // A windowed 800 x 600 request must give that exact client size at the origin, with a border,
    // a viewport of the same size and a double-buffered context made current.
    ASSERT_TRUE(CREATEOGLWINDOW(kTitle, 800, 600, 32, false));
    EXPECT_NE(HWINDOW, 0u);
    EXPECT_NE(DCWINDOW, 0u);
    EXPECT_NE(RCWINDOW, 0u);
    EXPECT_TRUE(ACTIVE);
    EXPECT_TRUE(has_current_gl_context());
    EXPECT_EQ(wgl_get_current_context(), RCWINDOW);
    SDL_Window* window = native(HWINDOW);
    ASSERT_NE(window, nullptr);
    int width = 0, height = 0, x = -1, y = -1;
    SDL_GetWindowSize(window, &width, &height);
    SDL_GetWindowPosition(window, &x, &y);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN);
    EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_BORDERLESS);
    EXPECT_STREQ(SDL_GetWindowTitle(window), kTitle);
    EXPECT_EQ(title_of(HWINDOW), kTitle);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 800);
    EXPECT_EQ(viewport[3], 600);
    GLint depth = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    EXPECT_GE(depth, 16);  // the request was relaxed to what the display offers, not to nothing
    GLint doublebuffer = 0;
    glGetIntegerv(GL_DOUBLEBUFFER, &doublebuffer);
    EXPECT_EQ(doublebuffer, GL_TRUE);
}

TEST_F(GlWindow, DeletionReleasesEverythingAndLaterSwapsAreHarmless) {
    ASSERT_TRUE(CREATEOGLWINDOW(kTitle, 800, 600, 32, false));
    FPSCOUNT = 0;
    glClear(GL_COLOR_BUFFER_BIT);
    // While the window exists, a swap presents, returns 1 and counts a frame.
    EXPECT_EQ(swap_buffers(DCWINDOW), 1);
    EXPECT_EQ(FPSCOUNT, 1);
    const HWND window = HWINDOW;
    DELETEOGLWINDOW();
    EXPECT_FALSE(is_window(window));
    EXPECT_FALSE(has_current_gl_context());
    EXPECT_EQ(HWINDOW, window);  // the variables keep their values
    // After deletion, a swap on the old handle returns 0 and counts nothing.
    EXPECT_EQ(swap_buffers(DCWINDOW), 0);
    EXPECT_EQ(FPSCOUNT, 1);
}

TEST_F(GlWindow, TheFrameAfterTheCloseBoxIsDrawnSafely) {
    ASSERT_TRUE(CREATEOGLWINDOW(kTitle, 800, 600, 32, false));
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = platform::testing::native_window_id(HWINDOW);
    // The close arrives as a native window event, the same path a click on the close box takes.
    SDL_PushEvent(&close);
    // Pumps at most 100 times, so a close that is never handled fails the test instead of hanging
    // it.
    for (int frame = 0; frame < 100 && ACTIVE; ++frame) SETGLMSG();
    EXPECT_FALSE(ACTIVE);
    EXPECT_FALSE(is_window(HWINDOW));
    // The host's loop still draws and presents this frame.
    glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // With the window gone, the swap returns 0.
    EXPECT_EQ(swap_buffers(DCWINDOW), 0);
}

TEST_F(GlWindow, PresentedFramesBecomeTheFrameRateTitle) {
    VIEWFPS = true;
    ASSERT_TRUE(CREATEOGLWINDOW(kTitle, 800, 600, 32, false));
    FPSCOUNT = 0;
    // 300 presented frames, then one FPS_INTERVAL on the test clock; the title expected for that
    // count reads 60.
    for (int frame = 0; frame < 300; ++frame) swap_buffers(DCWINDOW);
    platform::testing::advance_clock(FPS_INTERVAL);
    const std::string expected = std::string(kTitle) + " - FPS [60]";
    // The title changes during message handling, so the loop pumps until it does, at most 200
    // times.
    for (int frame = 0; frame < 200 && title_of(HWINDOW) != expected; ++frame) SETGLMSG();
    EXPECT_EQ(title_of(HWINDOW), expected);
    EXPECT_STREQ(SDL_GetWindowTitle(native(HWINDOW)), expected.c_str());
    // Showing the rate resets the frame count.
    EXPECT_EQ(FPSCOUNT, 0);
}

TEST_F(GlWindow, FullScreenTakesTheScreenWithoutABorder) {
    // The video subsystem is started first so the display bounds can be read before the window
    // exists.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Rect screen{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &screen), 0);
    ASSERT_TRUE(CREATEOGLWINDOW(kTitle, 800, 600, 32, true));
    // A full-screen request ignores the 800 x 600 asked for and takes the screen's size, both in
    // WIDTH and HEIGHT and in the window itself.
    EXPECT_EQ(WIDTH, screen.w);
    EXPECT_EQ(HEIGHT, screen.h);
    int width = 0, height = 0;
    SDL_GetWindowSize(native(HWINDOW), &width, &height);
    EXPECT_EQ(width, screen.w);
    EXPECT_EQ(height, screen.h);
    EXPECT_TRUE(SDL_GetWindowFlags(native(HWINDOW)) & SDL_WINDOW_BORDERLESS);
}

TEST_F(GlWindow, SettingsMakeTheEmptyListOnceAContextIsCurrent) {
    ASSERT_TRUE(CREATEOGLWINDOW(kTitle, 800, 600, 32, false));
    MOUSEFREE = true;
    // Once a context is current, the settings call makes a display list, and the cursor ends at
    // the client centre: 400, 300 of 800 x 600.
    OGLWINDOWSETTING(ARROW, "", GENERIC, "");
    EXPECT_NE(OBJNULL, 0u);
    EXPECT_TRUE(glIsList(OBJNULL));
    POINT cursor{};
    get_cursor_pos(&cursor);
    EXPECT_EQ(cursor.X, 400);
    EXPECT_EQ(cursor.Y, 300);
    MOUSEFREE = false;
}

TEST(GlWindowFatal, NoContextEndsTheProcessWithTheInitialisationBox) {
    // The threadsafe style runs the statement in a fresh run of the test program, so SDL state
    // from other tests does not carry over.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // With the next context creation made to fail, the process must end with code 1 inside
    // CREATEOGLWINDOW; reaching exit(0) would give a different code.
    EXPECT_EXIT(
        {
            set_message_box_handler([](const std::string& text, const std::string& caption, uint32_t) {
                // Prints each box to standard error, where EXPECT_EXIT matches its caption and
                // text, and answers OK.
                std::fprintf(stderr, "box [%s] [%s]\n", caption.c_str(), text.c_str());
                return IDOK;
            });
            platform::testing::fail_next(platform::testing::Failure::CreateContext);
            CREATEOGLWINDOW(kTitle, 800, 600, 32, false);
            std::exit(0);
        },
        ::testing::ExitedWithCode(1),
        "box \\[Error\\] \\[la rispettiva applicazione non \xC3\xA8 stata inizilizata!\\]");
}

}  // namespace
