// Menu objects without a display: items appended with their flags, check and enable states found by
// command (through sub-menus) or by position, destruction with the sub-menus, stale handles, and item
// texts taken apart into label, mnemonic and accelerator text.
#include "platform/src/menu_objects.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/menu.h"
#include "platform/window.h"

using namespace platform;

namespace {

// Builds a popup whose third item carries a sub-menu and checks each item's state by position,
// plus get_sub_menu's answer of 0 for a plain item, a position one past the end and a negative
// position.
TEST(MenuObjects, ItemsKeepTheirOrderFlagsAndSubMenus) {
    const HMENU sub = create_popup_menu();
    const HMENU menu = create_popup_menu();
    ASSERT_NE(sub, 0u);
    ASSERT_NE(sub, menu);
    EXPECT_EQ(append_menu(sub, MF_STRING, 11, "Inner"), 1);
    EXPECT_EQ(append_menu(menu, MF_STRING | MF_CHECKED, 10, "&One"), 1);
    EXPECT_EQ(append_menu(menu, MF_SEPARATOR, 0, nullptr), 1);
    EXPECT_EQ(append_menu(menu, MF_POPUP | MF_GRAYED, sub, "&More"), 1);
    EXPECT_EQ(get_menu_item_count(menu), 3);
    EXPECT_EQ(get_menu_state(menu, 0, MF_BYPOSITION), static_cast<int32_t>(MF_CHECKED));
    EXPECT_EQ(get_menu_state(menu, 1, MF_BYPOSITION), static_cast<int32_t>(MF_SEPARATOR));
    EXPECT_EQ(get_menu_state(menu, 2, MF_BYPOSITION), static_cast<int32_t>(MF_POPUP | MF_GRAYED | (1u << 8)));
    EXPECT_EQ(get_sub_menu(menu, 2), sub);
    EXPECT_EQ(get_sub_menu(menu, 0), 0u);
    EXPECT_EQ(get_sub_menu(menu, 3), 0u);
    EXPECT_EQ(get_sub_menu(menu, -1), 0u);
    // Only the outer menu is destroyed here because destroying a menu also destroys its sub-menus,
    // as the stale-handle test below shows.
    destroy_menu(menu);
}

TEST(MenuObjects, BadAppendsChangeNothing) {
    const HMENU menu = create_popup_menu();
    const HMENU sub = create_popup_menu();
    // Attaching sub first is what makes the later append of menu into sub a loop.
    append_menu(menu, MF_POPUP, sub, "Sub");
    EXPECT_EQ(append_menu(menu, MF_STRING, 1, nullptr), 0);  // a string item needs its text
    EXPECT_EQ(append_menu(sub, MF_POPUP, menu, "Loop"), 0);  // a menu inside itself
    EXPECT_EQ(append_menu(menu, MF_POPUP, menu, "Self"), 0);
    // A handle value that no create call returned.
    EXPECT_EQ(append_menu(menu, MF_POPUP, 0x12345678u, "Nothing"), 0);
    // Each failed append returns 0 and leaves the item counts as they were: one item in menu, none
    // in sub.
    EXPECT_EQ(get_menu_item_count(menu), 1);
    EXPECT_EQ(get_menu_item_count(sub), 0);
    destroy_menu(menu);
}

TEST(MenuObjects, CheckAndEnableByCommandThroughSubMenusOrByPosition) {
    const HMENU sub = create_popup_menu();
    append_menu(sub, MF_STRING, 21, "Deep");
    const HMENU menu = create_menu();
    append_menu(menu, MF_STRING, 20, "Top");
    append_menu(menu, MF_POPUP, sub, "Sub");

    // Item 21 lives only in sub, so a lookup by command has to descend from menu into its popup;
    // the return value is the item's previous check state.
    EXPECT_EQ(check_menu_item(menu, 21, MF_BYCOMMAND | MF_CHECKED), static_cast<int32_t>(MF_UNCHECKED));
    EXPECT_EQ(get_menu_state(sub, 0, MF_BYPOSITION), static_cast<int32_t>(MF_CHECKED));
    // Flags without MF_BYPOSITION select by command, so 21 is an id here, not a position.
    EXPECT_EQ(check_menu_item(menu, 21, MF_UNCHECKED), static_cast<int32_t>(MF_CHECKED));
    // Position 0 is Top (id 20); enable_menu_item returns the previous enabled state, MF_ENABLED.
    EXPECT_EQ(enable_menu_item(menu, 0, MF_BYPOSITION | MF_GRAYED), static_cast<int32_t>(MF_ENABLED));
    EXPECT_EQ(enable_menu_item(menu, 20, MF_DISABLED), static_cast<int32_t>(MF_GRAYED));
    // MF_DISABLED is kept apart from MF_GRAYED and read back as set.
    EXPECT_EQ(get_menu_state(menu, 20, MF_BYCOMMAND), static_cast<int32_t>(MF_DISABLED));
    EXPECT_EQ(enable_menu_item(menu, 20, MF_ENABLED), static_cast<int32_t>(MF_DISABLED));
    // Checking leaves the enabled state alone and the other way round.
    check_menu_item(menu, 20, MF_CHECKED);
    enable_menu_item(menu, 20, MF_GRAYED);
    EXPECT_EQ(get_menu_state(menu, 20, MF_BYCOMMAND), static_cast<int32_t>(MF_CHECKED | MF_GRAYED));
    // No such item.
    EXPECT_EQ(check_menu_item(menu, 99, MF_CHECKED), -1);
    // Menu has two items, so position 2 is past its end and gives -1.
    EXPECT_EQ(check_menu_item(menu, 2, MF_BYPOSITION | MF_CHECKED), -1);
    EXPECT_EQ(enable_menu_item(menu, 99, MF_GRAYED), -1);
    EXPECT_EQ(get_menu_state(menu, 99, MF_BYCOMMAND), -1);
    destroy_menu(menu);
}

// Three menus nested top, middle, deepest, plus an unrelated one, to show that destruction
// cascades downward and goes no further.
TEST(MenuObjects, DestroyingAMenuDestroysItsSubMenusAndLeavesStaleHandlesHarmless) {
    const HMENU deepest = create_popup_menu();
    append_menu(deepest, MF_STRING, 3, "Three");
    const HMENU middle = create_popup_menu();
    append_menu(middle, MF_POPUP, deepest, "Deeper");
    const HMENU top = create_menu();
    append_menu(top, MF_POPUP, middle, "Middle");
    const HMENU other = create_popup_menu();

    EXPECT_EQ(destroy_menu(top), 1);
    // Every call on a destroyed handle fails with its own failure value: -1 for counts and states,
    // 0 for destroy, append and get_sub_menu.
    for (HMENU gone : {top, middle, deepest}) {
        EXPECT_EQ(get_menu_item_count(gone), -1);
        EXPECT_EQ(destroy_menu(gone), 0);
        EXPECT_EQ(append_menu(gone, MF_STRING, 1, "x"), 0);
        EXPECT_EQ(check_menu_item(gone, 0, MF_BYPOSITION | MF_CHECKED), -1);
        EXPECT_EQ(get_sub_menu(gone, 0), 0u);
    }
    EXPECT_EQ(get_menu_item_count(other), 0);  // others untouched
    // A new menu does not revive the old handle.
    const HMENU fresh = create_popup_menu();
    EXPECT_NE(fresh, top);
    EXPECT_EQ(get_menu_item_count(top), -1);
    // A null handle is refused like a stale one.
    EXPECT_EQ(destroy_menu(0), 0);
    destroy_menu(other);
    destroy_menu(fresh);
}

// Leaves every message to def_window_proc, so the window adds no behaviour of its own.
LRESULT plain_procedure(HWND window, int32_t message, WPARAM wparam, LPARAM lparam) {
    return def_window_proc(window, message, wparam, lparam);
}

TEST(MenuObjects, AWindowsMenuBarGoesWithTheWindowButNotWhenRemoved) {
    WNDCLASS window_class{};
    window_class.lpfnWndProc = plain_procedure;
    window_class.lpszClassName = "MenuObjects";
    ASSERT_NE(register_class(&window_class), 0);
    const HWND window = create_window_ex(0, "MenuObjects", "", WS_POPUP, 0, 0, 200, 100, 0, 0, 0, nullptr);
    const HMENU kept = create_menu();
    const HMENU sub = create_popup_menu();
    append_menu(kept, MF_POPUP, sub, "&File");
    ASSERT_EQ(set_menu(window, kept), 1);
    EXPECT_EQ(get_menu(window), kept);
    ASSERT_EQ(set_menu(window, 0), 1);
    EXPECT_EQ(get_menu(window), 0u);
    EXPECT_EQ(get_menu_item_count(kept), 1);  // removing does not destroy

    const HMENU owned = create_menu();
    ASSERT_EQ(set_menu(window, owned), 1);
    // Destroying the window takes its attached bar, owned, with it, but not kept, which was
    // detached before.
    destroy_window(window);
    EXPECT_EQ(get_menu_item_count(owned), -1);
    EXPECT_EQ(get_menu_item_count(kept), 1);
    EXPECT_EQ(set_menu(window, kept), 0);  // stale window
    destroy_menu(kept);
    unregister_class("MenuObjects", 0);
}

// One parse case: raw text, expected label, mnemonic index into the label (-1 for none) and the
// text after the tab.
struct LabelCase {
    const char* raw;
    const char* text;
    int32_t mnemonic;
    const char* accelerator;
};

// Indices count in the cleaned label: "Fish && &Chips" becomes "Fish & Chips", and C sits at 7 (F0
// i1 s2 h3, space 4, & 5, space 6). Marks after the tab do not give a mnemonic: "\t&x" keeps x in
// the accelerator with mnemonic -1.
TEST(MenuLabels, MarksTabsAndLiteralAmpersands) {
    const LabelCase cases[] = {
        {"&File", "File", 0, ""},
        {"Save &As", "Save As", 5, ""},
        {"&&Both", "&Both", -1, ""},
        {"Fish && &Chips", "Fish & Chips", 7, ""},
        {"A&b&c", "Abc", 1, ""},  // the first mark is the mnemonic, later ones are dropped
        {"Trailing&", "Trailing", -1, ""},
        {"&Open\tCtrl+O", "Open", 0, "Ctrl+O"},
        {"Find\tCtrl+&&F", "Find", -1, "Ctrl+&F"},
        {"Plain", "Plain", -1, ""},
        {"", "", -1, ""},
        {"\t&x", "", -1, "x"},
        {"&\xE9t\xE9", "\xE9t\xE9", 0, ""},  // Windows-1252 bytes pass through
    };
    for (const LabelCase& c : cases) {
        const MenuLabel label = parse_menu_text(c.raw);
        EXPECT_EQ(label.text, c.text) << c.raw;
        EXPECT_EQ(label.mnemonic, c.mnemonic) << c.raw;
        EXPECT_EQ(label.accelerator, c.accelerator) << c.raw;
    }
}

// mnemonic_key maps a character to the key it matches: lower-case letters to upper case, while
// digits and upper-case letters map to themselves.
TEST(MenuLabels, MnemonicsMatchEitherCaseInWindows1252) {
    const std::pair<uint8_t, uint8_t> cases[] = {
        {'a', 'A'},   {'Z', 'Z'},   {'z', 'Z'},   {'5', '5'},   {0xE9, 0xC9}, {0xC9, 0xC9},
        {0xF7, 0xF7}, {0xFF, 0x9F}, {0x9A, 0x8A}, {0x9C, 0x8C}, {0x9E, 0x8E}, {0xDF, 0xDF},
    };
    for (const auto& [character, key] : cases) {
        EXPECT_EQ(mnemonic_key(character), key) << static_cast<int>(character);
    }
    // item_mnemonic returns the key of the marked letter, and 0 when the text has no mark.
    MenuItem item;
    item.text = "E&xit";
    EXPECT_EQ(item_mnemonic(item), 'X');
    item.text = "Exit";
    EXPECT_EQ(item_mnemonic(item), 0);
    // A separator has no mnemonic even when its text carries a mark.
    item.flags = MF_SEPARATOR;
    item.text = "&Hidden";
    EXPECT_EQ(item_mnemonic(item), 0);
}

}  // namespace
