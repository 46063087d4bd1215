// Regions: built from rectangle data, combined, tested by point, read back; window regions change owner.
#include "platform/region.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gdi.h"
#include "platform/window.h"
#include "tests/support/region_rects.h"

using namespace platform;
using regiontest::from_rects;
using regiontest::rects_of;
using regiontest::region_data;

namespace {

// Five rows one pixel high share their left and right edges, 0 and 7. The region has to merge them
// into one band, so a single rectangle (0,0)-(7,5) comes back and the box reports a simple region.
TEST(Region, RowsOfOneRectangleJoinIntoTheirUnion) {
    std::vector<RECT> rows;
    // Row y runs from y to y+1. For y = 0 that is (0,0,7,1), and for y = 4 it is (0,4,7,5).
    for (int32_t y = 0; y < 5; ++y) rows.push_back(RECT{0, y, 7, y + 1});
    const HRGN region = from_rects(rows);
    ASSERT_NE(region, 0u);
    const std::vector<RECT> back = rects_of(region);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0], (RECT{0, 0, 7, 5}));
    RECT box{};
    EXPECT_EQ(get_rgn_box(region, &box), SIMPLEREGION);
    EXPECT_EQ(box, (RECT{0, 0, 7, 5}));
    EXPECT_TRUE(delete_object(region));
}

TEST(Region, OnlyTheCountedRectanglesOfTheBufferCount) {
    // The buffer has room for 100 rectangles; its unused tail holds garbage that must not count.
    std::vector<uint8_t> bytes = region_data({RECT{1, 0, 3, 1}, RECT{4, 0, 5, 1}}, 100);
    // The fill begins just past the header and the two counted rectangles, so every byte of the
    // uncounted slots becomes 0x11. Any read past the count would turn those bytes into extra
    // rectangles.
    std::fill(bytes.begin() + sizeof(RGNDATAHEADER) + 2 * sizeof(RECT), bytes.end(), 0x11);
    const HRGN region =
        ext_create_region(nullptr, static_cast<uint32_t>(bytes.size()), reinterpret_cast<const RGNDATA*>(bytes.data()));
    const std::vector<RECT> back = rects_of(region);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0], (RECT{1, 0, 3, 1}));
    EXPECT_EQ(back[1], (RECT{4, 0, 5, 1}));
    // Right edges are exclusive: (1,0)-(3,1) covers x = 1 and 2, and (4,0)-(5,1) covers only x =
    // 4. So x = 0, 3 and 5 must fall outside.
    EXPECT_EQ(pt_in_region(region, 0, 0), 0);
    EXPECT_NE(pt_in_region(region, 1, 0), 0);
    EXPECT_NE(pt_in_region(region, 2, 0), 0);
    EXPECT_EQ(pt_in_region(region, 3, 0), 0);
    EXPECT_NE(pt_in_region(region, 4, 0), 0);
    EXPECT_EQ(pt_in_region(region, 5, 0), 0);
    delete_object(region);
}

TEST(Region, NoRectanglesGiveAValidEmptyRegion) {
    const HRGN region = from_rects({});
    ASSERT_NE(region, 0u);
    // The box starts non-zero, so the test sees get_rgn_box write zeros for an empty region
    // instead of leaving the box as it was.
    RECT box{1, 1, 1, 1};
    EXPECT_EQ(get_rgn_box(region, &box), NULLREGION);
    EXPECT_EQ(box, (RECT{0, 0, 0, 0}));
    EXPECT_TRUE(rects_of(region).empty());
    delete_object(region);
}

TEST(Region, MalformedDataIsRefused) {
    // The buffer holds room for exactly the two rectangles it counts, so any shortening of the
    // size below makes it too short.
    std::vector<uint8_t> bytes = region_data({RECT{0, 0, 1, 1}, RECT{0, 1, 1, 2}}, 2);
    const auto* data = reinterpret_cast<const RGNDATA*>(bytes.data());
    // Too short for the count it claims.
    EXPECT_EQ(ext_create_region(nullptr, static_cast<uint32_t>(bytes.size()) - 1, data), 0u);
    EXPECT_EQ(ext_create_region(nullptr, 8, data), 0u);
    // Null data is refused even when the size is right.
    EXPECT_EQ(ext_create_region(nullptr, static_cast<uint32_t>(bytes.size()), nullptr), 0u);
    const float transform[6] = {1, 0, 0, 1, 0, 0};
    // Even an identity transform makes creation fail, so only data without a transform is
    // accepted.
    EXPECT_EQ(ext_create_region(transform, static_cast<uint32_t>(bytes.size()), data), 0u);
    bytes[4] = 2;  // not a rectangle header
    EXPECT_EQ(ext_create_region(nullptr, static_cast<uint32_t>(bytes.size()), data), 0u);
}

// Each case gives the mode, the kind combine_rgn must return, and points that must end up inside
// and outside the result.
TEST(Region, CombineModes) {
    struct Case {
        int32_t mode;
        int32_t kind;
        std::vector<POINT> inside;
        std::vector<POINT> outside;
    };
    // a = (0,0)-(4,4), b = (2,2)-(6,6)
    const Case cases[] = {
        {RGN_OR, COMPLEXREGION, {{0, 0}, {5, 5}, {3, 3}}, {{5, 0}, {0, 5}}},
        {RGN_AND, SIMPLEREGION, {{2, 2}, {3, 3}}, {{1, 1}, {4, 4}}},
        {RGN_DIFF, COMPLEXREGION, {{0, 0}, {3, 1}}, {{2, 2}, {5, 5}}},
        {RGN_XOR, COMPLEXREGION, {{0, 0}, {5, 5}}, {{2, 2}, {3, 3}}},
        {RGN_COPY, SIMPLEREGION, {{0, 0}, {3, 3}}, {{4, 4}, {5, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // A fresh pair is made for each case, because the combine below overwrites a.
        const HRGN a = create_rect_rgn(0, 0, 4, 4);
        const HRGN b = create_rect_rgn(2, 2, 6, 6);
        // The destination is a itself. For example, RGN_AND leaves (2,2)-(4,4): (3,3) is inside
        // and (4,4) is outside because the far edges are exclusive. One rectangle gives
        // SIMPLEREGION.
        EXPECT_EQ(combine_rgn(a, a, b, c.mode), c.kind);
        for (const POINT& p : c.inside) EXPECT_NE(pt_in_region(a, p.X, p.Y), 0) << p.X << "," << p.Y;
        for (const POINT& p : c.outside) EXPECT_EQ(pt_in_region(a, p.X, p.Y), 0) << p.X << "," << p.Y;
        delete_object(a);
        delete_object(b);
    }
    const HRGN a = create_rect_rgn(0, 0, 1, 1);
    // An unknown mode (99) and a zero handle as the second operand are both refused with
    // RGN_ERROR.
    EXPECT_EQ(combine_rgn(a, a, a, 99), RGN_ERROR);
    EXPECT_EQ(combine_rgn(a, a, 0, RGN_OR), RGN_ERROR);
    delete_object(a);
}

// Two overlapping combs of many rectangles, so each operation works through many bands.
HRGN comb(int32_t shift) {
    // Row Y gets 2-wide teeth starting at x = Y mod 3, three apart. Neighbouring rows differ, so
    // no rows merge. comb(1) is comb(0) moved down one row with the same teeth in each shared row.
    // AND is therefore rows 1..39, OR rows 0..40, XOR rows 0 and 40, and DIFF row 0: no mode gives
    // an empty result.
    std::vector<RECT> rects;
    for (int32_t y = 0; y < 40; ++y) {
        for (int32_t x = (y + shift) % 3; x < 60; x += 3) rects.push_back(RECT{x, y + shift, x + 2, y + shift + 1});
    }
    return from_rects(rects);
}

TEST(Region, AnOperandMayAlsoBeTheDestination) {
    for (const int32_t mode : {RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF, RGN_COPY}) {
        SCOPED_TRACE(mode);
        const HRGN a = comb(0);
        const HRGN b = comb(1);
        const HRGN apart = create_rect_rgn(0, 0, 0, 0);
        // The reference result goes into a separate region, against which the in-place results are
        // compared.
        const int32_t kind = combine_rgn(apart, a, b, mode);
        const std::vector<RECT> expected = rects_of(apart);
        ASSERT_FALSE(expected.empty());
        // The destination is first the first operand, then the second. Both times the kind and the
        // rectangles must match the separate result.
        for (const bool into_first : {true, false}) {
            const HRGN first = comb(0);
            const HRGN second = comb(1);
            const HRGN target = into_first ? first : second;
            EXPECT_EQ(combine_rgn(target, first, second, mode), kind);
            EXPECT_EQ(rects_of(target), expected);
            delete_object(first);
            delete_object(second);
        }
        // self combines with itself in place. alone is combined with itself into a separate
        // reference, and the two results must agree.
        const HRGN self = comb(0);
        const HRGN alone = comb(0);
        combine_rgn(self, self, self, mode);
        const HRGN reference = create_rect_rgn(0, 0, 0, 0);
        combine_rgn(reference, alone, alone, mode);
        EXPECT_EQ(rects_of(self), rects_of(reference));
        for (const HRGN region : {a, b, apart, self, alone, reference}) delete_object(region);
    }
}

// Once deleted, the handle is dead: a second delete returns false, and each query and combine
// reports failure.
TEST(Region, DeadHandlesFailHarmlessly) {
    const HRGN region = create_rect_rgn(0, 0, 2, 2);
    EXPECT_TRUE(delete_object(region));
    EXPECT_FALSE(delete_object(region));
    RECT box{};
    EXPECT_EQ(get_rgn_box(region, &box), RGN_ERROR);
    EXPECT_EQ(pt_in_region(region, 0, 0), 0);
    EXPECT_EQ(get_region_data(region, 0, nullptr), 0u);
    EXPECT_EQ(combine_rgn(region, region, region, RGN_OR), RGN_ERROR);
}

// Returns 0 for every message, since the test needs only a window that exists.
LRESULT quiet_procedure(HWND, int32_t, WPARAM, LPARAM) {
    return 0;
}

TEST(Region, AWindowTakesOverTheRegionItIsGiven) {
    WNDCLASS window_class{};
    window_class.lpfnWndProc = quiet_procedure;
    window_class.lpszClassName = "RegionTestWindow";
    register_class(&window_class);
    const HWND window = create_window_ex(0, "RegionTestWindow", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
    ASSERT_NE(window, 0u);

    const HRGN probe = create_rect_rgn(0, 0, 0, 0);
    // Before any region is set, the window reports RGN_ERROR.
    EXPECT_EQ(get_window_rgn(window, probe), RGN_ERROR);

    const HRGN shape = create_rect_rgn(1, 1, 3, 3);
    EXPECT_EQ(set_window_rgn(window, shape, 0), 1);
    // The handle is the window's now: it names nothing for the caller.
    EXPECT_FALSE(delete_object(shape));
    EXPECT_EQ(get_window_rgn(window, probe), SIMPLEREGION);
    RECT box{};
    get_rgn_box(probe, &box);
    EXPECT_EQ(box, (RECT{1, 1, 3, 3}));

    EXPECT_EQ(set_window_rgn(window, shape, 0), 0);  // a dead region is refused
    EXPECT_EQ(set_window_rgn(window, 0, 0), 1);      // no region: the whole rectangle again
    // After the region is cleared, the window reports RGN_ERROR again, as before any region was
    // set.
    EXPECT_EQ(get_window_rgn(window, probe), RGN_ERROR);

    const HRGN kept = create_rect_rgn(0, 0, 1, 1);
    destroy_window(window);
    // A destroyed window refuses the region and does not take it over, so the caller still owns
    // kept.
    EXPECT_EQ(set_window_rgn(window, kept, 0), 0);
    EXPECT_TRUE(delete_object(kept));  // still the caller's
    delete_object(probe);
}

}  // namespace
