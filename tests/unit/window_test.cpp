// Window records and the framework's creation steps without a display: class fields, styles, status
// bar, stale handles, and the three fatal failures (the process ends with code 1 after the error box).
#include "corvel/window.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "corvel/state.h"
#include "corvel/wndproc.h"
#include "platform/cursor.h"
#include "platform/dialog.h"
#include "platform/gl_context.h"
#include "platform/queue.h"
#include "platform/sys.h"
#include "platform/testing/testing.h"
#include "platform/window.h"
#include "tests/support/messages.h"

using namespace corvel;
using namespace platform;

namespace {

// The log of WM_CREATE and WM_DESTROY calls as "create <handle>" and "destroy <handle>". The
// fixture empties it before each test.
std::vector<std::string> events;

LRESULT logging_procedure(HWND window, int32_t message, WPARAM, LPARAM) {
    if (message == WM_CREATE || message == WM_DESTROY) {
        char line[64];
        std::snprintf(line, sizeof line, "%s %u", message == WM_CREATE ? "create" : "destroy", window);
        events.push_back(line);
    }
    // Answers 0 to every message, so creation always goes ahead.
    return 0;
}

// Records the handle at WM_CREATE, because create_window_ex returns 0 for a cancelled window and
// gives the test no other way to learn it.
HWND refused = 0;  // the window refusing_procedure was created for

// Logs as logging_procedure does and answers its creation with -1.
LRESULT refusing_procedure(HWND window, int32_t message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_CREATE) refused = window;
    logging_procedure(window, message, wparam, lparam);
    // -1 is returned only for WM_CREATE; WM_DESTROY still gets 0 after being logged.
    return message == WM_CREATE ? -1 : 0;
}

// Only the procedure and the name are set; every other field of the class stays zero.
void register_test_class(const char* name, WNDPROC procedure) {
    WNDCLASS window_class{};
    window_class.lpfnWndProc = procedure;
    window_class.lpszClassName = name;
    register_class(&window_class);
}

// Error boxes are answered here and written to stderr, where the death tests look for them.
void report_boxes() {
    // Accepts each box at once with IDOK. The printed line includes the style so the death tests
    // can match "style 0" in their pattern.
    set_message_box_handler([](const std::string& text, const std::string& caption, uint32_t style) {
        std::fprintf(stderr, "box [%s] [%s] style %u\n", caption.c_str(), text.c_str(), style);
        return IDOK;
    });
}

// Unregisters both framework classes so the next WINDOWREGISTER starts from nothing and can
// succeed again.
void forget_framework_classes() {
    unregister_class("GLWindow", 0);
    unregister_class(SZHOVERCLASS, 0);
}

class Window : public ::testing::Test {
protected:
    void SetUp() override {
        report_boxes();
        events.clear();
    }
};

TEST_F(Window, ClassesAreKnownByNameOnce) {
    register_test_class("Once", logging_procedure);
    WNDCLASS again{};
    again.lpfnWndProc = logging_procedure;
    again.lpszClassName = "Once";
    // A second class under the same name is refused. The class info still shows the first
    // registration's procedure.
    EXPECT_EQ(register_class(&again), 0);
    WNDCLASSEX info{};
    EXPECT_NE(get_class_info_ex(0, "Once", &info), 0);
    EXPECT_EQ(info.lpfnWndProc, logging_procedure);
    EXPECT_EQ(get_class_info_ex(0, "Never", &info), 0);
    // An unknown class gets 0 both from get_class_info_ex and from create_window_ex.
    EXPECT_EQ(create_window_ex(0, "Never", "", WS_POPUP, 0, 0, 1, 1, 0, 0, 0, nullptr), 0u);
    WNDCLASS nameless{};
    nameless.lpfnWndProc = logging_procedure;
    // A class with no name is refused.
    EXPECT_EQ(register_class(&nameless), 0);
}

TEST_F(Window, DestructionSendsWmDestroyToTheWindowThenItsChildren) {
    register_test_class("Family", logging_procedure);
    const HWND parent = create_window_ex(0, "Family", "p", WS_POPUP, 0, 0, 200, 100, 0, 0, 0, nullptr);
    const HWND child = create_window_ex(0, "Family", "c", WS_CHILD, 10, 10, 20, 20, parent, 5, 0, nullptr);
    ASSERT_NE(child, 0u);
    EXPECT_EQ(get_parent(child), parent);
    // A WS_CHILD window with no parent is refused before WM_CREATE, so the log holds only two
    // creates.
    EXPECT_EQ(create_window_ex(0, "Family", "orphan", WS_CHILD, 0, 0, 1, 1, 0, 0, 0, nullptr), 0u);
    EXPECT_NE(destroy_window(parent), 0);
    const std::vector<std::string> expected = {"create " + std::to_string(parent), "create " + std::to_string(child),
                                               "destroy " + std::to_string(parent), "destroy " + std::to_string(child)};
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(is_window(child));
    // Destroying a handle that is already gone returns 0 and logs nothing more, so the log stays
    // at four lines.
    EXPECT_EQ(destroy_window(parent), 0);  // stale: harmless
    EXPECT_EQ(events.size(), 4u);
}

// The window is destroyed again, as on Windows: it hears WM_DESTROY, and nothing keeps it.
TEST_F(Window, ACreationMessageAnsweredMinusOneCancelsTheWindow) {
    register_test_class("Refusing", refusing_procedure);
    register_test_class("Holding", logging_procedure);
    const HWND parent = create_window_ex(0, "Holding", "", WS_POPUP, 0, 0, 100, 100, 0, 0, 0, nullptr);
    const struct {
        const char* name;
        uint32_t style;
        HWND parent;
    } cases[] = {
        {"hidden", WS_POPUP, 0}, {"visible", WS_POPUP | WS_VISIBLE, 0}, {"child", WS_CHILD | WS_VISIBLE, parent}};
    for (const auto& c : cases) {
        events.clear();
        refused = 0;
        // The creation fails with 0, while refused holds the handle that WM_CREATE saw.
        EXPECT_EQ(create_window_ex(0, "Refusing", "", c.style, 0, 0, 10, 10, c.parent, 0, 0, nullptr), 0u) << c.name;
        ASSERT_NE(refused, 0u) << c.name;
        EXPECT_FALSE(is_window(refused)) << c.name;
        const std::vector<std::string> expected = {"create " + std::to_string(refused),
                                                   "destroy " + std::to_string(refused)};
        EXPECT_EQ(events, expected) << c.name;
        // A visible window that was cancelled must not have become the foreground window.
        EXPECT_NE(get_foreground_window(), refused) << c.name;
        if (is_window(refused)) destroy_window(refused);  // kept by mistake: a visible one asks for paint forever
    }
    destroy_window(parent);
}

TEST_F(Window, StaleDeviceContextsAndWindowsFailHarmlessly) {
    register_test_class("Stale", logging_procedure);
    const HWND window = create_window_ex(0, "Stale", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
    const HDC dc = get_dc(window);
    ASSERT_NE(dc, 0u);
    // A DC is released only once: the second release, and swap_buffers on the released DC, both
    // return 0.
    EXPECT_EQ(release_dc(window, dc), 1);
    EXPECT_EQ(release_dc(window, dc), 0);
    EXPECT_EQ(swap_buffers(dc), 0);
    const HDC kept = get_dc(window);
    destroy_window(window);
    // A DC taken before the window was destroyed fails every later call.
    EXPECT_EQ(swap_buffers(kept), 0);
    EXPECT_EQ(release_dc(window, kept), 0);
    EXPECT_EQ(set_window_text(window, "x"), 0);
    EXPECT_EQ(set_capture(window), 0u);
    EXPECT_EQ(update_window(window), 0);
    EXPECT_EQ(wgl_make_current(kept, 0), 1);  // no context: nothing to look at
    EXPECT_EQ(wgl_delete_context(0), 0);
}

TEST_F(Window, TitlesPropertiesAndRectangles) {
    register_test_class("Plain", logging_procedure);
    const HWND window = create_window_ex(0, "Plain", "Caf\xE9", WS_POPUP, 30, 40, 320, 200, 0, 0, 0, nullptr);
    char title[8];
    // Returns the length without the NUL: 4 bytes for the four-character title.
    EXPECT_EQ(get_window_text(window, title, sizeof title), 4);
    EXPECT_STREQ(title, "Caf\xE9");
    EXPECT_EQ(get_window_text(window, title, 3), 2);  // cut to fit, NUL included
    EXPECT_STREQ(title, "Ca");
    RECT client{}, outer{};
    get_client_rect(window, &client);
    get_window_rect(window, &outer);
    EXPECT_EQ(client.right, 320);
    EXPECT_EQ(client.bottom, 200);
    EXPECT_EQ(outer.left, 30);
    // The outer rectangle's bottom is 40 + 200 = 240, so this popup's outer size equals its client
    // size.
    EXPECT_EQ(outer.bottom, 240);
    EXPECT_EQ(set_prop(window, "A", 7), 1);
    EXPECT_EQ(get_prop(window, "A"), 7u);
    EXPECT_EQ(remove_prop(window, "A"), 7u);
    EXPECT_EQ(get_prop(window, "A"), 0u);
    destroy_window(window);
}

TEST_F(Window, StatusBarSitsAtTheBottomWithTextAndParts) {
    register_test_class("Framed", logging_procedure);
    const HWND parent = create_window_ex(0, "Framed", "", WS_POPUP, 0, 0, 800, 600, 0, 0, 0, nullptr);
    // STATUSITEM is indexed from 1 to 20. Clearing it first stops edges left by earlier tests from
    // becoming parts.
    for (int i = 1; i <= 20; ++i) STATUSITEM[i] = 0;
    STATUSITEM[1] = 100, STATUSITEM[2] = 200, STATUSITEM[3] = -1;
    MAXSTATUSITEM = 3;
    const HWND status = CREATESTATUSBAR(parent);
    ASSERT_NE(status, 0u);
    EXPECT_EQ(AWND, status);
    EXPECT_EQ(get_parent(status), parent);
    EXPECT_STREQ(FILENAME.data(), "Percorso file");
    // "Percorso file" is 13 characters, so index 13 and every byte up to 260 must be NUL.
    for (int i = 13; i <= 260; ++i) ASSERT_EQ(FILENAME[i], '\0');
    char text[32];
    get_window_text(status, text, sizeof text);
    EXPECT_STREQ(text, "Percorso file");
    RECT rect{};
    get_window_rect(status, &rect);
    EXPECT_EQ(rect.bottom, 600);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.right, 800);
    EXPECT_LT(rect.top, 600);
    int32_t parts[4] = {};
    // The bar has 3 parts, and parts[0] comes from STATUSITEM[1]. EDGES keeps the same indices as
    // STATUSITEM, so EDGES[2] is 200.
    ASSERT_EQ(status_get_parts(status, 4, parts), 3);
    EXPECT_EQ(parts[0], 100);
    EXPECT_EQ(parts[2], -1);
    EXPECT_EQ(EDGES[2], 200);

    MAXSTATUSITEM = 0;
    // Each call makes a new bar under parent; they all go when parent is destroyed.
    EXPECT_EQ(status_get_parts(CREATESTATUSBAR(parent), 4, parts), 0);
    MAXSTATUSITEM = 99;  // more than the tables hold: only their 20
    EXPECT_EQ(status_get_parts(CREATESTATUSBAR(parent), 4, parts), 20);
    MAXSTATUSITEM = 0;
    // With no parent no bar is made, and AWND is reset to 0.
    EXPECT_EQ(CREATESTATUSBAR(0), 0u);
    EXPECT_EQ(AWND, 0u);
    destroy_window(parent);
}

TEST_F(Window, RegistrationFillsBothClasses) {
    forget_framework_classes();
    // Chooses the stock cross cursor and the generic icon for the GL class.
    OGLWINDOWSETTING(CROSS, "", GENERIC, "");
    EXPECT_EQ(OBJNULL, 0u);  // no context yet
    EXPECT_TRUE(FOGONOFF);
    ASSERT_TRUE(WINDOWREGISTER());
    WNDCLASSEX gl{};
    ASSERT_NE(get_class_info_ex(0, "GLWindow", &gl), 0);
    EXPECT_EQ(gl.style, 3u);
    EXPECT_EQ(gl.lpfnWndProc, GLWNDPROC);
    EXPECT_EQ(gl.hCursor, load_cursor(0, IDC_CROSS));
    EXPECT_EQ(gl.hIcon, load_icon(0, IDI_APPLICATION));
    EXPECT_EQ(gl.hbrBackground, get_sys_color_brush(COLOR_BTNFACE));
    EXPECT_EQ(gl.hInstance, get_module_handle(nullptr));
    EXPECT_EQ(WINDOWCLASSEX.cbSize, 48u);
    EXPECT_STREQ(WINDOWCLASSEX.lpszClassName, "IMAGEBUTTON");
    EXPECT_EQ(WINDOWCLASSEX.hbrBackground, get_stock_object(NULL_BRUSH));
    EXPECT_EQ(WINDOWCLASSEX.hCursor, load_cursor(0, IDC_ARROW));
    bool hollow = false;
    // The IMAGEBUTTON class's background is a hollow brush, reported without asking for its
    // colour.
    EXPECT_TRUE(brush_colour(WINDOWCLASSEX.hbrBackground, nullptr, &hollow));
    EXPECT_TRUE(hollow);
    EXPECT_FALSE(WINDOWREGISTER());  // the GL class is registered once per process
    forget_framework_classes();
}

TEST_F(Window, MissingCursorFileLeavesTheClassWithoutACursor) {
    forget_framework_classes();
    // Both the cursor and the icon come from files that do not exist. The class is still
    // registered, with null handles.
    OGLWINDOWSETTING(FILECURSOR, "/nonexistent/cursor.cur", FILEICON, "/nonexistent/icon.ico");
    ASSERT_TRUE(WINDOWREGISTER());
    WNDCLASSEX gl{};
    get_class_info_ex(0, "GLWindow", &gl);
    EXPECT_EQ(gl.hCursor, 0u);
    EXPECT_EQ(gl.hIcon, 0u);
    forget_framework_classes();
    // Puts back the arrow cursor and generic icon so later tests do not inherit the file settings.
    OGLWINDOWSETTING(ARROW, "", GENERIC, "");
}

TEST_F(Window, WindowedCreationUsesItsStyleAndSize) {
    forget_framework_classes();
    ASSERT_TRUE(WINDOWREGISTER());
    FULLSCREEN = false;
    WIDTH = 800, HEIGHT = 600;
    ACTIVE = false;
    const HWND window = WINDOWCREATE("Esplosione 3D - Z gerera esplosione");
    ASSERT_NE(window, 0u);
    // Creation sets ACTIVE and brings the window to the foreground. Destroying it clears ACTIVE
    // again.
    EXPECT_TRUE(ACTIVE);
    EXPECT_EQ(get_foreground_window(), window);
    RECT rect{};
    get_window_rect(window, &rect);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.right, 800);
    EXPECT_EQ(rect.bottom, 600);
    destroy_window(window);
    EXPECT_FALSE(ACTIVE);
    // Empties the queue so the messages this window left behind do not reach later tests.
    testqueue::drain_messages();
    forget_framework_classes();
}

// name labels the test, failure is the platform step made to fail, and box is the text the error
// box must carry.
struct FatalCase {
    const char* name;
    platform::testing::Failure failure;
    const char* box;
};

class Fatal : public ::testing::TestWithParam<FatalCase> {};

TEST_P(Fatal, EndsTheProcessWithCodeOneAfterTheErrorBoxAndTheSameLineOnTheTerminal) {
    // With the "threadsafe" style gtest runs the death test in a fresh run of the test binary.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const FatalCase& c = GetParam();
    // fail_next makes the chosen platform step fail during CREATEOGLWINDOW. If the call returns
    // instead of ending the process, the exit code 0 fails the check.
    EXPECT_EXIT(
        {
            report_boxes();
            forget_framework_classes();
            SHOWMENUBAR = true;  // with no builder set: skipped, not called
            SHOWSTATUSBAR = true;
            platform::testing::fail_next(c.failure);
            CREATEOGLWINDOW("App", 800, 600, 32, false);
            std::fprintf(stderr, "returned\n");
            std::exit(0);
        },
        ::testing::ExitedWithCode(1),
        // The text is said on the terminal first, under the program's name, then shown in the box.
        std::string(program_invocation_short_name) + ": " + c.box + "\n" + "box \\[Error\\] \\[" + c.box +
            "\\] style 0");
}

// One case for each step whose failure ends the process: class registration, window creation and
// pixel format choice.
INSTANTIATE_TEST_SUITE_P(Steps, Fatal,
                         ::testing::Values(FatalCase{"Registration", platform::testing::Failure::RegisterClass,
                                                     "Errore di registro per la rispettiva applicazione!"},
                                           FatalCase{"Window", platform::testing::Failure::CreateWindow,
                                                     "Impossibile creare la finestra per la rispettiva applicazione!"},
                                           // UTF-8 of the single Windows-1252 byte 0xE8 that the text carries.
                                           FatalCase{"PixelFormat", platform::testing::Failure::ChoosePixelFormat,
                                                     "la rispettiva applicazione non \xC3\xA8 stata inizilizata!"}),
                         [](const ::testing::TestParamInfo<FatalCase>& info) { return std::string(info.param.name); });

// WINDOWREGISTER already registers the GL class here, so CREATEOGLWINDOW's own registration fails
// and the process ends with the registration box.
TEST(FatalSecondCreation, ASecondWindowFailsAtRegistration) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            report_boxes();
            forget_framework_classes();
            WINDOWREGISTER();
            CREATEOGLWINDOW("App", 800, 600, 32, false);
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), "box \\[Error\\] \\[Errore di registro per la rispettiva applicazione!\\]");
}

}  // namespace
