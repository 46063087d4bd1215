// Text drawn into pixel surfaces with the interface font: measured, drawn in its colour, and never
// outside the clip rectangle or the surface.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/src/gdi_text.h"

using namespace platform;

namespace {

constexpr uint32_t kPaper = 0xF0F0F0;

PixelSurface paper(int32_t width, int32_t height) {
    PixelSurface surface;
    surface.fit(width, height);
    surface.fill(RECT{0, 0, width, height}, kPaper);
    return surface;
}

// The columns (or rows) where anything differs from the paper.
std::set<int32_t> inked(const PixelSurface& surface, bool columns) {
    std::set<int32_t> found;
    for (int32_t y = 0; y < surface.height; ++y) {
        for (int32_t x = 0; x < surface.width; ++x) {
            if (surface.pixels[static_cast<size_t>(y) * surface.width + x] != kPaper) found.insert(columns ? x : y);
        }
    }
    return found;
}

TEST(Text, IsMeasuredInPixels) {
    ASSERT_TRUE(text_available()) << "DejaVu Sans is a dependency";
    EXPECT_GT(text_line_height(), 8);
    EXPECT_EQ(text_width(""), 0);
    EXPECT_GT(text_width("Percorso"), text_width("Per"));
    EXPECT_GT(text_width("\xE8"), 0);  // Windows-1252 è
}

TEST(Text, DrawsInItsColourWhereItIsPut) {
    PixelSurface surface = paper(120, 30);
    const uint64_t before = surface.version;
    draw_text(surface, 10, 5, "HIM", 0x0000FF, RECT{0, 0, 120, 30});
    EXPECT_NE(surface.version, before);
    const std::set<int32_t> columns = inked(surface, true);
    const std::set<int32_t> rows = inked(surface, false);
    ASSERT_FALSE(columns.empty());
    EXPECT_GE(*columns.begin(), 10);
    EXPECT_LE(*columns.rbegin(), 10 + text_width("HIM"));
    EXPECT_GE(*rows.begin(), 5);
    EXPECT_LT(*rows.rbegin(), 5 + text_line_height());
    // Every pixel touched lies between the paper and the ink (blue): red and green fall together while
    // blue rises, and the stems come close to the ink itself.
    uint32_t least_red = 0xFF;
    for (uint32_t pixel : surface.pixels) {
        const uint32_t red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
        EXPECT_EQ(red, green);
        EXPECT_GE(blue, red);
        least_red = std::min(least_red, red);
    }
    EXPECT_LT(least_red, 0x40u);
}

TEST(Text, NeverLeavesTheClipOrTheSurface) {
    PixelSurface surface = paper(60, 20);
    draw_text(surface, -15, -4, "Percorso file", 0x000000, RECT{5, 3, 40, 12});
    const std::set<int32_t> columns = inked(surface, true);
    const std::set<int32_t> rows = inked(surface, false);
    ASSERT_FALSE(columns.empty());
    EXPECT_GE(*columns.begin(), 5);
    EXPECT_LT(*columns.rbegin(), 40);
    EXPECT_GE(*rows.begin(), 3);
    EXPECT_LT(*rows.rbegin(), 12);

    PixelSurface small = paper(8, 8);
    draw_text(small, 2, 2, "Percorso file", 0x000000, RECT{-100, -100, 100, 100});  // clip larger than the surface
    EXPECT_EQ(small.pixels.size(), 64u);
    EXPECT_FALSE(inked(small, true).empty());

    const uint64_t before = small.version;
    draw_text(small, 20, 20, "x", 0x000000, RECT{0, 0, 8, 8});  // wholly outside
    EXPECT_EQ(small.version, before);
}

}  // namespace
