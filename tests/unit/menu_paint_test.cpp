// What the menu windows paint, read from their pixel surfaces without a display: the bar's menu colour
// and labels, highlights in the highlight colour with white text, and the popup's frame, etched
// separator, grey text, check mark, sub-menu arrow, accelerator text and underlined mnemonics.
#include <gtest/gtest.h>

#include <functional>

#include "platform/src/gdi_text.h"
#include "platform/sys.h"
#include "platform/src/gdi_text.h"
#include "tests/support/menu_fixture.h"

using namespace menu_test;

namespace {

uint32_t colour_of(int32_t index) {
    return surface_colour(get_sys_color(index));
}

const PixelSurface& surface_of(HWND window) {
    return find_window(window)->surface;
}

uint32_t at(const PixelSurface& surface, int32_t x, int32_t y) {
    return surface.pixels.at(static_cast<size_t>(y) * surface.width + x);
}

int32_t brightness(uint32_t pixel) {
    return static_cast<int32_t>(((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF)) / 3;
}

// Pixels in a box (surface coordinates) darker or lighter than a level, and of an exact colour.
int count(const PixelSurface& surface, const RECT& box, const std::function<bool(uint32_t)>& test) {
    int found = 0;
    for (int32_t y = box.top; y < box.bottom; ++y) {
        for (int32_t x = box.left; x < box.right; ++x) found += test(at(surface, x, y)) ? 1 : 0;
    }
    return found;
}
bool dark(uint32_t p) {
    return brightness(p) < 0x50;
}
bool white(uint32_t p) {
    return p == 0xFFFFFF;
}

// An item's box in its window's own coordinates.
RECT box_in_window(size_t level, int32_t item) {
    const RECT box = item_rects_in_top(menu_mode().open.levels.at(level)).at(static_cast<size_t>(item));
    const RECT& window = find_window(menu_mode().open.levels.at(level).window)->rect;
    return RECT{box.left - window.left, box.top - window.top, box.right - window.left, box.bottom - window.top};
}

class MenuPaint : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        ASSERT_TRUE(text_available()) << "DejaVu Sans is a dependency";
    }
};

TEST_F(MenuPaint, TheBarShowsItsLabelsOnTheMenuColour) {
    const PixelSurface& bar = surface_of(bar_window());
    ASSERT_EQ(bar.width, kWidth);
    ASSERT_EQ(bar.height, kStrip);
    const std::vector<RECT> items = bar_item_rects(find_menu(bar_));
    EXPECT_EQ(at(bar, 0, 0), colour_of(COLOR_MENU));
    EXPECT_EQ(at(bar, kWidth - 1, kStrip - 1), colour_of(COLOR_MENU));
    for (const RECT& item : items) EXPECT_GT(count(bar, item, dark), 15) << "a label is missing";
    const RECT past{items.back().right, 0, kWidth, kStrip};
    EXPECT_EQ(count(bar, past, [](uint32_t p) { return p != colour_of(COLOR_MENU); }), 0);
}

TEST_F(MenuPaint, AHighlightedBarItemIsInTheHighlightColourWithWhiteText) {
    lone_alt();
    key(VK_RIGHT);  // Edit
    const PixelSurface& bar = surface_of(bar_window());
    const std::vector<RECT> items = bar_item_rects(find_menu(bar_));
    const RECT& edit = items[kEdit];
    EXPECT_EQ(at(bar, edit.left, 0), colour_of(COLOR_HIGHLIGHT));
    EXPECT_EQ(at(bar, edit.right - 1, kStrip - 1), colour_of(COLOR_HIGHLIGHT));
    EXPECT_GT(count(bar, edit, white), 10);
    EXPECT_EQ(count(bar, edit, dark), 0);
    EXPECT_EQ(count(bar, items[kFile], white), 0);  // the others are plain
    EXPECT_GT(count(bar, items[kFile], dark), 15);
    key(VK_ESCAPE);
    EXPECT_EQ(count(surface_of(bar_window()), edit, white), 0);
}

TEST_F(MenuPaint, ThePopupHasARaisedFrameAndItsHighlightedItem) {
    check_menu_item(file_, kSave, MF_CHECKED);
    alt_with('F', 'f');
    const PixelSurface& popup = surface_of(menu_mode().open.levels[1].window);
    const int32_t w = popup.width;
    const int32_t h = popup.height;
    EXPECT_EQ(at(popup, 0, 0), colour_of(COLOR_BTNFACE));
    EXPECT_EQ(at(popup, w - 1, h - 1), colour_of(COLOR_3DDKSHADOW));
    EXPECT_EQ(at(popup, 1, 1), colour_of(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(at(popup, w - 2, h - 2), colour_of(COLOR_BTNSHADOW));
    EXPECT_EQ(at(popup, 2, 2), colour_of(COLOR_MENU));

    const RECT open = box_in_window(1, kOpenItem);  // selected by the mnemonic
    EXPECT_EQ(at(popup, open.left, open.top), colour_of(COLOR_HIGHLIGHT));
    EXPECT_EQ(at(popup, open.right - 1, open.bottom - 1), colour_of(COLOR_HIGHLIGHT));
    EXPECT_GT(count(popup, open, white), 20);
    const RECT save = box_in_window(1, kSaveItem);
    EXPECT_EQ(at(popup, save.left, save.top), colour_of(COLOR_MENU));
}

TEST_F(MenuPaint, SeparatorsAreEtchedAndGrayedItemsGrey) {
    alt_with('F', 'f');
    const PixelSurface& popup = surface_of(menu_mode().open.levels[1].window);
    const RECT separator = box_in_window(1, kSeparatorItem);
    const int32_t line = separator.top + (separator.bottom - separator.top) / 2 - 1;
    const int32_t middle = (separator.left + separator.right) / 2;
    EXPECT_EQ(at(popup, middle, line), colour_of(COLOR_BTNSHADOW));
    EXPECT_EQ(at(popup, middle, line + 1), colour_of(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(at(popup, middle, separator.top), colour_of(COLOR_MENU));

    const RECT exit = box_in_window(1, kExitItem);
    const RECT save = box_in_window(1, kSaveItem);
    // Grey ink: text pixels, but none as dark as the black of enabled items.
    EXPECT_GT(count(popup, exit, [](uint32_t p) { return brightness(p) < 0xC0; }), 15);
    EXPECT_EQ(count(popup, exit, dark), 0);
    EXPECT_GT(count(popup, save, dark), 15);
}

TEST_F(MenuPaint, CheckMarksArrowsAcceleratorsAndMnemonicsAreDrawn) {
    check_menu_item(file_, kSave, MF_CHECKED);
    alt_with('F', 'f');
    key(VK_DOWN);  // Save is highlighted: its mark is white
    key(VK_DOWN);
    key(VK_DOWN);  // Recent: highlighted, its arrow white
    const PixelSurface& popup = surface_of(menu_mode().open.levels[1].window);
    const auto column = [](const RECT& box, int32_t left, int32_t right) {
        return RECT{box.left + left, box.top, box.left + right, box.bottom};
    };
    const RECT save = box_in_window(1, kSaveItem);
    const RECT open = box_in_window(1, kOpenItem);
    EXPECT_GT(count(popup, column(save, 0, kCheckColumn), dark), 10) << "no check mark";
    EXPECT_EQ(count(popup, column(open, 0, kCheckColumn), dark), 0);

    const RECT recent = box_in_window(1, kRecentItem);
    const int32_t arrow_left = recent.right - recent.left - kArrowColumn;
    EXPECT_GT(count(popup, column(recent, arrow_left, arrow_left + kArrowColumn), white), 8) << "no arrow";
    EXPECT_EQ(count(popup, column(open, arrow_left, arrow_left + kArrowColumn), dark), 0);

    // "Ctrl+O" ends at the arrow column; Save has no accelerator there.
    const int32_t accelerator_left = arrow_left - text_width("Ctrl+O");
    EXPECT_GT(count(popup, column(open, accelerator_left, arrow_left), dark), 15);
    EXPECT_EQ(count(popup, column(save, accelerator_left, arrow_left), dark), 0);

    // Save's "S" is underlined: a run of ink below the baseline, under the first letter only.
    const int32_t text_top = save.top + (save.bottom - save.top - text_line_height()) / 2;
    const int32_t underline = text_top + text_ascent() + 1;
    const int32_t letter_left = save.left + kCheckColumn;
    const int32_t letter_right = letter_left + text_width("S");
    const RECT under_s{letter_left, underline, letter_right, underline + 1};
    const RECT under_rest{letter_right + 1, underline, letter_left + text_width("Save"), underline + 1};
    EXPECT_EQ(count(popup, under_s, dark), letter_right - letter_left);
    EXPECT_EQ(count(popup, under_rest, dark), 0);
}

}  // namespace
