// corvel-record's command line: what each option sets, which frames are kept, and a clear refusal,
// naming the argument, of anything malformed, out of range or contradictory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "options.h"

namespace {

using record::Plan;

// Wraps parse_plan; error receives the message only when a pointer is given.
std::optional<Plan> parse(std::vector<std::string> args, std::string* error = nullptr) {
    std::string message;
    auto plan = record::parse_plan(args, message);
    if (error) *error = message;
    return plan;
}

// Asks plan.kept for each frame from 1 up to last_kept, so the list is in ascending order with no
// repeats.
std::vector<int> kept_frames(const Plan& plan) {
    std::vector<int> kept;
    for (int frame = 1; frame <= plan.last_kept(); ++frame) {
        if (plan.kept(frame)) kept.push_back(frame);
    }
    return kept;
}

TEST(RecordOptions, DefaultsNeedOnlyFramesAndAnOutput) {
    // Only --frames and an output are required; everything checked below is a default.
    const auto plan = parse({"--frames", "7", "--png", "out"});
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->scene, "demo");
    EXPECT_EQ(plan->width, 400);
    EXPECT_EQ(plan->height, 300);
    EXPECT_EQ(plan->fps, 60);
    EXPECT_EQ(kept_frames(*plan), std::vector<int>{7});
    EXPECT_EQ(plan->png_dir, "out");
    EXPECT_TRUE(plan->animation.empty());
}

TEST(RecordOptions, EveryOptionIsRead) {
    // The --camera value is frame:xrot,yrot,depth. The --press value is key@first-last, here a
    // lower-case z.
    const auto plan = parse({"--scene",   "demo",  "--size", "640x480",  "--frames",      "20-90",     "--every",
                             "10",        "--fps", "30",     "--camera", "12:25.5,-40,7", "--press",   "z@50-52",
                             "--run-dir", "run",   "--png",  "out",      "--anim",        "out/a.webp"});
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->width, 640);
    EXPECT_EQ(plan->height, 480);
    EXPECT_EQ(plan->fps, 30);
    ASSERT_EQ(plan->cameras.count(12), 1u);
    EXPECT_FLOAT_EQ(plan->cameras.at(12).xrot, 25.5f);
    EXPECT_FLOAT_EQ(plan->cameras.at(12).yrot, -40.0f);
    EXPECT_FLOAT_EQ(plan->cameras.at(12).depth, 7.0f);
    // A letter is held as its upper-case virtual-key code, through every frame of its range.
    for (int frame : {50, 51, 52}) EXPECT_EQ(plan->presses.at(frame), std::set<int>{'Z'}) << frame;
    // The press covers only its range, with nothing before or after it.
    EXPECT_EQ(plan->presses.count(49) + plan->presses.count(53), 0u);
    EXPECT_EQ(plan->run_dir, "run");
    EXPECT_EQ(plan->animation, "out/a.webp");
}

TEST(RecordOptions, KeptFramesFollowRangesAndTheStep) {
    struct Case {
        std::string frames, every;
        std::vector<int> kept;
    };
    // The step counts again from the start of each range: 20-90 every 20 stops at 80, while
    // 1-3,10-14 every 2 keeps 10 rather than 11. A frame listed twice (30) is kept once.
    const Case cases[] = {
        {"20-90", "20", {20, 40, 60, 80}},
        {"20,40,60,90", "1", {20, 40, 60, 90}},
        {"1-3,10-14", "2", {1, 3, 10, 12, 14}},
        {"5-5", "3", {5}},
        {"30-31,30", "1", {30, 31}},
    };
    for (const Case& c : cases) {
        const auto plan = parse({"--frames", c.frames, "--every", c.every, "--png", "out"});
        ASSERT_TRUE(plan) << c.frames;
        EXPECT_EQ(kept_frames(*plan), c.kept) << c.frames << " every " << c.every;
        // first_kept and last_kept must match the ends of the list that kept() gives.
        EXPECT_EQ(plan->first_kept(), c.kept.front()) << c.frames;
        EXPECT_EQ(plan->last_kept(), c.kept.back()) << c.frames;
    }
}

TEST(RecordOptions, MistakesAreRefusedByName) {
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // Each message quotes the offending argument. Values are refused for these reasons: 1000001 is
    // too large, 99999999999 does not fit an int, the size is missing its x, is zero, is too large
    // or contains a space, the step is zero, the fps is a fraction or nan, a camera does not have
    // exactly three finite numbers, a key is not a single key, an animation is not WebP, and a
    // camera or press comes after the last kept frame.
    const Case cases[] = {
        {{"--png", "out"}, "--frames is required"},
        {{"--frames", "5"}, "nothing to write"},
        {{"--frames", "0", "--png", "o"}, "--frames '0'"},
        {{"--frames", "9-3", "--png", "o"}, "--frames '9-3'"},
        {{"--frames", "5,", "--png", "o"}, "--frames '5,'"},
        {{"--frames", "1000001", "--png", "o"}, "--frames '1000001'"},
        {{"--frames", "99999999999", "--png", "o"}, "--frames '99999999999'"},
        {{"--frames", "5", "--size", "400", "--png", "o"}, "--size '400'"},
        {{"--frames", "5", "--size", "0x300", "--png", "o"}, "--size '0x300'"},
        {{"--frames", "5", "--size", "400x16385", "--png", "o"}, "--size '400x16385'"},
        {{"--frames", "5", "--size", "40 x30", "--png", "o"}, "--size '40 x30'"},
        {{"--frames", "5", "--every", "0", "--png", "o"}, "--every '0'"},
        {{"--frames", "5", "--fps", "0.5", "--png", "o"}, "--fps '0.5'"},
        {{"--frames", "5", "--fps", "nan", "--png", "o"}, "--fps 'nan'"},
        {{"--frames", "5", "--camera", "3:1,2", "--png", "o"}, "--camera '3:1,2'"},
        {{"--frames", "5", "--camera", "3:1,2,3,4", "--png", "o"}, "--camera '3:1,2,3,4'"},
        {{"--frames", "5", "--camera", "3:1,inf,3", "--png", "o"}, "--camera '3:1,inf,3'"},
        {{"--frames", "5", "--press", "ZZ@3", "--png", "o"}, "--press 'ZZ@3'"},
        {{"--frames", "5", "--press", "!@3", "--png", "o"}, "--press '!@3'"},
        {{"--frames", "5", "--press", "Z3", "--png", "o"}, "--press 'Z3'"},
        {{"--frames", "5", "--anim", "out.gif"}, "--anim 'out.gif'"},
        {{"--frames", "5", "--png", ""}, "--png ''"},
        {{"--frames", "5", "--png"}, "--png needs a folder"},
        {{"--frames", "5", "--png", "o", "--frame", "3"}, "unknown option '--frame'"},
        {{"--frames", "5", "--png", "o", "--camera", "6:0,0,0"}, "--camera at frame 6 is after the last frame kept"},
        {{"--frames", "5", "--png", "o", "--press", "Z@4-6"}, "--press at frame 6 is after the last frame kept"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parse(c.args, &error)) << c.says;
        EXPECT_NE(error.find(c.says), std::string::npos) << "said: " << error << "; expected: " << c.says;
    }
}

}  // namespace
