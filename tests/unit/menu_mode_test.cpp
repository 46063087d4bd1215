// What menu mode answers about its open levels, without a display: only the bar's own level is the bar
// (a popup opened over a window with a bar never is), and items are found only inside their level's menu,
// never past its ends.
#include <gtest/gtest.h>

#include "platform/src/menu_objects.h"
#include "tests/support/menu_fixture.h"

using namespace menu_test;

namespace {

using MenuModeLevels = MenuTest;

TEST_F(MenuModeLevels, OnlyTheBarsOwnLevelIsTheBar) {
    open_recent();  // the bar, File, Recent
    const MenuMode& mode = menu_mode();
    const struct {
        size_t level;
        bool bar;
    } cases[] = {{0, true}, {1, false}, {2, false}, {3, false}};
    for (const auto& c : cases) EXPECT_EQ(mode.is_bar(c.level), c.bar) << "level " << c.level;

    const HMENU popup = create_popup_menu();
    append_menu(popup, MF_STRING, 7, "&Reset");
    ASSERT_EQ(track_popup_menu(popup, 0, kLeft + 30, kTop + 40, 0, window_, nullptr), 1);
    EXPECT_FALSE(mode.is_bar(0)) << "a context menu over a window with a bar";
    destroy_menu(popup);
}

TEST_F(MenuModeLevels, ItemsAreFoundOnlyInsideTheirLevel) {
    open_recent();  // Recent's first item selected
    const MenuMode& mode = menu_mode();
    const struct {
        size_t level;
        int32_t index;
        uint32_t id;  // 0: no item
    } cases[] = {{0, kHelpItem, kHelp},
                 {1, kSaveItem, kSave},
                 {2, 1, kTwo},
                 {0, 3, 0},
                 {1, -1, 0},
                 {1, 5, 0},
                 {2, 2, 0},
                 {3, 0, 0}};
    for (const auto& c : cases) {
        const MenuItem* item = mode.item(c.level, c.index);
        EXPECT_EQ(item ? item->id : 0u, c.id) << "level " << c.level << " item " << c.index;
    }
    ASSERT_NE(mode.selected(2), nullptr);
    EXPECT_EQ(mode.selected(2)->id, static_cast<uint32_t>(kOne));
    EXPECT_EQ(mode.selected(3), nullptr);
    key(VK_ESCAPE);
    key(VK_ESCAPE);  // back on the bar, File highlighted
    ASSERT_NE(mode.selected(0), nullptr);
    EXPECT_EQ(mode.selected(0)->submenu, file_);
    select_item(0, -1);
    EXPECT_EQ(mode.selected(0), nullptr) << "nothing selected";
}

}  // namespace
