// LOADBMPFROMFILE and BITMAPTOREGION on BMP files written by the test: palettes for true-colour and
// paletted files, regions cut by colour (not by palette index), batches joined into one region, and
// every failure path releasing all it made.
#include "corvel/bitmap_region.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/region.h"
#include "platform/testing/testing.h"
#include "tests/support/image_files.h"
#include "tests/support/region_rects.h"
#include "tests/support/temp_dir.h"

using corvel::BITMAPTOREGION;
using corvel::LOADBMPFROMFILE;
using imagetest::Bytes;
using regiontest::rects_of;
using namespace platform;

namespace {

constexpr uint32_t kMagenta = 0xFF00FF;
const Bytes M = {255, 0, 255, 0};   // B, G, R, X
const Bytes O = {40, 120, 200, 0};  // opaque

using Pixel = std::function<Bytes(int32_t x, int32_t y)>;  // y counted from the top

// A true-colour BMP file stored bottom row first, as files usually are.
Bytes picture(int32_t width, int32_t height, uint16_t bits, const Pixel& pixel) {
    return imagetest::bmp_file(width, height, bits, imagetest::bmp_rows(width, height, bits / 8, [&](int x, int row) {
                                   return pixel(x, height - 1 - row);
                               }));
}

std::vector<PALETTEENTRY> entries_of(HPALETTE palette) {
    std::vector<PALETTEENTRY> entries(get_palette_entries(palette, 0, 0, nullptr));
    get_palette_entries(palette, 0, static_cast<uint32_t>(entries.size()), entries.data());
    return entries;
}

bool same(const std::vector<PALETTEENTRY>& a, const std::vector<PALETTEENTRY>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(PALETTEENTRY)) == 0;
}

class BitmapRegion : public ::testing::Test {
protected:
    void TearDown() override {
        for (HGDIOBJ object : owned) EXPECT_TRUE(delete_object(object));
        EXPECT_EQ(platform::testing::live_objects(), before);
    }

    std::string file(const Bytes& bytes) { return dir.write("picture" + std::to_string(++files) + ".bmp", bytes); }

    // The region of a file, kept for release; every other object made on the way is already gone.
    HRGN region_of(const std::string& path, uint32_t colour = kMagenta, uint8_t tolerance = 1) {
        const platform::testing::LiveObjects at_start = platform::testing::live_objects();
        const HRGN region = BITMAPTOREGION(path.c_str(), colour, tolerance);
        platform::testing::LiveObjects expected = at_start;
        if (region) {
            ++expected.regions;
            owned.push_back(region);
        }
        EXPECT_EQ(platform::testing::live_objects(), expected);
        return region;
    }

    imagetest::TempDir dir;
    int files = 0;
    std::vector<HGDIOBJ> owned;
    platform::testing::LiveObjects before = platform::testing::live_objects();
};

TEST_F(BitmapRegion, TrueColourFilesGetTheHalftonePalette) {
    const HPALETTE halftone = create_halftone_palette(0);
    owned.push_back(halftone);
    for (const uint16_t bits : {24, 32}) {
        SCOPED_TRACE(bits);
        HPALETTE PAL = 0;
        const HBITMAP BMP = LOADBMPFROMFILE(file(picture(2, 2, bits, [](int, int) { return O; })).c_str(), PAL);
        ASSERT_NE(BMP, 0u);
        ASSERT_NE(PAL, 0u);
        owned.push_back(BMP);
        owned.push_back(PAL);
        EXPECT_TRUE(same(entries_of(PAL), entries_of(halftone)));
        BITMAP BM = {};
        get_object(BMP, sizeof BM, &BM);
        EXPECT_EQ(BM.bmBitsPixel, bits);
    }
}

TEST_F(BitmapRegion, PalettedFilesGetTheirColourTablePaddedTo256Entries) {
    const Bytes table = {10, 20, 30, 0, 40, 50, 60, 0, 70, 80, 90, 0};  // B, G, R, 0
    // Two pixels of indices 1 and 2 in each depth.
    for (const auto& [bits, pixels] : {std::make_pair(8, Bytes{1, 2, 0, 0}), std::make_pair(4, Bytes{0x12, 0, 0, 0})}) {
        SCOPED_TRACE(bits);
        HPALETTE PAL = 0;
        const HBITMAP BMP = LOADBMPFROMFILE(file(imagetest::bmp_file(2, 1, bits, pixels, table)).c_str(), PAL);
        ASSERT_NE(BMP, 0u);
        owned.push_back(BMP);
        owned.push_back(PAL);
        const std::vector<PALETTEENTRY> entries = entries_of(PAL);
        ASSERT_EQ(entries.size(), 256u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(entries[i].peRed, table[4 * i + 2]);
            EXPECT_EQ(entries[i].peGreen, table[4 * i + 1]);
            EXPECT_EQ(entries[i].peBlue, table[4 * i]);
            EXPECT_EQ(entries[i].peFlags, 0);
        }
    }
    // An 8-bit file's entries past its table are black.
    HPALETTE PAL = 0;
    const HBITMAP BMP = LOADBMPFROMFILE(file(imagetest::bmp_file(2, 1, 8, {0, 1, 0, 0}, table)).c_str(), PAL);
    owned.push_back(BMP);
    owned.push_back(PAL);
    const std::vector<PALETTEENTRY> entries = entries_of(PAL);
    for (size_t i = 3; i < 256; ++i) EXPECT_EQ(entries[i].peRed + entries[i].peGreen + entries[i].peBlue, 0) << i;
}

TEST_F(BitmapRegion, UnloadableFileLeavesThePaletteAlone) {
    HPALETTE PAL = 0x1234;
    EXPECT_EQ(LOADBMPFROMFILE(dir.path("missing.bmp").c_str(), PAL), 0u);
    EXPECT_EQ(LOADBMPFROMFILE(file({'B', 'M', 0, 0}).c_str(), PAL), 0u);
    EXPECT_EQ(PAL, 0x1234u);
    EXPECT_EQ(region_of(dir.path("missing.bmp")), 0u);
}

TEST_F(BitmapRegion, AllTransparentGivesAnEmptyRegion) {
    const HRGN region = region_of(file(picture(4, 3, 24, [](int, int) { return M; })));
    ASSERT_NE(region, 0u);
    RECT box{1, 1, 1, 1};
    EXPECT_EQ(get_rgn_box(region, &box), NULLREGION);
}

TEST_F(BitmapRegion, FullyOpaquePictureGivesItsRectangle) {
    const HRGN region = region_of(file(picture(7, 5, 24, [](int, int) { return O; })));
    EXPECT_EQ(rects_of(region), (std::vector<RECT>{{0, 0, 7, 5}}));
}

TEST_F(BitmapRegion, RowsRunFromTheTopOfThePicture) {
    // Top row: T O O T O T; bottom row: O T T T T T.
    const Bytes rows[2][6] = {{M, O, O, M, O, M}, {O, M, M, M, M, M}};
    for (const uint16_t bits : {24, 32}) {
        SCOPED_TRACE(bits);
        const HRGN region = region_of(file(picture(6, 2, bits, [&](int x, int y) { return rows[y][x]; })));
        EXPECT_EQ(rects_of(region), (std::vector<RECT>{{1, 0, 3, 1}, {4, 0, 5, 1}, {0, 1, 1, 2}}));
    }
}

TEST_F(BitmapRegion, ToleranceWidensTheWindowUpwardsOnly) {
    // Pixels: magenta, green 1, green 2, red 254.
    const Bytes pixels[4] = {M, {255, 1, 255, 0}, {255, 2, 255, 0}, {255, 0, 254, 0}};
    const std::string path = file(picture(4, 1, 24, [&](int x, int) { return pixels[x]; }));
    EXPECT_EQ(rects_of(region_of(path, kMagenta, 1)), (std::vector<RECT>{{2, 0, 4, 1}}));
    EXPECT_EQ(rects_of(region_of(path, kMagenta, 0)), (std::vector<RECT>{{1, 0, 4, 1}}));
    EXPECT_EQ(rects_of(region_of(path, kMagenta, 2)), (std::vector<RECT>{{3, 0, 4, 1}}));
}

TEST_F(BitmapRegion, PalettedPicturesAreJudgedByColourNotIndex) {
    // Index 0 is opaque grey, index 1 magenta, index 255 opaque blue: were indices read as colours, the
    // picture would come out otherwise.
    Bytes table(256 * 4, 0);
    const auto set = [&](size_t index, Bytes colour) {
        std::copy(colour.begin(), colour.end(), table.begin() + 4 * index);
    };
    set(0, {128, 128, 128, 0});
    set(1, M);
    set(255, {255, 0, 0, 0});
    // Top row: 1 0 255 1; bottom row: 0 1 1 1 (stored first).
    const Bytes indices = {0, 1, 1, 1, 1, 0, 255, 1};
    EXPECT_EQ(rects_of(region_of(file(imagetest::bmp_file(4, 2, 8, indices, table)))),
              (std::vector<RECT>{{1, 0, 3, 1}, {0, 1, 1, 2}}));
    // A 4-bit file: index 2 magenta, others not. Top row: 2 0 1 2; bottom row: 1 2 2 0.
    const Bytes low_table = {1, 1, 1, 0, 9, 9, 9, 0, 255, 0, 255, 0};
    const Bytes packed = {0x12, 0x20, 0, 0, 0x20, 0x12, 0, 0};
    EXPECT_EQ(rects_of(region_of(file(imagetest::bmp_file(4, 2, 4, packed, low_table)))),
              (std::vector<RECT>{{1, 0, 3, 1}, {0, 1, 1, 2}, {3, 1, 4, 2}}));
}

TEST_F(BitmapRegion, IndicesBeyondTheColourTableAreBlack) {
    // A table of two entries, white and magenta; indices 7 and 200 lie beyond it. With black transparent
    // they are cut out, and only the white and magenta pixels remain.
    const Bytes table = {255, 255, 255, 0, 255, 0, 255, 0};
    const Bytes indices = {0, 7, 1, 200};
    EXPECT_EQ(rects_of(region_of(file(imagetest::bmp_file(4, 1, 8, indices, table)), 0x000000, 0)),
              (std::vector<RECT>{{0, 0, 1, 1}, {2, 0, 3, 1}}));
}

// Single-pixel runs on every other pixel, shifted by one on odd rows, so no two rows join.
Pixel chequer() {
    return [](int x, int y) { return (x + y) % 2 == 0 ? O : M; };
}

std::vector<RECT> chequer_rects(int32_t width, int32_t height) {
    std::vector<RECT> rects;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = y % 2; x < width; x += 2) rects.push_back(RECT{x, y, x + 1, y + 1});
    }
    return rects;
}

TEST_F(BitmapRegion, BatchesJoinIntoTheWholePicture) {
    // 700 runs a row: the first batch ends inside the third row; 15 rows make five full batches and more.
    for (const int32_t height : {3, 15}) {
        SCOPED_TRACE(height);
        const HRGN region = region_of(file(picture(1400, height, 24, chequer())));
        EXPECT_EQ(rects_of(region), chequer_rects(1400, height));
    }
    // Rows alike join into one band across batch boundaries.
    const HRGN stripes = region_of(file(picture(1400, 3, 24, [](int x, int) { return x % 2 ? M : O; })));
    std::vector<RECT> bands;
    for (int32_t x = 0; x < 1400; x += 2) bands.push_back(RECT{x, 0, x + 1, 3});
    EXPECT_EQ(rects_of(stripes), bands);
}

TEST_F(BitmapRegion, FailuresReleaseEverythingAndGiveNoRegion) {
    const std::string many_runs = file(picture(400, 2, 24, chequer()));
    const platform::testing::Failure failures[] = {
        platform::testing::Failure::CreateCompatibleDc, platform::testing::Failure::CreateDibSection,
        platform::testing::Failure::GlobalAlloc, platform::testing::Failure::GlobalReAlloc,
        platform::testing::Failure::ExtCreateRegion};
    for (const platform::testing::Failure failure : failures) {
        SCOPED_TRACE(static_cast<int>(failure));
        platform::testing::fail_next(failure);
        EXPECT_EQ(region_of(many_runs), 0u);
        EXPECT_FALSE(platform::testing::take_failure(failure));  // the failure was met
    }
    EXPECT_EQ(rects_of(region_of(many_runs)), chequer_rects(400, 2));
}

TEST_F(BitmapRegion, ABatchThatFailsLaterReleasesTheBatchesBeforeIt) {
    // 4200 runs: batches of 2000, 2000 and 200; each in turn fails.
    const std::string path = file(picture(1400, 6, 24, chequer()));
    for (int32_t batch = 0; batch < 3; ++batch) {
        SCOPED_TRACE(batch);
        platform::testing::fail_next(platform::testing::Failure::ExtCreateRegion, batch);
        EXPECT_EQ(region_of(path), 0u);
        EXPECT_FALSE(platform::testing::take_failure(platform::testing::Failure::ExtCreateRegion));
    }
    EXPECT_EQ(rects_of(region_of(path)), chequer_rects(1400, 6));
}

}  // namespace
