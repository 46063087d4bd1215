// corvel-record's command line: which scene, at what size, which frames, and the camera angles and key
// presses that a person would have given at chosen frames.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace record {

// The mouse camera's angles and depth, as the window procedure leaves them after a drag.
struct Camera {
    float xrot = 0, yrot = 0, depth = 0;
};

// Frames are counted from 1, the first frame the program draws.
struct FrameRange {
    int first = 1, last = 1;
};

struct Plan {
    std::string scene = "demo";
    int width = 400, height = 300;
    // The frames kept: in each range, its first and every `every`-th after it. Every frame up to the last
    // one kept is drawn, since each frame carries the animation on from the one before.
    std::vector<FrameRange> frames;
    int every = 1;
    // The display rate the animation is timed for: the program advances one step per presented frame.
    double fps = 60;
    std::map<int, Camera> cameras;         // set just before the frame
    std::map<int, std::set<int>> presses;  // virtual-key codes held down during the frame
    std::string run_dir;                   // empty: the folder the recorder lives in
    std::string png_dir;                   // empty: no PNG frames
    std::string animation;                 // empty: no animated image

    bool kept(int frame) const;
    int first_kept() const;
    int last_kept() const;
};

// The largest frame number and picture side accepted: far beyond any use, small enough that every
// count and buffer size derived from them stays within its type.
constexpr int kMaxFrame = 1000000;
constexpr int kMaxSide = 16384;

// Parses the arguments after the program's name. On a mistake returns nothing and sets `error` to a
// one-line explanation that names the argument.
std::optional<Plan> parse_plan(const std::vector<std::string>& args, std::string& error);

const char* usage();

}  // namespace record
