// Menus on a real window under X: the bar's strip above a client area that keeps its size and GL
// viewport, read back with the frame; popups over the frame where they were opened, kept inside the
// window; SDL's mouse and keys reaching the menus in the strip and the window below it.
#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/menu.h"
#include "platform/src/menu_look.h"
#include "platform/src/menu_mode.h"
#include "platform/sys.h"
#include "platform/testing/testing.h"
#include "tests/support/gl/composite_window.h"
#include "tests/support/gl/presented.h"
#include "tests/support/gl/sdl_events.h"
#include "tests/support/gl/settle.h"
#include "tests/support/window_classes.h"

using namespace composite;

namespace {

// Height of the bar's strip in pixels. The presented drawable is this many rows taller than the
// client area.
constexpr int32_t kStrip = kMenuStripHeight;
// Clear colour of the frame, compared exactly against the presented pixels.
constexpr uint32_t kGreen = 0x00C000;

// Turns a system colour index into the pixel word that the read-back holds, so the two can be
// compared with ==.
uint32_t colour_of(int32_t index) {
    return surface_colour(get_sys_color(index));
}

// A pixel is dark when all three channels are below 0x50. For example, 0x404040 counts and
// 0x505050 does not. Label text is counted this way instead of by exact glyph colours.
bool dark(uint32_t p) {
    return ((p >> 16) & 0xFF) < 0x50 && ((p >> 8) & 0xFF) < 0x50 && (p & 0xFF) < 0x50;
}

// Kept as a function-local static so that recording_procedure, a plain function, can append to it.
// Tests clear it before the part they check.
std::vector<MSG>& recorded() {
    static std::vector<MSG> messages;
    return messages;
}

// Records every message, then hands it to default processing so the window still behaves normally.
LRESULT recording_procedure(HWND window, int32_t message, WPARAM wparam, LPARAM lparam) {
    recorded().push_back(MSG{window, static_cast<uint32_t>(message), wparam, lparam, 0, {}});
    return def_window_proc(window, message, wparam, lparam);
}

// The presented drawable, strip included: 0x00RRGGBB words, top row first.
class Drawable {
public:
    // Reads the presented rows once. Later calls to at() see this snapshot, not anything drawn
    // afterwards.
    Drawable(int32_t width, int32_t height)
        : width_(width), height_(height), pixels_(gltest::presented_rows(width, height)) {}
    // Rows are stored top first, so the index is y * width + x. vector::at throws if it falls
    // outside.
    uint32_t at(int32_t x, int32_t y) const { return pixels_.at(static_cast<size_t>(y) * width_ + x); }
    // The box is half-open: the right column and the bottom row are not counted.
    int count(const RECT& box, bool (*test)(uint32_t)) const {
        int found = 0;
        for (int32_t y = box.top; y < box.bottom; ++y) {
            for (int32_t x = box.left; x < box.right; ++x) found += test(at(x, y)) ? 1 : 0;
        }
        return found;
    }
    int count_colour(const RECT& box, uint32_t colour) const {
        int found = 0;
        for (int32_t y = box.top; y < box.bottom; ++y) {
            for (int32_t x = box.left; x < box.right; ++x) found += at(x, y) == colour ? 1 : 0;
        }
        return found;
    }

private:
    int32_t width_;
    int32_t height_;
    std::vector<uint32_t> pixels_;
};

class MenuGl : public CompositeTest {
protected:
    // Builds a bar of File (a popup holding Open 11 and Save 12) and Help 13. It is attached
    // before the pixel format, so the window is made with the strip already there. A failed ASSERT
    // here only leaves this method.
    void before_pixel_format() override {
        file_ = create_popup_menu();
        append_menu(file_, MF_STRING, 11, "&Open");
        append_menu(file_, MF_STRING, 12, "&Save");
        bar_ = create_menu();
        append_menu(bar_, MF_POPUP, file_, "&File");
        append_menu(bar_, MF_STRING, 13, "&Help");
        ASSERT_EQ(set_menu(top_, bar_), 1);
    }
    void TearDown() override {
        // Closes any menu a test left open before the base class destroys the window.
        end_menu_mode();
        CompositeTest::TearDown();
    }

    Drawable presented(uint32_t clear_colour) const {
        present(clear_colour);
        // The drawable spans the strip and the client area, kHeight + kStrip rows.
        return Drawable(kWidth, kHeight + kStrip);
    }
    uint32_t native_id() const { return platform::testing::native_window_id(top_); }
    // Takes every waiting message as a frame loop does, translated then dispatched, and returns them.
    // Activation is left out: other programs' windows on the shared display take and give back the
    // focus at any time, and a deactivated window closes its menus.
    static std::vector<MSG> pump() {
        std::vector<MSG> taken;
        testqueue::settle([&](const MSG& msg) {
            if (msg.message == WM_ACTIVATE) return;
            taken.push_back(msg);
            testqueue::translate_and_dispatch(msg);
        });
        return taken;
    }
    // A bar item's middle in SDL window coordinates (the strip is the window's top rows).
    POINT bar_item_middle(int32_t item) const {
        // Item rectangles are given in strip coordinates. x is the middle of the item, y is the
        // strip's middle row.
        const RECT box = bar_item_rects(find_menu(bar_)).at(static_cast<size_t>(item));
        return POINT{(box.left + box.right) / 2, kStrip / 2};
    }

    HMENU bar_ = 0;
    HMENU file_ = 0;
};

TEST_F(MenuGl, TheClientAreaKeepsItsSizeAndTheViewportCoversIt) {
    int width = 0;
    int height = 0;
    SDL_Window* native = SDL_GetWindowFromID(native_id());
    SDL_GL_GetDrawableSize(native, &width, &height);
    EXPECT_EQ(width, kWidth);
    // The drawable includes the strip, while the client rectangle and the GL viewport cover only
    // the kWidth by kHeight area below it. The viewport's origin (0, 0) is GL's bottom-left, which
    // is the window's bottom edge.
    EXPECT_EQ(height, kHeight + kStrip);
    RECT client{};
    get_client_rect(top_, &client);
    EXPECT_EQ(client.right, kWidth);
    EXPECT_EQ(client.bottom, kHeight);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 0);
    EXPECT_EQ(viewport[1], 0);
    EXPECT_EQ(viewport[2], kWidth);
    EXPECT_EQ(viewport[3], kHeight);
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(native, &x, &y);
    // The native window stays at (40, 40), and the client corner sits kStrip lower on the screen.
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 40);
    POINT corner{0, 0};
    client_to_screen(top_, &corner);
    EXPECT_EQ(corner.X, 40);
    EXPECT_EQ(corner.Y, 40 + kStrip);
}

TEST_F(MenuGl, TheStripShowsTheBarAndTheClientAreaTheFrame) {
    const Drawable shown = presented(kGreen);
    const std::vector<RECT> items = bar_item_rects(find_menu(bar_));
    // Each bar item has more than 15 dark pixels of label. Past the last item, every strip pixel
    // is menu colour: (kWidth − last item's right) × kStrip pixels.
    for (const RECT& item : items) EXPECT_GT(shown.count(item, dark), 15) << "a label is missing";
    const RECT rest{items.back().right, 0, kWidth, kStrip};
    EXPECT_EQ(shown.count_colour(rest, colour_of(COLOR_MENU)), (kWidth - items.back().right) * kStrip);
    const RECT client{0, kStrip, kWidth, kStrip + kHeight};
    EXPECT_EQ(shown.count_colour(client, kGreen), kWidth * kHeight);
    // And the host's own read of its frame, from the viewport's corner, is the client area.
    const std::vector<uint32_t> frame_only = frame();
    EXPECT_EQ(at(frame_only, 0, 0), kGreen);
    EXPECT_EQ(at(frame_only, kWidth - 1, kHeight - 1), kGreen);
}

TEST_F(MenuGl, APopupShowsOverTheFrameWhereItWasOpened) {
    const HMENU popup = create_popup_menu();
    append_menu(popup, MF_STRING, 7, "&Reset");
    append_menu(popup, MF_SEPARATOR, 0, nullptr);
    append_menu(popup, MF_STRING | MF_CHECKED, 8, "&Smoke");
    // Screen point (40 + 30, 40 + kStrip + 25) maps to drawable point (30, kStrip + 25), because
    // the window sits at (40, 40) with the strip on its top rows.
    ASSERT_EQ(track_popup_menu(popup, 0, 40 + 30, 40 + kStrip + 25, 0, top_, nullptr), 1);
    const Drawable shown = presented(kGreen);
    const int32_t left = 30;
    const int32_t top = kStrip + 25;
    // From the outside in, the border is button face and then highlight, and the menu face starts
    // at (2, 2). The green pixels just left of and above the corner show the popup starts exactly
    // at the requested point.
    EXPECT_EQ(shown.at(left, top), colour_of(COLOR_BTNFACE));
    EXPECT_EQ(shown.at(left + 1, top + 1), colour_of(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(shown.at(left + 2, top + 2), colour_of(COLOR_MENU));
    EXPECT_EQ(shown.at(left - 1, top), kGreen);
    EXPECT_EQ(shown.at(left, top - 1), kGreen);
    const RECT area{left, top, left + 40, top + 50};
    EXPECT_GT(shown.count(area, dark), 20) << "no text in the popup";
    destroy_menu(popup);
}

TEST_F(MenuGl, ATallPopupIsKeptInsideTheWindowOverTheStrip) {
    const HMENU popup = create_popup_menu();
    for (uint32_t id = 1; id <= 12; ++id) append_menu(popup, MF_STRING, id, "Item");
    // Twelve items opened 5 pixels from the bottom-right corner cannot fit there. The popup is
    // moved up to the top of the strip and right-aligned with the window.
    ASSERT_EQ(track_popup_menu(popup, 0, 40 + kWidth - 5, 40 + kStrip + kHeight - 5, 0, top_, nullptr), 1);
    const Drawable shown = presented(kGreen);
    // It starts at the top of the strip, covering the bar, and reaches to the window's bottom-right,
    // cut there.
    RECT placed{};
    get_window_rect(menu_mode().open.levels.at(0).window, &placed);
    // Converts the popup's screen x to drawable x by taking off the window's 40.
    const int32_t left = placed.left - 40;
    EXPECT_EQ(placed.top, 40);
    EXPECT_EQ(placed.right, 40 + kWidth);
    EXPECT_EQ(shown.at(left, 0), colour_of(COLOR_BTNFACE));
    EXPECT_EQ(shown.at(left + 1, 1), colour_of(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(shown.at(kWidth - 1, 1), colour_of(COLOR_3DDKSHADOW));
    // The bottom row is still menu face, not a border, because the popup is cut at the window's
    // bottom edge.
    EXPECT_EQ(shown.at(kWidth - 3, kStrip + kHeight - 1), colour_of(COLOR_MENU));
    // Left of the popup, at the very bottom, the frame still shows.
    EXPECT_EQ(shown.at(left - 1, kStrip + kHeight - 1), kGreen);
    destroy_menu(popup);
}

TEST_F(MenuGl, MouseInTheStripReachesTheMenuAndBelowItTheWindowUnderIt) {
    ASSERT_TRUE(testclass::registered("MenuGlRecorder", recording_procedure));
    // A child covering the whole client area, so every mouse message below the strip is recorded.
    const HWND under =
        create_window_ex(0, "MenuGlRecorder", "", WS_CHILD | WS_VISIBLE, 0, 0, kWidth, kHeight, top_, 1, 0, nullptr);
    pump();
    // Pumping and clearing first keeps creation messages out of what follows.
    recorded().clear();
    const HWND bar = find_window(top_)->menu_bar;

    const POINT help = bar_item_middle(1);
    // Moving over Help highlights item 1 without any click.
    sdl_events::motion(native_id(), help.X, help.Y);
    pump();
    EXPECT_EQ(menu_mode().highlighted(bar), 1);
    // Client y is the window y minus kStrip: (50, kStrip + 30) reaches the child as (50, 30), and
    // the bar's highlight drops to -1.
    sdl_events::motion(native_id(), 50, kStrip + 30);
    pump();
    EXPECT_EQ(menu_mode().highlighted(bar), -1);
    ASSERT_FALSE(recorded().empty());
    EXPECT_EQ(recorded().back().message, WM_MOUSEMOVE);
    EXPECT_EQ(recorded().back().lParam, MAKELPARAM(50, 30));

    const POINT file = bar_item_middle(0);
    recorded().clear();
    sdl_events::click(native_id(), file.X, file.Y);
    pump();
    ASSERT_TRUE(menu_mode().active());
    // Two levels: the bar itself and the File popup.
    EXPECT_EQ(menu_mode().open.levels.size(), 2u);
    EXPECT_TRUE(recorded().empty()) << "the window under the bar heard of the click";
    const Drawable shown = presented(kGreen);
    const RECT item = bar_item_rects(find_menu(bar_)).at(0);
    // The popup's top-left sits on the first client row at the item's left edge. The item's own
    // top row shows the highlight.
    EXPECT_EQ(shown.at(item.left, kStrip), colour_of(COLOR_BTNFACE)) << "the popup is not below its item";
    EXPECT_EQ(shown.at(item.left + 1, 0), colour_of(COLOR_HIGHLIGHT)) << "the open item is not highlighted";

    sdl_events::click(native_id(), 150, kStrip + 100);  // elsewhere: closes, reaches nobody
    pump();
    EXPECT_FALSE(menu_mode().active());
    EXPECT_TRUE(recorded().empty());
    // With the menu closed, the same click reaches the child. The first of its two messages is the
    // button-down at client (150, 100).
    sdl_events::click(native_id(), 150, kStrip + 100);
    pump();
    ASSERT_EQ(recorded().size(), 2u);
    EXPECT_EQ(recorded()[0].hwnd, under);
    EXPECT_EQ(recorded()[0].message, WM_LBUTTONDOWN);
    EXPECT_EQ(recorded()[0].lParam, MAKELPARAM(150, 100));
}

TEST_F(MenuGl, KeysFromSdlDriveTheBarAndTheChoiceIsPosted) {
    sdl_events::stroke(native_id(), SDLK_LALT, KMOD_LALT);
    pump();
    ASSERT_TRUE(menu_mode().active());
    // Alt enters menu mode on the bar. The two Downs end on Save, and Return posts its id 12 to
    // the top window and leaves menu mode.
    sdl_events::stroke(native_id(), SDLK_DOWN);
    sdl_events::stroke(native_id(), SDLK_DOWN);
    sdl_events::key(native_id(), SDL_KEYDOWN, SDLK_RETURN);
    std::vector<MSG> commands;
    for (const MSG& msg : pump()) {
        if (msg.message == WM_COMMAND) commands.push_back(msg);
    }
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].hwnd, top_);
    EXPECT_EQ(commands[0].wParam, 12);
    EXPECT_FALSE(menu_mode().active());
    // Releases Return so the next part starts with no key held.
    sdl_events::key(native_id(), SDL_KEYUP, SDLK_RETURN);

    sdl_events::key(native_id(), SDL_KEYDOWN, SDLK_LALT, KMOD_LALT);
    // The "f" text under Alt matches the &File mnemonic. File opens as the second level with its
    // first item, Open, selected.
    sdl_events::stroke(native_id(), SDLK_f, KMOD_LALT, "f");  // Alt+F opens File
    sdl_events::key(native_id(), SDL_KEYUP, SDLK_LALT);
    pump();
    ASSERT_EQ(menu_mode().open.levels.size(), 2u);
    EXPECT_EQ(menu_mode().open.levels[1].menu, file_);
    EXPECT_EQ(menu_mode().open.levels[1].selected, 0);
}

// No bar is set before the pixel format, so the window starts without a strip.
class MenuAddedLater : public CompositeTest {};

TEST_F(MenuAddedLater, TheWindowGrowsDownwardAndKeepsItsPlace) {
    SDL_Window* native = SDL_GetWindowFromID(platform::testing::native_window_id(top_));
    const HMENU bar = create_menu();
    append_menu(bar, MF_STRING, 1, "&Go");
    // Adding a bar after creation grows the window downward by kStrip. Its position stays (40,
    // 40), and the client corner moves down by the strip.
    ASSERT_EQ(set_menu(top_, bar), 1);
    settle();
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(native, &x, &y);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 40);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(native, &width, &height);
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(height, kHeight + kStrip);
    POINT corner{0, 0};
    client_to_screen(top_, &corner);
    EXPECT_EQ(corner.Y, 40 + kStrip);

    // The frame after the one that met the new size: that one's back buffer was made afresh by the swap.
    for (int frame = 0; frame < 2; ++frame) {
        glViewport(0, 0, kWidth, kHeight);  // as a host sets it every frame
        present(kGreen);
    }
    const Drawable shown(kWidth, kHeight + kStrip);
    // The first 40 columns of the strip hold the "Go" label. The last column is menu colour in the
    // strip and frame green right below it.
    EXPECT_GT(shown.count(RECT{0, 0, 40, kStrip}, dark), 10);
    EXPECT_EQ(shown.at(kWidth - 1, 0), colour_of(COLOR_MENU));
    EXPECT_EQ(shown.at(kWidth - 1, kStrip), kGreen);

    // Removing the bar shrinks the window back to kHeight while its top stays at 40.
    ASSERT_EQ(set_menu(top_, 0), 1);
    settle();
    SDL_GetWindowSize(native, &width, &height);
    EXPECT_EQ(height, kHeight);
    SDL_GetWindowPosition(native, &x, &y);
    EXPECT_EQ(y, 40);
    destroy_menu(bar);
}

}  // namespace
