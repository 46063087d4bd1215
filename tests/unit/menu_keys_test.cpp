// The keyboard and menus, driven by messages through the queue: a lone Alt press, F10 and Alt with a
// letter open the bar; arrows, Return, Escape and mnemonics move, open, choose and close; meanwhile keys
// reach the window only as releases.
#include <gtest/gtest.h>

#include "tests/support/menu_fixture.h"

using namespace menu_test;

namespace {

using MenuKeys = MenuTest;
using Levels = std::vector<std::pair<HMENU, int32_t>>;

TEST_F(MenuKeys, ALoneAltPressOpensTheBarWithItsFirstItemHighlighted) {
    lone_alt();
    EXPECT_EQ(open_levels(), (Levels{{bar_, kFile}}));
    EXPECT_TRUE(menu_mode().is_bar(0));
    EXPECT_EQ(get_capture(), bar_window());
    lone_alt();  // and another closes it again
    EXPECT_TRUE(open_levels().empty());
    EXPECT_EQ(get_capture(), 0u);
}

TEST_F(MenuKeys, F10OpensTheBarAsALoneAltDoes) {
    post(WM_SYSKEYDOWN, VK_F10, 1);
    post(WM_SYSKEYUP, VK_F10, static_cast<LPARAM>(0xC0000001u));
    EXPECT_EQ(open_levels(), (Levels{{bar_, kFile}}));
}

TEST_F(MenuKeys, AltWithAnotherKeyInBetweenIsNoLonePress) {
    post(WM_SYSKEYDOWN, VK_MENU, static_cast<LPARAM>((1u << 29) | 1u));
    post(WM_SYSKEYDOWN, 'Q', static_cast<LPARAM>((1u << 29) | 1u));  // no item has Q
    post(WM_SYSKEYUP, 'Q', static_cast<LPARAM>(0xE0000001u));
    post(WM_SYSKEYUP, VK_MENU, static_cast<LPARAM>(0xC0000001u));
    EXPECT_TRUE(open_levels().empty());
    post(WM_SYSKEYDOWN, VK_MENU, static_cast<LPARAM>((1u << 29) | 1u));
    mouse(WM_LBUTTONDOWN, 10, 10);  // a click in between counts too
    post(WM_SYSKEYUP, VK_MENU, static_cast<LPARAM>(0xC0000001u));
    EXPECT_TRUE(open_levels().empty());
}

TEST_F(MenuKeys, AltWithAMnemonicOpensThatBarItemsPopup) {
    alt_with('E', 'e');
    EXPECT_EQ(open_levels(), (Levels{{bar_, kEdit}, {edit_, 0}}));
    alt_with('H', 'h');  // Alt with a letter in menu mode is the letter for the open popup: no item there
    EXPECT_EQ(open_levels(), (Levels{{bar_, kEdit}, {edit_, 0}}));
}

TEST_F(MenuKeys, AltWithTheMnemonicOfABarCommandChoosesIt) {
    alt_with('H', 'h');
    EXPECT_TRUE(open_levels().empty());
    expect_one_command(kHelp, window_);
}

TEST_F(MenuKeys, AWindowWithoutAMenuBarIgnoresAlt) {
    ASSERT_EQ(set_menu(window_, 0), 1);
    lone_alt();
    alt_with('F', 'f');
    EXPECT_TRUE(open_levels().empty());
    ASSERT_EQ(set_menu(window_, bar_), 1);
}

TEST_F(MenuKeys, ArrowsMoveAlongTheBarAndThroughPopupsAndSubMenus) {
    lone_alt();
    struct Step {
        int32_t key;
        Levels expected;
    };
    const Step steps[] = {
        {VK_RIGHT, {{bar_, kEdit}}},
        {VK_RIGHT, {{bar_, kHelpItem}}},
        {VK_RIGHT, {{bar_, kFile}}},  // along the bar it wraps
        {VK_LEFT, {{bar_, kHelpItem}}},
        {VK_RIGHT, {{bar_, kFile}}},
        {VK_DOWN, {{bar_, kFile}, {file_, kOpenItem}}},
        {VK_DOWN, {{bar_, kFile}, {file_, kSaveItem}}},
        {VK_DOWN, {{bar_, kFile}, {file_, kExitItem}}},  // the separator is passed over, a grayed item is not
        {VK_DOWN, {{bar_, kFile}, {file_, kRecentItem}}},
        {VK_DOWN, {{bar_, kFile}, {file_, kOpenItem}}},  // down the popup it wraps
        {VK_UP, {{bar_, kFile}, {file_, kRecentItem}}},
        {VK_RIGHT, {{bar_, kFile}, {file_, kRecentItem}, {recent_, 0}}},  // into the sub-menu
        {VK_DOWN, {{bar_, kFile}, {file_, kRecentItem}, {recent_, 1}}},
        {VK_LEFT, {{bar_, kFile}, {file_, kRecentItem}}},  // out of it
        {VK_UP, {{bar_, kFile}, {file_, kExitItem}}},
        {VK_RIGHT, {{bar_, kEdit}, {edit_, 0}}},  // no sub-menu here: the next bar item's popup
        {VK_LEFT, {{bar_, kFile}, {file_, kOpenItem}}},
    };
    for (const Step& step : steps) {
        key(step.key);
        EXPECT_EQ(open_levels(), step.expected) << "after key " << step.key << " step " << (&step - steps);
    }
    EXPECT_TRUE(received_of(WM_KEYDOWN).empty()) << "arrows went to the window";
}

TEST_F(MenuKeys, EscapeClosesOneLevelAtATime) {
    lone_alt();
    key(VK_DOWN);
    key(VK_UP);  // Recent
    key(VK_RETURN);
    ASSERT_EQ(open_levels().size(), 3u);
    key(VK_ESCAPE);
    EXPECT_EQ(open_levels(), (Levels{{bar_, kFile}, {file_, kRecentItem}}));
    key(VK_ESCAPE);
    EXPECT_EQ(open_levels(), (Levels{{bar_, kFile}}));  // back on the bar, still highlighted
    key(VK_ESCAPE);
    EXPECT_TRUE(open_levels().empty());
    EXPECT_TRUE(received_of(WM_KEYDOWN).empty()) << "Escape reached the window";
    key(VK_ESCAPE);  // with the menus closed, Escape is the window's again
    EXPECT_EQ(received_of(WM_KEYDOWN).size(), 1u);
}

TEST_F(MenuKeys, ReturnChoosesExactlyOneCommandForTheOwner) {
    lone_alt();
    key(VK_DOWN);
    key(VK_DOWN);  // Save
    key(VK_RETURN);
    EXPECT_TRUE(open_levels().empty());
    EXPECT_EQ(get_capture(), 0u);
    expect_one_command(kSave, window_);
}

TEST_F(MenuKeys, AGrayedItemIsNeverChosen) {
    lone_alt();
    key(VK_DOWN);
    key(VK_UP);
    key(VK_UP);  // Exit, grayed
    key(VK_RETURN);
    post(WM_CHAR, 'x');  // its mnemonic selects it but does not choose it
    EXPECT_EQ(open_levels(), (Levels{{bar_, kFile}, {file_, kExitItem}}));
    EXPECT_TRUE(received_of(WM_COMMAND).empty());
}

TEST_F(MenuKeys, MnemonicsChooseOpenOrCycle) {
    lone_alt();
    post(WM_CHAR, 'f');
    EXPECT_EQ(open_levels(), (Levels{{bar_, kFile}, {file_, kOpenItem}}));
    post(WM_CHAR, 'R');  // either case; a sub-menu opens
    EXPECT_EQ(open_levels(), (Levels{{bar_, kFile}, {file_, kRecentItem}, {recent_, 0}}));
    post(WM_CHAR, 'z');  // nothing has it
    EXPECT_EQ(open_levels().size(), 3u);
    post(WM_CHAR, 't');
    EXPECT_TRUE(open_levels().empty());
    expect_one_command(kTwo, window_);

    // Two items with one mnemonic: the letter moves between them and chooses neither.
    append_menu(edit_, MF_STRING, 302, "&Undo all");
    alt_with('E', 'e');
    EXPECT_EQ(open_levels(), (Levels{{bar_, kEdit}, {edit_, 0}}));
    post(WM_CHAR, 'u');
    EXPECT_EQ(open_levels(), (Levels{{bar_, kEdit}, {edit_, 1}}));
    post(WM_CHAR, 'u');
    EXPECT_EQ(open_levels(), (Levels{{bar_, kEdit}, {edit_, 0}}));
    EXPECT_EQ(received_of(WM_COMMAND).size(), 1u);
}

TEST_F(MenuKeys, KeysPressedInMenuModeDoNotReachTheWindowButReleasesDo) {
    post(WM_KEYDOWN, 'Z', 1);  // held from before
    lone_alt();
    received().clear();
    post(WM_KEYDOWN, 'Z', static_cast<LPARAM>((1u << 30) | 1u));  // its auto-repeat
    post(WM_KEYDOWN, 'A', 1);
    post(WM_CHAR, 'a', 1);
    EXPECT_TRUE(received_of(WM_KEYDOWN).empty());
    EXPECT_TRUE(received_of(WM_CHAR).empty());
    post(WM_KEYUP, 'Z', static_cast<LPARAM>(0xC0000001u));
    const std::vector<MSG> releases = received_of(WM_KEYUP);
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_EQ(releases[0].wParam, 'Z');
    EXPECT_EQ(open_levels().size(), 1u);
}

TEST_F(MenuKeys, DeactivationClosesTheMenus) {
    alt_with('F', 'f');
    ASSERT_EQ(open_levels().size(), 2u);
    post(WM_ACTIVATE, 0);
    EXPECT_TRUE(open_levels().empty());
    EXPECT_EQ(get_capture(), 0u);
    // Alt pressed before the window lost the keyboard is no lone press when it comes back up.
    post(WM_SYSKEYDOWN, VK_MENU, static_cast<LPARAM>((1u << 29) | 1u));
    post(WM_ACTIVATE, 0);
    post(WM_SYSKEYUP, VK_MENU, static_cast<LPARAM>(0xC0000001u));
    EXPECT_TRUE(open_levels().empty());
}

}  // namespace
