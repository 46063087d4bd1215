// The golden-frame comparison: what it tolerates, what it catches, and the picture it draws of a fault.
#include <gtest/gtest.h>

#include "tests/support/golden/frame_diff.h"

namespace {

using golden::Tolerance;
using record::Picture;

// Builds a picture of one flat level in all three channels, with rows of width * 3 bytes packed
// without padding.
Picture grey(int width, int height, uint8_t level) {
    return Picture{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 3, level)};
}

// Pixels are row-major and three bytes each, so pixel (x, y) starts at byte (y * width + x) * 3.
void set(Picture& p, int x, int y, uint8_t r, uint8_t g, uint8_t b) {
    uint8_t* px = &p.rgb[(static_cast<size_t>(y) * p.width + x) * 3];
    px[0] = r, px[1] = g, px[2] = b;
}

TEST(GoldenDiff, RoundingEverywhereAndAFewStrayPixelsAreTolerated) {
    const Picture golden = grey(100, 100, 100);  // 10,000 pixels: 0.1% is 10
    Picture fresh = grey(100, 100, 102);         // every pixel off by 2
    for (int i = 0; i < 10; ++i) set(fresh, i, 0, 200, 102, 102);
    const auto comparison = golden::compare(golden, fresh, Tolerance{});
    EXPECT_TRUE(comparison.within(Tolerance{}));
    // Only the ten red pixels count as differing, so the off-by-2 shift on every channel falls
    // inside the per-channel tolerance.
    EXPECT_EQ(comparison.differing, 10);
    // Largest is the worst single channel error: red 200 against 100.
    EXPECT_EQ(comparison.largest, 100);
}

TEST(GoldenDiff, OnePixelBeyondTheShareOrASizeChangeFails) {
    const Picture golden = grey(100, 100, 100);
    Picture fresh = golden;
    for (int i = 0; i < 11; ++i) set(fresh, i, 5, 100, 100, 97);  // blue off by 3 on 11 pixels
    const auto comparison = golden::compare(golden, fresh, Tolerance{});
    EXPECT_FALSE(comparison.within(Tolerance{}));
    EXPECT_EQ(comparison.differing, 11);
    EXPECT_NE(comparison.describe().find("11 of 10000 pixels"), std::string::npos) << comparison.describe();

    // A height of 99 against 100 is refused outright, with no pixel count in the description.
    const auto resized = golden::compare(golden, grey(100, 99, 100), Tolerance{});
    EXPECT_FALSE(resized.within(Tolerance{}));
    EXPECT_EQ(resized.describe(), "the pictures differ in size");
}

TEST(GoldenDiff, TheDifferencePictureMarksFaultsInRedOverTheDarkenedGolden) {
    Picture golden = grey(4, 1, 200);
    Picture fresh = golden;
    set(fresh, 1, 0, 200, 202, 200);  // within the tolerance
    set(fresh, 2, 0, 150, 200, 200);  // 50 off
    set(fresh, 3, 0, 0, 200, 200);    // 200 off
    const Picture picture = golden::difference_picture(golden, fresh, Tolerance{});
    // Pixels within tolerance show the golden at a quarter of its level (200 becomes 50), while
    // faults are pure red that grows with the error: 178 for the pixel 50 off and 255 for the one
    // 200 off.
    const std::vector<uint8_t> expected = {50, 50, 50, 50, 50, 50, 178, 0, 0, 255, 0, 0};
    EXPECT_EQ(picture.rgb, expected);
}

}  // namespace
