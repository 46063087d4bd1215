// corvel-record run as a person runs it: the same bytes on every run, the scene drawn as its frame loop
// draws it (nothing of the explosion before its flash, Z restarting it, the camera from a chosen frame),
// and clear refusals when it cannot draw.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/golden/recorder_run.h"

namespace {

namespace fs = std::filesystem;
using golden::frame_of;
using golden::run_recorder;

std::vector<uint8_t> bytes_of(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A small picture keeps these runs quick; what they check does not depend on the size.
const std::vector<std::string> kSmall = {"--size", "160x120", "--png", "{dir}"};

std::vector<std::string> with(std::vector<std::string> args) {
    args.insert(args.end(), kSmall.begin(), kSmall.end());
    return args;
}

TEST(RecordRun, TheSameOptionsGiveTheSameBytes) {
    const std::vector<std::string> args = with({"--frames", "14-26", "--every", "4", "--anim", "{dir}/a.webp"});
    const auto first = run_recorder(args), second = run_recorder(args);
    ASSERT_EQ(first.status, 0) << first.output;
    ASSERT_EQ(second.status, 0) << second.output;
    for (const char* name : {"frame-0014.png", "frame-0018.png", "frame-0022.png", "frame-0026.png", "a.webp"}) {
        const auto bytes = bytes_of(fs::path(first.dir) / name);
        EXPECT_FALSE(bytes.empty()) << name;
        EXPECT_TRUE(bytes == bytes_of(fs::path(second.dir) / name)) << name << " differs between runs";
    }
    // Output that is not a terminal gets plain lines.
    EXPECT_NE(first.output.find("frame 26 of 26 kept\n26 frames drawn, 4 kept\n"), std::string::npos) << first.output;
}

TEST(RecordRun, TheExplosionShowsFromItsSixteenthFrame) {
    const auto run = run_recorder(with({"--frames", "1,15,16"}));
    ASSERT_EQ(run.status, 0) << run.output;
    const auto floor = frame_of(run, 1);
    ASSERT_GT(floor.width, 0);
    EXPECT_TRUE(frame_of(run, 15).rgb == floor.rgb);   // fifteen frames of the floor alone
    EXPECT_FALSE(frame_of(run, 16).rgb == floor.rgb);  // the flash
}

TEST(RecordRun, ZHeldForAFrameRestartsTheExplosion) {
    const auto plain = run_recorder(with({"--frames", "1,30,44,50"}));
    const auto pressed = run_recorder(with({"--frames", "1,30,44,50", "--press", "Z@30"}));
    ASSERT_EQ(plain.status, 0) << plain.output;
    ASSERT_EQ(pressed.status, 0) << pressed.output;
    const auto floor = frame_of(plain, 1);
    EXPECT_FALSE(frame_of(plain, 30).rgb == floor.rgb);
    // Reset and advanced once in the frame of the press, it shows nothing for fifteen frames.
    EXPECT_TRUE(frame_of(pressed, 30).rgb == floor.rgb);
    EXPECT_TRUE(frame_of(pressed, 44).rgb == floor.rgb);
    EXPECT_FALSE(frame_of(pressed, 50).rgb == frame_of(plain, 50).rgb);
}

TEST(RecordRun, ZHeldThroughARangeKeepsTheExplosionAtItsStart) {
    const auto run = run_recorder(with({"--frames", "1,40", "--press", "Z@20-40"}));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(frame_of(run, 40).rgb == frame_of(run, 1).rgb);
}

TEST(RecordRun, TheCameraTurnsFromItsFrameOn) {
    const auto plain = run_recorder(with({"--frames", "4,5"}));
    const auto turned = run_recorder(with({"--frames", "4,5", "--camera", "5:30,45,-10"}));
    ASSERT_EQ(plain.status, 0) << plain.output;
    ASSERT_EQ(turned.status, 0) << turned.output;
    EXPECT_TRUE(frame_of(turned, 4).rgb == frame_of(plain, 4).rgb);
    EXPECT_FALSE(frame_of(turned, 5).rgb == frame_of(plain, 5).rgb);
}

TEST(RecordRun, RefusesClearlyWhenItCannotDraw) {
    const auto bad_option = run_recorder({"--frames", "5", "--png", "{dir}", "--sizes", "4x4"});
    EXPECT_EQ(bad_option.status, 2);
    EXPECT_NE(bad_option.output.find("unknown option '--sizes'"), std::string::npos) << bad_option.output;

    const auto empty_run_dir = run_recorder(with({"--frames", "5", "--run-dir", "/"}));
    EXPECT_EQ(empty_run_dir.status, 1);
    EXPECT_NE(empty_run_dir.output.find("lacks Floor01.bmp"), std::string::npos) << empty_run_dir.output;

    const auto no_display = run_recorder(with({"--frames", "5"}), {"DISPLAY", "WAYLAND_DISPLAY"});
    EXPECT_EQ(no_display.status, 1);
    constexpr char kNoDisplay[] = "corvel-record: cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    EXPECT_EQ(no_display.output.rfind(kNoDisplay, 0), 0u) << no_display.output;
    EXPECT_FALSE(fs::exists(fs::path(no_display.dir) / "frame-0005.png"));
}

TEST(RecordRun, AnImageTheSceneComplainsAboutFailsTheRunInsteadOfWaitingForAnAnswer) {
    const auto images = run_recorder({"--frames", "1", "--png", "{dir}/unused"});
    ASSERT_EQ(images.status, 0) << images.output;
    for (const char* name :
         {"Floor01.bmp", "flare01.tga", "CloudsParticles4.tga", "ExplosionParticles.tga", "CloudsParticles3.tga"}) {
        fs::copy_file(fs::path(golden::recorder_folder()) / name, fs::path(images.dir) / name);
    }
    {
        std::fstream flare(fs::path(images.dir) / "flare01.tga", std::ios::in | std::ios::out | std::ios::binary);
        flare.seekp(2);
        flare.put(3);  // a grey-scale image: not a kind the reader takes
    }
    const auto run = run_recorder(with({"--frames", "2", "--run-dir", images.dir}));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("the scene complained while starting: Invalid Image: TGA file be type 2 or type 10"),
              std::string::npos)
        << run.output;
}

}  // namespace
