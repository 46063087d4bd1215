// The status bar as it paints itself: sunken part boxes ending at the given edges (-1: the right edge),
// texts clipped to their boxes, repainting only after a change once it is asked to update.
#include <gtest/gtest.h>

#include "platform/src/gdi_text.h"
#include "tests/support/status_bar_fixture.h"

using namespace status_test;

namespace {

using StatusBar = StatusBarTest;

TEST_F(StatusBar, SitsAcrossTheBottomOfItsParent) {
    RECT rect{};
    get_window_rect(bar_, &rect);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.right, kWidth);
    EXPECT_EQ(rect.bottom, 300);
    EXPECT_EQ(surface().width, kWidth);
    EXPECT_EQ(surface().height, rect.bottom - rect.top);
}

TEST_F(StatusBar, PartsEndAtTheirEdgesAndTheLastReachesTheRight) {
    ASSERT_TRUE(text_available()) << "DejaVu Sans is a dependency";
    set_parts({100, 200, -1});
    const PixelSurface& bar = painted();
    expect_box(bar, 0, 100);
    expect_box(bar, 102, 200);
    expect_box(bar, 202, kWidth);
    EXPECT_EQ(at(bar, 100, kMiddle), system_colour(COLOR_BTNFACE));  // the gap between two boxes
    EXPECT_EQ(at(bar, 101, kMiddle), system_colour(COLOR_BTNFACE));
    EXPECT_EQ(at(bar, 50, 0), system_colour(COLOR_BTNFACE));  // the bar's top border
    EXPECT_EQ(at(bar, 50, 2), system_colour(16));             // each box's top edge
    EXPECT_EQ(at(bar, 50, bar.height - 1), system_colour(20));
    // "Percorso file" in the first part, from just inside its left edge; nothing in the others.
    EXPECT_GT(dark_pixels(bar, 1, 99), 40);
    EXPECT_EQ(dark_pixels(bar, 0, 3), 0);
    EXPECT_GT(dark_pixels(bar, 3, 6), 0);
    EXPECT_EQ(dark_pixels(bar, 99, kWidth), 0);
}

TEST_F(StatusBar, WithoutPartsOneBoxSpansTheBar) {
    const PixelSurface& bar = painted();
    expect_box(bar, 0, kWidth);
    EXPECT_GT(dark_pixels(bar, 1, kWidth - 1), 40);
}

TEST_F(StatusBar, RepaintsAfterAChangeWhenAskedToUpdate) {
    set_parts({100, 200, -1});
    const uint64_t first = painted().version;
    EXPECT_EQ(painted().version, first);  // nothing changed: no repaint

    ASSERT_EQ(status_set_text(bar_, 2, "Fase: fumo"), 1);
    EXPECT_EQ(surface().version, first);  // painting waits for WM_PAINT
    EXPECT_EQ(dark_pixels(surface(), 202, kWidth), 0);
    const PixelSurface& bar = painted();
    EXPECT_NE(bar.version, first);
    EXPECT_GT(dark_pixels(bar, 203, kWidth - 1), 40);
    EXPECT_EQ(dark_pixels(bar, 100, 202), 0);

    ASSERT_EQ(status_set_text(bar_, 0, ""), 1);  // the first part's text is the window text
    char text[16] = "x";
    get_window_text(bar_, text, sizeof text);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(dark_pixels(painted(), 0, 100), 0);
}

TEST_F(StatusBar, TextStaysInsideItsBox) {
    set_parts({60, 200, -1});
    ASSERT_EQ(status_set_text(bar_, 0, "Percorso file molto lungo che non ci sta"), 1);
    ASSERT_EQ(status_set_text(bar_, 1, "Anche questa parte ha un testo troppo lungo"), 1);
    const PixelSurface& bar = painted();
    EXPECT_GT(dark_pixels(bar, 1, 59), 40);
    EXPECT_EQ(dark_pixels(bar, 59, 63), 0);  // the first box's right edge and the gap
    EXPECT_GT(dark_pixels(bar, 63, 199), 40);
    EXPECT_EQ(dark_pixels(bar, 199, kWidth), 0);
    expect_box(bar, 0, 60);
    expect_box(bar, 62, 200);
}

TEST_F(StatusBar, TextsGoToExistingPartsOnly) {
    set_parts({100, 200, -1});
    EXPECT_EQ(status_set_text(bar_, 3, "no"), 0);
    EXPECT_EQ(status_set_text(bar_, -1, "no"), 0);
    EXPECT_EQ(status_set_text(parent_, 1, "no"), 0);  // not a status bar
    ASSERT_EQ(status_set_text(bar_, 2, "Fase"), 1);
    // Parts that go away take their texts with them.
    set_parts({100, 200});
    set_parts({100, 200, -1});
    EXPECT_EQ(dark_pixels(painted(), 202, kWidth), 0);
}

TEST_F(StatusBar, EdgesPastTheBarOrBackwardsDrawNoBoxOutsideIt) {
    set_parts({500, 100, -1});
    const PixelSurface& bar = painted();
    expect_box(bar, 0, kWidth);  // cut at the bar's right edge; the parts after it have no room
    EXPECT_EQ(bar.pixels.size(), static_cast<size_t>(kWidth) * bar.height);
}

}  // namespace
