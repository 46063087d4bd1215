// The mouse and menus, driven by messages through the queue: hover on the bar, a press on a bar item
// opening its popup and the open popup following the pointer along the bar, hover selecting and opening
// sub-menus, a release choosing, and a click elsewhere closing everything without reaching the window.
#include <gtest/gtest.h>

#include "tests/support/menu_fixture.h"

using namespace menu_test;

namespace {

using MenuMouse = MenuTest;
using Levels = std::vector<std::pair<HMENU, int32_t>>;

// Sends a mouse message straight to the bar, as the queue does for a point in the strip.
void to_bar(HWND bar, int32_t message, POINT in_client) {
    post_message(bar, message, 0, MAKELPARAM(in_client.X, in_client.Y + kMenuStripHeight));
}

// A context menu with one command, Reset (7).
HMENU reset_popup() {
    const HMENU popup = create_popup_menu();
    append_menu(popup, MF_STRING, 7, "&Reset");
    return popup;
}

TEST_F(MenuMouse, TheBarHighlightsTheItemUnderThePointerUntilItLeaves) {
    to_bar(bar_window(), WM_MOUSEMOVE, bar_middle(kEdit));
    pump();
    EXPECT_EQ(menu_mode().highlighted(bar_window()), kEdit);
    EXPECT_TRUE(open_levels().empty());
    mouse(WM_MOUSEMOVE, 50, 50);  // over the client area: the window's motion ends the hover
    EXPECT_EQ(menu_mode().highlighted(bar_window()), -1);
    to_bar(bar_window(), WM_MOUSEMOVE, bar_middle(kFile));
    pump();
    EXPECT_EQ(menu_mode().highlighted(bar_window()), kFile);
    menu_pointer_left(window_);  // out of the window altogether
    EXPECT_EQ(menu_mode().highlighted(bar_window()), -1);
}

TEST_F(MenuMouse, APressOnABarItemOpensItsPopupAndTheOpenPopupFollowsAlongTheBar) {
    to_bar(bar_window(), WM_LBUTTONDOWN, bar_middle(kFile));
    to_bar(bar_window(), WM_LBUTTONUP, bar_middle(kFile));
    pump();
    EXPECT_EQ(open_levels(), (Levels{{bar_, kFile}, {file_, -1}}));  // the mouse opens without a selection
    mouse(WM_MOUSEMOVE, bar_middle(kEdit).X, bar_middle(kEdit).Y);
    EXPECT_EQ(open_levels(), (Levels{{bar_, kEdit}, {edit_, -1}}));
    const POINT file = bar_middle(kFile);
    mouse(WM_MOUSEMOVE, file.X, file.Y);
    EXPECT_EQ(open_levels(), (Levels{{bar_, kFile}, {file_, -1}}));
    to_bar(bar_window(), WM_LBUTTONDOWN, file);  // the open item again: closed
    to_bar(bar_window(), WM_LBUTTONUP, file);
    pump();
    EXPECT_TRUE(open_levels().empty());
    EXPECT_FALSE(any_mouse_received());
}

TEST_F(MenuMouse, ThePopupOpensBelowItsBarItem) {
    to_bar(bar_window(), WM_LBUTTONDOWN, bar_middle(kEdit));
    pump();
    ASSERT_EQ(open_levels().size(), 2u);
    const RECT item = bar_item_rects(find_menu(bar_)).at(kEdit);
    RECT popup{};
    get_window_rect(menu_mode().open.levels[1].window, &popup);
    EXPECT_EQ(popup.left, kLeft + item.left);
    EXPECT_EQ(popup.top, kTop + kStrip);  // just below the strip: the client area's top
}

TEST_F(MenuMouse, HoverSelectsItemsOpensSubMenusAndPassesOverSeparators) {
    to_bar(bar_window(), WM_LBUTTONDOWN, bar_middle(kFile));
    pump();
    POINT at = middle_of(1, kSaveItem);
    mouse(WM_MOUSEMOVE, at.X, at.Y);
    EXPECT_EQ(open_levels(), (Levels{{bar_, kFile}, {file_, kSaveItem}}));
    at = middle_of(1, kSeparatorItem);
    mouse(WM_MOUSEMOVE, at.X, at.Y);
    EXPECT_EQ(open_levels(), (Levels{{bar_, kFile}, {file_, -1}}));
    at = middle_of(1, kRecentItem);
    mouse(WM_MOUSEMOVE, at.X, at.Y);
    EXPECT_EQ(open_levels(), (Levels{{bar_, kFile}, {file_, kRecentItem}, {recent_, -1}}));
    // The sub-menu lies beside its item, its first item level with it.
    const RECT recent = item_rects_in_top(menu_mode().open.levels[1]).at(kRecentItem);
    EXPECT_EQ(item_rects_in_top(menu_mode().open.levels[2]).at(0).top, recent.top);
    EXPECT_GE(item_rects_in_top(menu_mode().open.levels[2]).at(0).left, recent.right - kPopupBorder * 2);
    at = middle_of(2, 1);
    mouse(WM_MOUSEMOVE, at.X, at.Y);
    EXPECT_EQ(open_levels(), (Levels{{bar_, kFile}, {file_, kRecentItem}, {recent_, 1}}));
    mouse(WM_MOUSEMOVE, 300, 250);  // off the menus: the innermost lets go of its item
    EXPECT_EQ(open_levels(), (Levels{{bar_, kFile}, {file_, kRecentItem}, {recent_, -1}}));
    at = middle_of(1, kOpenItem);
    mouse(WM_MOUSEMOVE, at.X, at.Y);
    EXPECT_EQ(open_levels(), (Levels{{bar_, kFile}, {file_, kOpenItem}}));
}

TEST_F(MenuMouse, AClickChoosesOneCommandAndAGrayedItemOrASeparatorNothing) {
    to_bar(bar_window(), WM_LBUTTONDOWN, bar_middle(kFile));
    pump();
    for (int32_t inert : {kExitItem, kSeparatorItem, kRecentItem}) {
        const POINT at = middle_of(1, inert);
        click(at.X, at.Y);
        EXPECT_EQ(open_levels().size(), inert == kRecentItem ? 3u : 2u) << "item " << inert;
        EXPECT_TRUE(received_of(WM_COMMAND).empty()) << "item " << inert;
    }
    const POINT open = middle_of(1, kOpenItem);
    click(open.X, open.Y);
    EXPECT_TRUE(open_levels().empty());
    expect_one_command(kOpen, window_);
    EXPECT_FALSE(any_mouse_received());
}

TEST_F(MenuMouse, PressOnTheBarDragAndReleaseOnAnItemChoosesIt) {
    to_bar(bar_window(), WM_LBUTTONDOWN, bar_middle(kFile));
    pump();
    const POINT save = middle_of(1, kSaveItem);
    mouse(WM_MOUSEMOVE, save.X, save.Y);
    mouse(WM_LBUTTONUP, save.X, save.Y);
    expect_one_command(kSave, window_);
}

TEST_F(MenuMouse, ABarCommandIsChosenByItsClick) {
    to_bar(bar_window(), WM_LBUTTONDOWN, bar_middle(kHelpItem));
    to_bar(bar_window(), WM_LBUTTONUP, bar_middle(kHelpItem));
    pump();
    expect_one_command(kHelp, window_);
    EXPECT_TRUE(open_levels().empty());
}

TEST_F(MenuMouse, AClickElsewhereClosesEverythingAndReachesNoWindow) {
    open_recent();
    received().clear();
    mouse(WM_MOUSEMOVE, 300, 250);
    mouse(WM_RBUTTONDOWN, 300, 250);
    mouse(WM_RBUTTONUP, 300, 250);
    EXPECT_TRUE(open_levels().empty());
    EXPECT_EQ(get_capture(), 0u);
    EXPECT_FALSE(any_mouse_received()) << "the click went on to the window";
    EXPECT_TRUE(received_of(WM_CONTEXTMENU).empty());
    click(300, 250);  // the next click is the window's again
    EXPECT_EQ(received_of(WM_LBUTTONDOWN).size(), 1u);
    EXPECT_EQ(received_of(WM_LBUTTONUP).size(), 1u);
}

TEST_F(MenuMouse, AContextMenuOpensAtThePointKeptInsideTheWindow) {
    const HMENU popup = reset_popup();
    append_menu(popup, MF_STRING | MF_CHECKED, 8, "&Smoke");
    ASSERT_EQ(track_popup_menu(popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON, kLeft + 30, kTop + 40, 0, window_, nullptr), 1);
    ASSERT_EQ(open_levels(), (Levels{{popup, -1}}));
    RECT shown{};
    get_window_rect(menu_mode().open.levels[0].window, &shown);
    EXPECT_EQ(shown.left, kLeft + 30);
    EXPECT_EQ(shown.top, kTop + 40);
    EXPECT_EQ(get_capture(), menu_mode().open.levels[0].window);

    // Near the bottom-right corner it is moved in; it may reach up into the strip, never out.
    ASSERT_EQ(track_popup_menu(popup, 0, kLeft + kWidth - 2, kTop + kHeight - 2, 0, window_, nullptr), 1);
    ASSERT_EQ(open_levels().size(), 1u);
    get_window_rect(menu_mode().open.levels[0].window, &shown);
    EXPECT_EQ(shown.right, kLeft + kWidth);
    EXPECT_EQ(shown.bottom, kTop + kStrip + kHeight);

    // The right button chooses too with TPM_RIGHTBUTTON.
    ASSERT_EQ(track_popup_menu(popup, TPM_RIGHTBUTTON, kLeft + 30, kTop + 40, 0, window_, nullptr), 1);
    const POINT smoke = middle_of(0, 1);
    mouse(WM_RBUTTONDOWN, smoke.X, smoke.Y);
    mouse(WM_RBUTTONUP, smoke.X, smoke.Y);
    expect_one_command(8, window_);
    destroy_menu(popup);
}

TEST_F(MenuMouse, WithoutTpmRightButtonTheRightButtonDoesNotChoose) {
    const HMENU popup = reset_popup();
    ASSERT_EQ(track_popup_menu(popup, 0, kLeft + 30, kTop + 40, 0, window_, nullptr), 1);
    const POINT reset = middle_of(0, 0);
    mouse(WM_RBUTTONDOWN, reset.X, reset.Y);
    mouse(WM_RBUTTONUP, reset.X, reset.Y);
    EXPECT_TRUE(received_of(WM_COMMAND).empty());
    EXPECT_EQ(open_levels(), (Levels{{popup, 0}}));
    click(reset.X, reset.Y);
    EXPECT_EQ(received_of(WM_COMMAND).size(), 1u);
    destroy_menu(popup);
}

TEST_F(MenuMouse, TheCommandGoesToTheOwnerGiven) {
    const HWND child = create_window_ex(0, "MenuTest", "", WS_CHILD, 10, 10, 50, 50, window_, 9, 0, nullptr);
    const HMENU popup = reset_popup();
    ASSERT_EQ(track_popup_menu(popup, 0, kLeft + 30, kTop + 40, 0, child, nullptr), 1);
    post(WM_CHAR, 'r');
    expect_one_command(7, child);
    destroy_menu(popup);
}

TEST_F(MenuMouse, UnsupportedOrStaleRequestsOpenNothing) {
    const HMENU popup = reset_popup();
    EXPECT_EQ(track_popup_menu(popup, TPM_RETURNCMD, kLeft, kTop, 0, window_, nullptr), 0);
    EXPECT_EQ(track_popup_menu(popup, 0, kLeft, kTop, 0, 0, nullptr), 0);
    destroy_menu(popup);
    EXPECT_EQ(track_popup_menu(popup, 0, kLeft, kTop, 0, window_, nullptr), 0);
    EXPECT_TRUE(open_levels().empty());
}

TEST_F(MenuMouse, MenusGoingAwayEndMenuMode) {
    open_recent();
    ASSERT_EQ(destroy_menu(recent_), 1);  // an open sub-menu
    EXPECT_TRUE(open_levels().empty());
    EXPECT_EQ(get_capture(), 0u);
    std::vector<HWND> menu_windows;
    for (HWND child : find_window(window_)->children) {
        if (child != bar_window()) menu_windows.push_back(child);
    }
    EXPECT_TRUE(menu_windows.empty()) << "popup windows left behind";
    key(VK_DOWN);  // nothing left to drive: the window has its keys again
    EXPECT_EQ(received_of(WM_KEYDOWN).size(), 1u);
}

}  // namespace
