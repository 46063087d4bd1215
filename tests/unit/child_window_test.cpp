// Child windows without a display: which window a point falls on (rectangle, window region, z-order,
// visibility), and the pixel surface that follows a child's size.
#include <gtest/gtest.h>

#include <vector>

#include "platform/region.h"
#include "platform/src/win_table.h"
#include "platform/sys.h"
#include "platform/window.h"
#include "platform/src/win_table.h"
#include "tests/support/rounded_region.h"
#include "tests/support/window_classes.h"

using namespace platform;
using testshape::rounded_region;

namespace {

class ChildWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(testclass::registered("ChildWindowTest", testclass::plain_procedure));
        // Not visible, so no SDL window is made: hit-testing needs none.
        top_ = create_window_ex(0, "ChildWindowTest", "", WS_POPUP, 0, 0, 200, 100, 0, 0, 0, nullptr);
        ASSERT_NE(top_, 0u);
    }
    void TearDown() override { destroy_window(top_); }

    HWND child(int32_t x, int32_t y, int32_t width, int32_t height, HWND parent = 0) const {
        return create_window_ex(0, "ChildWindowTest", "", WS_CHILD | WS_VISIBLE, x, y, width, height,
                                parent ? parent : top_, 0, 0, nullptr);
    }

    struct Hit {
        HWND window;
        POINT local;
    };
    Hit hit(int32_t x, int32_t y) const {
        POINT local{-1, -1};
        const HWND window = window_at(top_, POINT{x, y}, &local);
        return Hit{window, local};
    }

    HWND top_ = 0;
};

TEST_F(ChildWindow, ARegionDecidesWhatOfTheRectangleTakesThePoint) {
    const HWND button = child(50, 20, 40, 40);
    ASSERT_EQ(set_window_rgn(button, rounded_region(), 0), 1);
    struct Case {
        int32_t x, y;
        bool on_button;
    };
    const Case cases[] = {
        {50, 20, false},  // the rectangle's corner, cut from the shape
        {57, 27, false},  // the last pixel of the cut corner
        {58, 28, true},   // where the two bands meet
        {57, 20, false},  // the top row left of the top band
        {58, 20, true},   // the top band's first pixel
        {89, 59, false},  // the opposite corner
        {89, 30, true},   // the right edge within the side band
        {90, 30, false},  // past the rectangle
        {70, 40, true},   // the middle
    };
    for (const Case& c : cases) {
        const Hit found = hit(c.x, c.y);
        EXPECT_EQ(found.window, c.on_button ? button : top_) << c.x << "," << c.y;
        const POINT expected = c.on_button ? POINT{c.x - 50, c.y - 20} : POINT{c.x, c.y};
        EXPECT_EQ(found.local.X, expected.X) << c.x << "," << c.y;
        EXPECT_EQ(found.local.Y, expected.Y) << c.x << "," << c.y;
    }
}

TEST_F(ChildWindow, APointOutsideTheShapeFallsToTheSiblingBelow) {
    const HWND below = child(40, 10, 60, 60);
    const HWND above = child(50, 20, 40, 40);
    set_window_rgn(above, rounded_region(), 0);
    EXPECT_EQ(hit(50, 20).window, below);  // cut corner of the upper one
    EXPECT_EQ(hit(50, 20).local.X, 10);
    EXPECT_EQ(hit(70, 40).window, above);
    EXPECT_EQ(hit(41, 11).window, below);
    EXPECT_EQ(hit(20, 5).window, top_);
    // Removing the shape gives the whole rectangle back.
    set_window_rgn(above, 0, 0);
    EXPECT_EQ(hit(50, 20).window, above);
}

TEST_F(ChildWindow, LaterChildrenLieAboveEarlierOnes) {
    const HWND first = child(10, 10, 50, 50);
    const HWND second = child(30, 30, 50, 50);
    EXPECT_EQ(hit(40, 40).window, second);
    EXPECT_EQ(hit(15, 15).window, first);
    EXPECT_EQ(hit(75, 75).window, second);
}

TEST_F(ChildWindow, HiddenChildrenAndWhatTheyHoldTakeNothing) {
    const HWND panel = child(10, 10, 80, 80);
    const HWND inner = child(10, 10, 20, 20, panel);
    EXPECT_EQ(hit(25, 25).window, inner);
    EXPECT_EQ(hit(25, 25).local.X, 5);
    show_window(panel, SW_HIDE);
    EXPECT_EQ(hit(25, 25).window, top_);
    show_window(panel, SW_SHOW);
    show_window(inner, SW_HIDE);
    EXPECT_EQ(hit(25, 25).window, panel);
}

TEST_F(ChildWindow, AChildShapesWhatItsOwnChildrenTake) {
    const HWND button = child(50, 20, 40, 40);
    const HWND inner = child(0, 0, 40, 40, button);
    set_window_rgn(button, rounded_region(), 0);
    // The corner lies in the inner child's rectangle, but outside its parent's shape.
    EXPECT_EQ(hit(51, 21).window, top_);
    EXPECT_EQ(hit(70, 40).window, inner);
}

TEST_F(ChildWindow, TheSurfaceFollowsTheChildsSize) {
    const HWND window = child(5, 5, 30, 20);
    PixelSurface& surface = find_window(window)->surface;
    EXPECT_EQ(surface.width, 30);
    EXPECT_EQ(surface.height, 20);
    EXPECT_EQ(surface.pixels.size(), 600u);
    surface.fill(RECT{0, 0, 30, 20}, 0x123456);
    const uint64_t painted = surface.version;

    move_window(window, 50, 40, 30, 20, 0);  // moved only: the pixels stay
    EXPECT_EQ(surface.version, painted);
    EXPECT_EQ(surface.pixels[599], 0x123456u);

    move_window(window, 50, 40, 64, 8, 0);
    EXPECT_EQ(surface.width, 64);
    EXPECT_EQ(surface.height, 8);
    ASSERT_EQ(surface.pixels.size(), 512u);
    EXPECT_NE(surface.version, painted);
    EXPECT_EQ(surface.pixels[0], 0u);  // a new size starts black, to be painted

    move_window(window, 0, 0, -5, 10, 0);
    EXPECT_EQ(surface.width, 0);
    EXPECT_TRUE(surface.pixels.empty());
}

TEST_F(ChildWindow, BeginPaintErasesWithTheClassBrush) {
    static const bool registered = [] {
        WNDCLASS window_class{};
        window_class.lpfnWndProc = testclass::plain_procedure;
        window_class.hbrBackground = get_sys_color_brush(COLOR_BTNFACE);
        window_class.lpszClassName = "ChildWindowFace";
        return register_class(&window_class) != 0;
    }();
    ASSERT_TRUE(registered);
    uint32_t face = 0;
    brush_colour(get_sys_color_brush(COLOR_BTNFACE), &face, nullptr);
    const uint32_t expected = ((face & 0xFF) << 16) | (face & 0xFF00) | (face >> 16);

    const HWND faced =
        create_window_ex(0, "ChildWindowFace", "", WS_CHILD | WS_VISIBLE, 0, 0, 4, 2, top_, 0, 0, nullptr);
    const HWND hollow = child(10, 10, 4, 2);  // a class without a brush
    PAINTSTRUCT paint{};
    begin_paint(faced, &paint);
    end_paint(faced, &paint);
    EXPECT_EQ(paint.fErase, 0);  // the brush erased it
    EXPECT_EQ(find_window(faced)->surface.pixels, std::vector<uint32_t>(8, expected));
    begin_paint(hollow, &paint);
    end_paint(hollow, &paint);
    EXPECT_NE(paint.fErase, 0);  // nothing did: the painter is to erase
    EXPECT_TRUE(find_window(hollow)->surface.blank());

    // Only what was invalidated with an erase is erased.
    PixelSurface& surface = find_window(faced)->surface;
    surface.fill(RECT{0, 0, 4, 2}, 0);
    const RECT right_half{2, 0, 4, 2};
    invalidate_rect(faced, &right_half, 1);
    begin_paint(faced, &paint);
    end_paint(faced, &paint);
    EXPECT_EQ(surface.pixels, (std::vector<uint32_t>{0, 0, expected, expected, 0, 0, expected, expected}));
    surface.fill(RECT{0, 0, 4, 2}, 0);
    invalidate_rect(faced, nullptr, 0);
    begin_paint(faced, &paint);
    end_paint(faced, &paint);
    EXPECT_EQ(surface.pixels, std::vector<uint32_t>(8, 0));
}

TEST_F(ChildWindow, FillingIsClippedToTheSurface) {
    PixelSurface surface;
    surface.fit(4, 3);
    surface.fill(RECT{-10, 1, 2, 100}, 0xABCDEF);
    const std::vector<uint32_t> expected = {0, 0, 0, 0, 0xABCDEF, 0xABCDEF, 0, 0, 0xABCDEF, 0xABCDEF, 0, 0};
    EXPECT_EQ(surface.pixels, expected);
    const uint64_t before = surface.version;
    surface.fill(RECT{5, 0, 9, 3}, 0xFFFFFF);  // wholly outside: nothing changes
    EXPECT_EQ(surface.version, before);
}

}  // namespace
