// The run collection over 32-bit pixel arrays: the one-sided transparency window, the runs of a row,
// the buffer's growth by 100 rectangles up to 2000, and batches flushed at 2000 and after the last row.
#include "corvel/src/region_runs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/region_rects.h"

using corvel::ALLOC_UNIT;
using corvel::BATCH_RECTS;
using platform::RECT;
using platform::RGNDATA;
using platform::RGNDATAHEADER;

namespace {

constexpr uint32_t T = 0x00FF00FF;  // magenta: transparent under the buttons' window
constexpr uint32_t O = 0x00102030;  // any opaque colour

// A picture as 0x00RRGGBB words (stored B, G, R, X), top row first.
struct Picture {
    int32_t width;
    int32_t height;
    std::vector<uint32_t> pixels;

    // The pixels viewed as bytes; the scan reads each pixel's first three bytes.
    const uint8_t* top_row() const { return reinterpret_cast<const uint8_t*>(pixels.data()); }
    // The distance in bytes between rows. It is positive here because the top row comes first; the
    // bottom-up test passes it negated.
    std::ptrdiff_t row_step() const { return static_cast<std::ptrdiff_t>(width) * 4; }
};

// The width comes from the first row, so all rows must be the same length; an empty list of rows
// cannot be passed.
Picture rows_of(const std::vector<std::vector<uint32_t>>& rows) {
    Picture picture{static_cast<int32_t>(rows[0].size()), static_cast<int32_t>(rows.size()), {}};
    for (const auto& row : rows) picture.pixels.insert(picture.pixels.end(), row.begin(), row.end());
    return picture;
}

// A copy of one handed-over batch: its header, its nCount rectangles, and the byte size passed
// with it.
struct Flushed {
    RGNDATAHEADER header;
    std::vector<RECT> rects;
    uint32_t size;
};

// The caller's side, on a plain byte buffer: what the scan asked for and what it handed over.
class Recorder : public corvel::RunBatches {
public:
    // Starts with room for ALLOC_UNIT rectangles, with the header set by empty_batch, as
    // collect_runs expects on entry.
    Recorder() : buffer(corvel::batch_bytes(ALLOC_UNIT)) { corvel::empty_batch(data()); }

    RGNDATA* data() { return reinterpret_cast<RGNDATA*>(buffer.data()); }

    // Records every capacity asked for, even when refusing. Resizing may move the vector's
    // storage, so the scan must carry on with the pointer returned here, not the old one.
    RGNDATA* grow(uint32_t capacity) override {
        capacities.push_back(capacity);
        if (refuse_growth) return nullptr;
        buffer.resize(corvel::batch_bytes(capacity));
        return data();
    }

    // The rectangles follow the header directly, and nCount says how many there are. Returning
    // false stands for a failed hand-over.
    bool flush(const RGNDATA* batch, uint32_t size) override {
        const auto* first =
            reinterpret_cast<const RECT*>(reinterpret_cast<const uint8_t*>(batch) + sizeof(RGNDATAHEADER));
        batches.push_back(Flushed{batch->rdh, std::vector<RECT>(first, first + batch->rdh.nCount), size});
        return !refuse_flush;
    }

    // By default magenta with tolerance 1 is transparent. The scan gets the current buffer and its
    // capacity of ALLOC_UNIT.
    bool scan(const Picture& picture, uint32_t TRANSCOLOR = 0xFF00FF, uint8_t TOLERANCE = 1) {
        return corvel::collect_runs(picture.top_row(), picture.row_step(), picture.width, picture.height,
                                    corvel::transparency_window(TRANSCOLOR, TOLERANCE), data(), ALLOC_UNIT, *this);
    }

    std::vector<RECT> all_rects() const {
        std::vector<RECT> all;
        for (const Flushed& batch : batches) all.insert(all.end(), batch.rects.begin(), batch.rects.end());
        return all;
    }

    std::vector<uint8_t> buffer;
    std::vector<uint32_t> capacities;
    std::vector<Flushed> batches;
    bool refuse_growth = false;
    bool refuse_flush = false;
};

// Builds a 0x00RRGGBB word; stored little-endian its bytes are B, G, R, X, as Picture describes.
uint32_t rgb(uint8_t red, uint8_t green, uint8_t blue) {
    return uint32_t{red} << 16 | uint32_t{green} << 8 | blue;
}

struct WindowCase {
    std::string name;
    uint32_t TRANSCOLOR;
    uint8_t TOLERANCE;
    uint32_t pixel;
    bool transparent;
};

void PrintTo(const WindowCase& c, std::ostream* out) {
    *out << c.name;
}

class TransparencyWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(TransparencyWindow, MatchesEachChannelFromTheColourUpToTheTolerance) {
    const WindowCase& c = GetParam();
    const corvel::TransparencyWindow window = corvel::transparency_window(c.TRANSCOLOR, c.TOLERANCE);
    uint8_t pixel[4];
    // Copies the word's bytes into memory order, so the window sees the bytes the way the scan
    // would.
    std::memcpy(pixel, &c.pixel, sizeof pixel);
    EXPECT_EQ(window.transparent(pixel), c.transparent);
}

// The window is one-sided, running from each channel's colour up to the colour plus tolerance,
// capped at 255. With red 200 and tolerance 10, 205 and 210 are transparent but 211 and 195 are
// not. A colour of 250 reaches 255. The colour's top byte and the pixel's fourth byte play no
// part.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransparencyWindow,
    ::testing::Values(WindowCase{"MagentaExact", 0xFF00FF, 1, rgb(255, 0, 255), true},
                      WindowCase{"MagentaGreenOne", 0xFF00FF, 1, rgb(255, 1, 255), true},
                      WindowCase{"MagentaGreenTwo", 0xFF00FF, 1, rgb(255, 2, 255), false},
                      WindowCase{"MagentaRedBelow", 0xFF00FF, 1, rgb(254, 0, 255), false},
                      WindowCase{"MagentaBlueBelow", 0xFF00FF, 1, rgb(255, 0, 254), false},
                      WindowCase{"ToleranceZeroExact", 0xFF00FF, 0, rgb(255, 0, 255), true},
                      WindowCase{"ToleranceZeroGreenOne", 0xFF00FF, 0, rgb(255, 1, 255), false},
                      WindowCase{"Red200Plus5", 200, 10, rgb(205, 0, 0), true},
                      WindowCase{"Red200Plus10", 200, 10, rgb(210, 0, 0), true},
                      WindowCase{"Red200Plus11", 200, 10, rgb(211, 0, 0), false},
                      WindowCase{"Red200Minus5OneSided", 200, 10, rgb(195, 0, 0), false},
                      WindowCase{"Red250CappedAt255", 250, 10, rgb(255, 0, 0), true},
                      WindowCase{"Red250Minus1", 250, 10, rgb(249, 0, 0), false},
                      WindowCase{"LargeToleranceStillOneSided", 0x808080, 255, rgb(127, 200, 200), false},
                      WindowCase{"TopByteOfColourIgnored", 0xAB00FF00, 0, rgb(0, 255, 0), true},
                      WindowCase{"FourthPixelByteIgnored", 0xFF00FF, 0, 0xEE000000u | rgb(255, 0, 255), true}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

TEST(TransparencyWindowBounds, HighEndStopsAt255) {
    // TRANSCOLOR is 0x00BBGGRR: red 250, green 250, blue 16.
    const corvel::TransparencyWindow window = corvel::transparency_window(0x0010FAFA, 10);
    EXPECT_EQ(window.LR, 250);
    EXPECT_EQ(window.HR, 255);
    EXPECT_EQ(window.LG, 250);
    EXPECT_EQ(window.HG, 255);
    EXPECT_EQ(window.LB, 16);
    EXPECT_EQ(window.HB, 26);
}

// With no runs, the last row still triggers one flush of an empty batch.
TEST(RunCollection, AllTransparentGivesOneEmptyBatch) {
    Recorder recorder;
    ASSERT_TRUE(recorder.scan(rows_of({{T, T, T}, {T, T, T}})));
    ASSERT_EQ(recorder.batches.size(), 1u);
    const Flushed& batch = recorder.batches[0];
    EXPECT_EQ(batch.header.dwSize, 32u);
    EXPECT_EQ(batch.header.iType, platform::RDH_RECTANGLES);
    EXPECT_EQ(batch.header.nCount, 0u);
    EXPECT_EQ(batch.header.nRgnSize, 0u);
    // An empty bound starts with left and top at the int32 maximum and right and bottom at 0, so
    // the first rectangle sets all four edges.
    EXPECT_EQ(batch.header.rcBound, (RECT{0x7FFFFFFF, 0x7FFFFFFF, 0, 0}));
    // The size handed over is always the whole buffer.
    EXPECT_EQ(batch.size, 32u + 16u * 100u);
    // Capacity is only requested when the batch overflows, so nothing was asked for here.
    EXPECT_TRUE(recorder.capacities.empty());
}

TEST(RunCollection, FullyOpaquePictureGivesOneRectanglePerRow) {
    Recorder recorder;
    ASSERT_TRUE(recorder.scan(Picture{5, 3, std::vector<uint32_t>(15, O)}));
    ASSERT_EQ(recorder.batches.size(), 1u);
    // Rows are never merged: each row gives its own rectangle, with right and bottom exclusive.
    EXPECT_EQ(recorder.batches[0].rects, (std::vector<RECT>{{0, 0, 5, 1}, {0, 1, 5, 2}, {0, 2, 5, 3}}));
    EXPECT_EQ(recorder.batches[0].header.rcBound, (RECT{0, 0, 5, 3}));
}

TEST(RunCollection, RunsOfARowInScanOrder) {
    struct Case {
        std::vector<uint32_t> row;
        std::vector<RECT> rects;  // on row 1 of a picture whose row 0 is transparent
    };
    const Case cases[] = {
        {{T, O, O, T, O, T}, {{1, 1, 3, 2}, {4, 1, 5, 2}}},
        {{T, O, O}, {{1, 1, 3, 2}}},  // a run reaching the right edge ends at the width
        {{O, T, T, O}, {{0, 1, 1, 2}, {3, 1, 4, 2}}},
        {{O}, {{0, 1, 1, 2}}},
        {{T, T, O, O, O, T, T}, {{2, 1, 5, 2}}},
    };
    for (const Case& c : cases) {
        Recorder recorder;
        ASSERT_TRUE(recorder.scan(rows_of({std::vector<uint32_t>(c.row.size(), T), c.row})));
        EXPECT_EQ(recorder.all_rects(), c.rects);
    }
}

TEST(RunCollection, BoundCoversTheBatch) {
    Recorder recorder;
    ASSERT_TRUE(recorder.scan(rows_of({{T, T, O, T}, {T, T, T, T}, {O, T, T, T}})));
    // The bound is the union of (2,0,3,1) and (0,2,1,3), which is (0,0,3,3).
    EXPECT_EQ(recorder.batches[0].header.rcBound, (RECT{0, 0, 3, 3}));
}

TEST(RunCollection, PictureStoredBottomUpIsScannedFromItsTopRow) {
    // Memory holds the bottom row first; the scan starts at the last row in memory and steps back.
    const Picture stored = rows_of({{O, O, O}, {T, O, T}});  // bottom row, then top row
    Recorder recorder;
    // Starting at the second row in memory (the picture's top) and stepping back by one row at a
    // time gives top-to-bottom rectangles: (1,0,2,1) from {T,O,T}, then (0,1,3,2).
    ASSERT_TRUE(corvel::collect_runs(stored.top_row() + stored.row_step(), -stored.row_step(), 3, 2,
                                     corvel::transparency_window(0xFF00FF, 1), recorder.data(), ALLOC_UNIT, recorder));
    EXPECT_EQ(recorder.all_rects(), (std::vector<RECT>{{1, 0, 2, 1}, {0, 1, 3, 2}}));
}

// `runs` single-pixel runs, 500 to a row.
Picture picture_of_runs(int32_t runs) {
    const int32_t per_row = 500;
    const int32_t height = (runs + per_row - 1) / per_row;
    // A row of 1000 pixels with an opaque pixel in each even column gives 500 separate one-pixel
    // runs; the height rounds up, so 2001 runs need 5 rows.
    Picture picture{2 * per_row, height, std::vector<uint32_t>(static_cast<size_t>(2 * per_row * height), T)};
    for (int32_t run = 0; run < runs; ++run) {
        // Run r sits in row r / 500 at column 2 * (r % 500). For 9001 runs the last, run 9000, is
        // at column 0 of row 18.
        picture.pixels[static_cast<size_t>(run / per_row) * (2 * per_row) + 2 * (run % per_row)] = O;
    }
    return picture;
}

std::vector<uint32_t> steps_to(uint32_t last) {
    std::vector<uint32_t> steps;
    // The growth requests expected: 200, 300 and so on in steps of 100, up to last.
    for (uint32_t capacity = 200; capacity <= last; capacity += 100) steps.push_back(capacity);
    return steps;
}

TEST(RunCollection, ExactlyTwoThousandRunsFillOneBatchAndLeaveAnEmptyOne) {
    Recorder recorder;
    ASSERT_TRUE(recorder.scan(picture_of_runs(2000)));
    // Nineteen requests, from 200 to 2000, then the batch fills and is flushed without growing
    // further.
    EXPECT_EQ(recorder.capacities, steps_to(2000));
    ASSERT_EQ(recorder.batches.size(), 2u);
    EXPECT_EQ(recorder.batches[0].header.nCount, 2000u);
    EXPECT_EQ(recorder.batches[0].size, 32u + 16u * 2000u);
    // The last run is at column 998, so its right edge is 999; the four rows end at 4.
    EXPECT_EQ(recorder.batches[0].header.rcBound, (RECT{0, 0, 999, 4}));
    // The final flush after the last row happens even though the batch is empty.
    EXPECT_EQ(recorder.batches[1].header.nCount, 0u);
    EXPECT_EQ(recorder.batches[1].header.rcBound, (RECT{0x7FFFFFFF, 0x7FFFFFFF, 0, 0}));
    EXPECT_EQ(recorder.batches[1].size, 32u + 16u * 2000u);
}

TEST(RunCollection, TwoThousandAndOneRunsLeaveOneForTheLastBatch) {
    Recorder recorder;
    ASSERT_TRUE(recorder.scan(picture_of_runs(2001)));
    // Growth stops at 2000; the 2001st run goes into a new batch instead.
    EXPECT_EQ(recorder.capacities, steps_to(2000));
    ASSERT_EQ(recorder.batches.size(), 2u);
    EXPECT_EQ(recorder.batches[0].header.nCount, 2000u);
    EXPECT_EQ(recorder.batches[1].rects, (std::vector<RECT>{{0, 4, 1, 5}}));
    EXPECT_EQ(recorder.batches[1].header.rcBound, (RECT{0, 4, 1, 5}));
}

TEST(RunCollection, BufferNeverGrowsPastTwoThousand) {
    Recorder recorder;
    ASSERT_TRUE(recorder.scan(picture_of_runs(9001)));
    EXPECT_EQ(recorder.capacities, steps_to(2000));
    // 9001 runs = 4 full batches of 2000 plus 1001 flushed after the last row.
    ASSERT_EQ(recorder.batches.size(), 5u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(recorder.batches[i].header.nCount, 2000u);
    EXPECT_EQ(recorder.batches[4].header.nCount, 1001u);
    EXPECT_EQ(recorder.all_rects().size(), 9001u);
    EXPECT_EQ(recorder.all_rects().back(), (RECT{0, 18, 1, 19}));
}

TEST(RunCollection, GrowthThatFailsStopsTheScan) {
    Recorder recorder;
    recorder.refuse_growth = true;
    // The 101st run asks for 200 rectangles; the refusal makes the scan return false before any
    // flush.
    EXPECT_FALSE(recorder.scan(picture_of_runs(150)));
    EXPECT_EQ(recorder.capacities, (std::vector<uint32_t>{200}));
    EXPECT_TRUE(recorder.batches.empty());
}

TEST(RunCollection, FlushThatFailsStopsTheScan) {
    Recorder recorder;
    recorder.refuse_flush = true;
    // The first full batch is handed over, and the refusal stops the scan before the 2500 runs
    // left.
    EXPECT_FALSE(recorder.scan(picture_of_runs(4500)));
    ASSERT_EQ(recorder.batches.size(), 1u);
    EXPECT_EQ(recorder.batches[0].header.nCount, 2000u);
}

}  // namespace
