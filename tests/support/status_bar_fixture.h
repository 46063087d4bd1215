// A status bar on a hidden parent (no display needed), painted on demand, with what tests look for in
// its pixels: the system's three-dimensional colours and dark text.
#pragma once

#include <gtest/gtest.h>

#include "platform/src/win_table.h"
#include "platform/sys.h"
#include "platform/window.h"
#include "platform/src/win_table.h"
#include "tests/support/window_classes.h"

namespace status_test {

using namespace platform;

// A system colour as surfaces keep colours, 0x00RRGGBB.
inline uint32_t system_colour(int32_t index) {
    uint32_t colour = 0;
    EXPECT_TRUE(brush_colour(get_sys_color_brush(index), &colour, nullptr));
    return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

class StatusBarTest : public ::testing::Test {
public:
    static constexpr int32_t kWidth = 400;
    static constexpr int32_t kMiddle = 12;  // a row through the middle of the part boxes

protected:
    void SetUp() override {
        ASSERT_TRUE(testclass::registered("StatusParent", testclass::plain_procedure));
        parent_ = create_window_ex(0, "StatusParent", "", WS_POPUP, 0, 0, kWidth, 300, 0, 0, 0, nullptr);
        bar_ = create_status_window(WS_CHILD | WS_VISIBLE, "Percorso file", parent_, 30482);
        ASSERT_NE(bar_, 0u);
    }
    void TearDown() override { destroy_window(parent_); }

    void set_parts(std::initializer_list<int32_t> edges) const {
        ASSERT_EQ(status_set_parts(bar_, static_cast<int32_t>(edges.size()), edges.begin()), 1);
    }
    // The bar's pixels after it was asked to repaint.
    const PixelSurface& painted() const {
        update_window(bar_);
        return surface();
    }
    const PixelSurface& surface() const { return find_window(bar_)->surface; }

    static uint32_t at(const PixelSurface& surface, int32_t x, int32_t y) {
        return surface.pixels[static_cast<size_t>(y) * surface.width + x];
    }
    // Pixels of text: darker than any colour of the bar's frame.
    static int dark_pixels(const PixelSurface& surface, int32_t left, int32_t right) {
        int count = 0;
        for (int32_t y = 0; y < surface.height; ++y) {
            for (int32_t x = left; x < right; ++x) {
                const uint32_t p = at(surface, x, y);
                if (((p >> 16) & 0xFF) < 0x70 && ((p >> 8) & 0xFF) < 0x70 && (p & 0xFF) < 0x70) ++count;
            }
        }
        return count;
    }
    // A sunken box from `left` to `right`: shadow on its left edge, highlight on its right one.
    static void expect_box(const PixelSurface& surface, int32_t left, int32_t right) {
        EXPECT_EQ(at(surface, left, kMiddle), system_colour(16)) << "left edge at " << left;
        EXPECT_EQ(at(surface, right - 1, kMiddle), system_colour(20)) << "right edge at " << right;
    }

    HWND parent_ = 0;
    HWND bar_ = 0;
};

}  // namespace status_test
