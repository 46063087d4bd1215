// The menu bar's strip without a display: the window grows by it above a client area that keeps its
// size, points in it fall on the bar, the status bar stays at the client area's bottom, and moving or
// removing the bar keeps every rectangle consistent.
#include <gtest/gtest.h>

#include "platform/menu.h"
#include "platform/src/menu_look.h"
#include "platform/src/win_table.h"
#include "platform/window.h"
#include "platform/src/win_table.h"
#include "tests/support/window_classes.h"

using namespace platform;

namespace {

// Fixture: a 400x300 WS_POPUP top-level window at screen (100, 50) and a one-item menu that starts
// detached, so each test chooses whether and how the menu becomes the bar.
class MenuStrip : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(testclass::registered("MenuStrip", testclass::plain_procedure));
        window_ = create_window_ex(0, "MenuStrip", "", WS_POPUP, 100, 50, 400, 300, 0, 0, 0, nullptr);
        menu_ = create_menu();
        append_menu(menu_, MF_STRING, 1, "&Go");
    }
    void TearDown() override {
        // While the menu is still the bar, destroy_window below releases it instead, so it is
        // destroyed only once either way.
        if (get_menu(window_) != menu_) destroy_menu(menu_);  // a window destroys only its own bar's menu
        destroy_window(window_);
    }

    // Builds the client area's screen rectangle from its size and the screen position of its (0,
    // 0) corner; with a bar that corner sits a strip below the frame's top, e.g. 50 + 20 = 70.
    static RECT client_on_screen(HWND window) {
        RECT client{};
        get_client_rect(window, &client);
        POINT corner{0, 0};
        client_to_screen(window, &corner);
        return RECT{corner.X, corner.Y, corner.X + client.right, corner.Y + client.bottom};
    }
    // Four separate expectations, so a failure names the edge that differs.
    static void expect_rect(const RECT& rect, int32_t left, int32_t top, int32_t right, int32_t bottom) {
        EXPECT_EQ(rect.left, left);
        EXPECT_EQ(rect.top, top);
        EXPECT_EQ(rect.right, right);
        EXPECT_EQ(rect.bottom, bottom);
    }

    HWND window_ = 0;
    HMENU menu_ = 0;
};

TEST_F(MenuStrip, TheWindowGrowsByTheStripAndTheClientAreaKeepsItsSize) {
    // set_menu answers 1 when the window takes the menu and 0 when it refuses it.
    ASSERT_EQ(set_menu(window_, menu_), 1);
    // The numbers below rest on a 20-row strip: a client area of 300 rows below it puts the
    // frame's bottom at 50 + 20 + 300 = 370.
    ASSERT_EQ(kMenuStripHeight, 20);
    RECT rect{};
    get_client_rect(window_, &rect);
    expect_rect(rect, 0, 0, 400, 300);
    get_window_rect(window_, &rect);
    expect_rect(rect, 100, 50, 500, 370);  // the frame's top-left stays where it was
    expect_rect(client_on_screen(window_), 100, 70, 500, 370);

    // Detaching shrinks the frame back by the strip while the client area keeps 300 rows and moves
    // up to the frame's top.
    ASSERT_EQ(set_menu(window_, 0), 1);
    get_window_rect(window_, &rect);
    expect_rect(rect, 100, 50, 500, 350);
    expect_rect(client_on_screen(window_), 100, 50, 500, 350);
}

TEST_F(MenuStrip, PointsInTheStripFallOnTheBarAndBelowItOnTheWindow) {
    ASSERT_EQ(set_menu(window_, menu_), 1);
    // The bar is a window of its own, found through the frame's table entry.
    const HWND bar = find_window(window_)->menu_bar;
    ASSERT_NE(bar, 0u);
    POINT local{};
    // (10, -5) is in client coordinates, 5 rows above the client area and so inside the strip; in
    // the bar's own coordinates that is (10, -5 + 20) = (10, 15).
    EXPECT_EQ(window_at(window_, POINT{10, -5}, &local), bar);
    EXPECT_EQ(local.X, 10);
    EXPECT_EQ(local.Y, 15);
    // Below the strip the point stays with the window, still in client coordinates.
    EXPECT_EQ(window_at(window_, POINT{10, 5}, &local), window_);
    EXPECT_EQ(local.Y, 5);
    RECT rect{};
    get_window_rect(bar, &rect);
    // The bar covers the frame's full width and its top 20 rows.
    expect_rect(rect, 100, 50, 500, 70);
}

TEST_F(MenuStrip, ChildrenStayBelowTheMenuWindowsAndTheStatusBarAtTheBottom) {
    ASSERT_EQ(set_menu(window_, menu_), 1);
    const HWND status = create_status_window(WS_CHILD | WS_VISIBLE, "", window_, 1);
    // Made after the bar and placed at y -20, this child overlaps the strip (rows -20 to 30) as
    // well as the client area.
    const HWND later =
        create_window_ex(0, "MenuStrip", "", WS_CHILD | WS_VISIBLE, 0, -20, 50, 50, window_, 2, 0, nullptr);
    RECT rect{};
    get_window_rect(status, &rect);
    // The status bar's bottom meets the client area's bottom on screen, 70 + 300 = 370.
    EXPECT_EQ(rect.bottom, 370);
    // The bar stays last among the children even after a later child is added.
    EXPECT_EQ(find_window(window_)->children.back(), find_window(window_)->menu_bar);
    POINT local{};
    EXPECT_EQ(window_at(window_, POINT{10, -5}, &local), find_window(window_)->menu_bar)
        << "a child made later covered the bar";
    // At (10, 5), below the strip, the later child is found because it spans x 0 to 50 and y -20
    // to 30.
    EXPECT_EQ(window_at(window_, POINT{10, 5}, &local), later);
}

TEST_F(MenuStrip, MovingAWindowWithABarPlacesItsFrame) {
    ASSERT_EQ(set_menu(window_, menu_), 1);
    // Unlike creation, move_window's size is the whole frame's: 300x220 gives a frame from (10,
    // 20) to (310, 240) and a client area 200 rows tall starting at y 40.
    ASSERT_EQ(move_window(window_, 10, 20, 300, 220, 0), 1);
    RECT rect{};
    get_window_rect(window_, &rect);
    expect_rect(rect, 10, 20, 310, 240);
    expect_rect(client_on_screen(window_), 10, 40, 310, 240);
    get_window_rect(find_window(window_)->menu_bar, &rect);
    expect_rect(rect, 10, 20, 310, 40);  // the bar follows the window's width
}

TEST_F(MenuStrip, AMenuGivenAtCreationIsTheBar) {
    // A menu passed at creation becomes the bar, and the given size stays the client area's: 100
    // rows of client plus 20 of strip make the frame 120 tall.
    const HWND window = create_window_ex(0, "MenuStrip", "", WS_POPUP, 0, 0, 200, 100, 0, menu_, 0, nullptr);
    EXPECT_EQ(get_menu(window), menu_);
    RECT rect{};
    get_client_rect(window, &rect);
    expect_rect(rect, 0, 0, 200, 100);
    get_window_rect(window, &rect);
    expect_rect(rect, 0, 0, 200, 120);
    // Detached before destruction, so destroy_window leaves menu_ for the fixture's TearDown to
    // destroy.
    set_menu(window, 0);
    destroy_window(window);
}

TEST_F(MenuStrip, OnlyTopLevelWindowsAndLiveMenus) {
    // A child window refuses a bar: set_menu answers 0.
    const HWND child = create_window_ex(0, "MenuStrip", "", WS_CHILD, 0, 0, 10, 10, window_, 1, 0, nullptr);
    EXPECT_EQ(set_menu(child, menu_), 0);
    // The handle of a menu already destroyed is refused too, and the window stays without a bar.
    const HMENU gone = create_menu();
    destroy_menu(gone);
    EXPECT_EQ(set_menu(window_, gone), 0);
    EXPECT_EQ(get_menu(window_), 0u);
    // draw_menu_bar answers 0 for a window that has no bar.
    EXPECT_EQ(draw_menu_bar(window_), 0);
    RECT rect{};
    get_window_rect(window_, &rect);
    // No strip was added, so the frame keeps its size without a bar.
    expect_rect(rect, 100, 50, 500, 350);
}

}  // namespace
