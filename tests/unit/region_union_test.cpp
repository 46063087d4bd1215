// Union into a region from below, as regions are built batch by batch from the top of a picture: the
// result is exactly pixman's own union (same bands, same rectangles, same bounds), whichever band of
// the region the addition starts in.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/region.h"
#include "platform/testing/testing.h"
#include "tests/support/region_rects.h"

using namespace platform;
using regiontest::from_rects;
using regiontest::rects_of;

namespace {

// `target` := target OR addition in place, checked against the union made into a separate region.
void expect_union_in_place(const std::vector<RECT>& target_rects, const std::vector<RECT>& addition_rects) {
    const HRGN target = from_rects(target_rects);
    const HRGN addition = from_rects(addition_rects);
    const HRGN apart = create_rect_rgn(0, 0, 0, 0);
    const int32_t kind = combine_rgn(apart, target, addition, RGN_OR);
    EXPECT_EQ(combine_rgn(target, target, addition, RGN_OR), kind);
    EXPECT_TRUE(platform::testing::region_well_formed(target));
    EXPECT_EQ(rects_of(target), rects_of(apart));
    RECT box{};
    RECT expected_box{};
    EXPECT_EQ(get_rgn_box(target, &box), get_rgn_box(apart, &expected_box));
    EXPECT_EQ(box, expected_box);
    for (const HRGN region : {target, addition, apart}) delete_object(region);
}

TEST(RegionUnionFromBelow, MatchesTheUnionWhereverTheAdditionStarts) {
    // The target: a band of two spans over rows 0..2, and a band of one span over rows 3..5.
    const std::vector<RECT> target = {{0, 0, 2, 3}, {4, 0, 6, 3}, {1, 3, 5, 6}};
    struct Case {
        std::string name;
        std::vector<RECT> addition;
    };
    const Case cases[] = {
        {"BelowWithAGap", {{0, 8, 3, 9}}},
        {"TouchingBelowOtherSpans", {{0, 6, 3, 7}}},
        {"TouchingBelowSameSpans", {{1, 6, 5, 9}}},
        {"StartingInsideTheLastBand", {{7, 4, 9, 5}, {0, 5, 9, 8}}},
        {"StartingAtTheLastBandsTop", {{5, 3, 8, 4}}},
        {"WithinTheLastBand", {{2, 4, 3, 5}}},
        {"WideningTheLastBandToTheOneAbove", {{0, 3, 2, 6}, {4, 3, 6, 6}}},
        {"AboveTheLastBand", {{10, 1, 12, 2}}},
        {"OverlappingEverything", {{-5, -5, 20, 20}}},
        {"Empty", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_union_in_place(target, c.addition);
    }
}

TEST(RegionUnionFromBelow, ALastBandMadeLikeTheOneAboveJoinsIt) {
    // Rows 3..5 hold only the left span until the addition gives them the right one too.
    expect_union_in_place({{0, 0, 2, 3}, {4, 0, 6, 3}, {0, 3, 2, 6}}, {{4, 3, 6, 6}});
    const HRGN target = from_rects({{0, 0, 2, 3}, {4, 0, 6, 3}, {0, 3, 2, 6}});
    const HRGN addition = from_rects({{4, 3, 6, 6}, {0, 7, 1, 8}});
    combine_rgn(target, target, addition, RGN_OR);
    EXPECT_EQ(rects_of(target), (std::vector<RECT>{{0, 0, 2, 6}, {4, 0, 6, 6}, {0, 7, 1, 8}}));
    delete_object(target);
    delete_object(addition);
}

TEST(RegionUnionFromBelow, OneRectangleStaysOne) {
    expect_union_in_place({{0, 0, 4, 2}}, {{0, 2, 4, 5}});
    expect_union_in_place({{0, 0, 4, 2}}, {{0, 1, 4, 3}});
    expect_union_in_place({{0, 0, 4, 2}}, {{4, 0, 6, 2}});
    expect_union_in_place({}, {{0, 0, 1, 1}});
    const HRGN joined = from_rects({{0, 0, 4, 2}});
    const HRGN below = from_rects({{0, 2, 4, 3}});
    EXPECT_EQ(combine_rgn(joined, joined, below, RGN_OR), SIMPLEREGION);
    EXPECT_EQ(rects_of(joined), (std::vector<RECT>{{0, 0, 4, 3}}));
    delete_object(joined);
    delete_object(below);
}

// Pictures of random runs split into batches of random sizes in scan order, joined one by one: the
// result is the region of all runs at once.
TEST(RegionUnionFromBelow, BatchesInScanOrderJoinToTheWholePicture) {
    std::mt19937 random(7);
    for (int picture = 0; picture < 60; ++picture) {
        SCOPED_TRACE(picture);
        const int width = 1 + static_cast<int>(random() % 40);
        const int height = 1 + static_cast<int>(random() % 40);
        const unsigned density = 1 + random() % 9;
        // Rows repeat now and then, so bands of several rows form and must be split or extended.
        std::vector<bool> row(static_cast<size_t>(width));
        std::vector<RECT> runs;
        for (int y = 0; y < height; ++y) {
            if (random() % 3) {
                for (int x = 0; x < width; ++x) row[static_cast<size_t>(x)] = random() % 10 < density;
            }
            for (int x = 0; x < width;) {
                const int start = x;
                while (x < width && row[static_cast<size_t>(x)]) ++x;
                if (x > start) runs.push_back(RECT{start, y, x, y + 1});
                ++x;
            }
        }
        const HRGN whole = from_rects(runs);
        HRGN built = 0;
        for (size_t first = 0; first < runs.size() || !built;) {
            const size_t count = std::min(runs.size() - first, static_cast<size_t>(1 + random() % 30));
            const HRGN batch = from_rects(std::vector<RECT>(runs.begin() + first, runs.begin() + first + count));
            first += count;
            if (!built) {
                built = batch;
                continue;
            }
            ASSERT_NE(combine_rgn(built, built, batch, RGN_OR), RGN_ERROR);
            ASSERT_TRUE(platform::testing::region_well_formed(built));
            delete_object(batch);
        }
        EXPECT_EQ(rects_of(built), rects_of(whole));
        RECT box{};
        RECT expected_box{};
        EXPECT_EQ(get_rgn_box(built, &box), get_rgn_box(whole, &expected_box));
        EXPECT_EQ(box, expected_box);
        delete_object(built);
        delete_object(whole);
    }
}

}  // namespace
