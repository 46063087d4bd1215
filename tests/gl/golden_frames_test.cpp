// Frames 20, 40, 60 and 90 of the first explosion at 400x300, as corvel-record draws them, against the
// pictures kept in tests/data/golden: a change to the images, the draw order or the GL set-up fails here,
// with a picture of where each frame differs written beside the fresh frames in the build folder.
// After an intended change, the golden pictures are made anew with
//   build/bin/corvel-record --size 400x300 --frames 20,40,60,90 --png tests/data/golden
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "png_file.h"
#include "recorder.h"
#include "tests/support/golden/frame_diff.h"
#include "tests/support/golden/recorder_run.h"

namespace {

namespace fs = std::filesystem;

// Channels may differ by 2 everywhere and by more on at most 0.1% of the pixels (120 of 120,000): Mesa
// builds of one release may round a colour or an edge pixel's coverage differently, and nothing the scene
// does changes as little as that; a moved sprite, another image or another blend changes thousands.
const golden::Tolerance kTolerance{2, 0.001};

// CTest runs each frame's case in a process of its own, side by side: each renders its own frame into a
// folder of its own, and only a failing one leaves its frame and the difference in the build folder.
class GoldenFrames : public ::testing::TestWithParam<int> {};

TEST_P(GoldenFrames, MatchesTheKeptPicture) {
    const int frame = GetParam();
    const std::string kept_file = record::frame_file(GOLDEN_OUT_DIR, frame);
    const std::string diff_file = kept_file.substr(0, kept_file.size() - 4) + "-difference.png";
    std::error_code ignored;
    fs::remove(kept_file, ignored);
    fs::remove(diff_file, ignored);

    const golden::Run run =
        golden::run_recorder({"--size", "400x300", "--frames", std::to_string(frame), "--png", "{dir}"});
    ASSERT_EQ(run.status, 0) << run.output;
    record::Picture golden;
    std::string error;
    ASSERT_TRUE(record::read_png(record::frame_file(GOLDEN_DIR, frame), golden, error)) << error;
    const record::Picture fresh = golden::frame_of(run, frame);
    const golden::Comparison comparison = golden::compare(golden, fresh, kTolerance);
    if (comparison.within(kTolerance)) return;

    fs::create_directories(GOLDEN_OUT_DIR, ignored);
    const bool kept = record::write_png(kept_file, fresh, error) &&
                      record::write_png(diff_file, golden::difference_picture(golden, fresh, kTolerance), error);
    ADD_FAILURE() << "frame " << frame << ": " << comparison.describe() << "\n  fresh frame: " << kept_file
                  << "\n  difference:  " << (kept ? diff_file : "not written: " + error);
}

INSTANTIATE_TEST_SUITE_P(FirstExplosion, GoldenFrames, ::testing::Values(20, 40, 60, 90),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "frame" + std::to_string(info.param);
                         });

}  // namespace
