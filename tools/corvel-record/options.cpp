// Reading corvel-record's command line strictly: every number whole and in range, every mistake named.
#include "options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>

namespace record {
namespace {

// Parses all of `text` as a base-ten int within lo..hi. from_chars takes no leading space or '+'.
// A trailing character, as in "12x", leaves `stop` short of `end`, so such text is rejected, and
// so is the empty string.
std::optional<int> whole(const std::string& text, int lo, int hi) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, value);
    if (failure != std::errc() || stop != end || value < lo || value > hi) return std::nullopt;
    return value;
}

// Works like `whole` but for a float. from_chars accepts "inf" and "nan", which the isfinite test
// turns away, so only finite values such as "-12.5" pass.
std::optional<float> decimal(const std::string& text) {
    float value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, value);
    if (failure != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The text before and after the first `separator`; nothing when it has none.
std::optional<std::pair<std::string, std::string>> split(const std::string& text, char separator) {
    // Only the first separator splits: "1-2-3" gives "1" and "2-3", and the callers then refuse
    // "2-3" as a number.
    const size_t at = text.find(separator);
    if (at == std::string::npos) return std::nullopt;
    return std::make_pair(text.substr(0, at), text.substr(at + 1));
}

// "A" or "A-B" with 1 <= A <= B <= kMaxFrame.
std::optional<std::pair<int, int>> frame_range(const std::string& text) {
    // For example, "3-7" gives (3, 7) and "5" gives (5, 5). "7-3" fails the order test, and "-3"
    // fails because its empty first part is no number.
    const auto parts = split(text, '-');
    const auto first = whole(parts ? parts->first : text, 1, kMaxFrame);
    const auto last = parts ? whole(parts->second, 1, kMaxFrame) : first;
    if (!first || !last || *last < *first) return std::nullopt;
    return std::make_pair(*first, *last);
}

bool read_size(const std::string& text, Plan& plan) {
    // The separator is lower-case 'x' only: "640x480" sets 640 by 480, while "640X480" finds no
    // separator and fails.
    const auto parts = split(text, 'x');
    if (!parts) return false;
    const auto width = whole(parts->first, 1, kMaxSide), height = whole(parts->second, 1, kMaxSide);
    if (!width || !height) return false;
    plan.width = *width, plan.height = *height;
    return true;
}

// FRAMES: items separated by commas, each FRAME or FIRST-LAST.
bool read_frames(const std::string& text, Plan& plan) {
    // Each pass takes the item before the next comma, so "1-10,20" adds (1, 10) then (20, 20). An
    // empty item, as in "1,,2" or after a trailing comma, fails. Ranges may overlap, and a second
    // --frames adds to the first.
    std::string rest = text;
    for (;;) {
        const auto parts = split(rest, ',');
        const auto range = frame_range(parts ? parts->first : rest);
        if (!range) return false;
        plan.frames.push_back(FrameRange{range->first, range->second});
        if (!parts) return true;
        rest = parts->second;
    }
}

bool read_every(const std::string& text, Plan& plan) {
    // A refused value leaves `every` unchanged. Keeping it at least 1 is what lets Plan::kept and
    // last_kept divide by it.
    const auto every = whole(text, 1, kMaxFrame);
    if (every) plan.every = *every;
    return every.has_value();
}

bool read_fps(const std::string& text, Plan& plan) {
    const auto fps = decimal(text);
    // Both bounds are inclusive, and the float is widened into the double field.
    if (!fps || *fps < 1 || *fps > 1000) return false;
    plan.fps = *fps;
    return true;
}

// FRAME:XROT,YROT,DEPTH
bool read_camera(const std::string& text, Plan& plan) {
    // For example, "30:10,20,-5" sets xrot 10, yrot 20 and depth -5 at frame 30. With a fourth
    // value, "1:1,2,3,4", the depth text is "3,4" and fails. A second camera for the same frame
    // replaces the first.
    const auto at = split(text, ':');
    if (!at) return false;
    const auto frame = whole(at->first, 1, kMaxFrame);
    const auto first = split(at->second, ',');
    const auto rest = first ? split(first->second, ',') : std::nullopt;
    if (!frame || !rest) return false;
    const auto xrot = decimal(first->first), yrot = decimal(rest->first), depth = decimal(rest->second);
    if (!xrot || !yrot || !depth) return false;
    plan.cameras[*frame] = Camera{*xrot, *yrot, *depth};
    return true;
}

// KEY@FRAME or KEY@FIRST-LAST: a letter or digit, held down through those frames.
bool read_press(const std::string& text, Plan& plan) {
    const auto at = split(text, '@');
    // The key must be exactly one character. The cast to unsigned char keeps isalnum and toupper
    // defined for bytes above 127.
    if (!at || at->first.size() != 1) return false;
    const unsigned char key = static_cast<unsigned char>(at->first[0]);
    if (!std::isalnum(key)) return false;
    // For example, "z@5-7" adds code 90 ('Z') to the sets of frames 5, 6 and 7; toupper leaves
    // digits unchanged.
    const auto range = frame_range(at->second);
    if (!range) return false;
    // Letters arrive as their upper-case virtual-key codes, as the window procedure records them.
    for (int frame = range->first; frame <= range->second; ++frame) plan.presses[frame].insert(std::toupper(key));
    return true;
}

// An empty value is refused, but any other is taken as given, even one starting with "--", because
// parse_plan reads every second argument as a value.
bool read_text(const std::string& text, std::string& into) {
    into = text;
    return !text.empty();
}

// `expects` describes the value and appears both when the value is missing and when it is refused.
// `read` parses the value into the plan and reports whether it was acceptable.
struct Option {
    const char* name;
    const char* expects;
    std::function<bool(const std::string&, Plan&)> read;
};

const Option kOptions[] = {
    {"--scene", "a scene's name", [](const std::string& t, Plan& p) { return read_text(t, p.scene); }},
    {"--size", "WIDTHxHEIGHT, each 1 to 16384", read_size},
    {"--frames", "FRAME or FIRST-LAST, from 1, several separated by commas", read_frames},
    {"--every", "a whole number from 1", read_every},
    {"--fps", "a rate from 1 to 1000", read_fps},
    {"--camera", "FRAME:XROT,YROT,DEPTH", read_camera},
    {"--press", "KEY@FRAME or KEY@FIRST-LAST, KEY a letter or digit", read_press},
    {"--run-dir", "a folder", [](const std::string& t, Plan& p) { return read_text(t, p.run_dir); }},
    {"--png", "a folder", [](const std::string& t, Plan& p) { return read_text(t, p.png_dir); }},
    {"--anim", "a file name ending in .webp",
     [](const std::string& t, Plan& p) {
         // The suffix test is case-sensitive and needs at least one character before ".webp":
         // "a.webp" passes, while ".webp" and "a.WEBP" do not. `animation` is set before the test,
         // but a refused value ends parsing anyway.
         return read_text(t, p.animation) && t.size() > 5 && t.compare(t.size() - 5, 5, ".webp") == 0;
     }},
};

// Matching is exact and case-sensitive, so "--size=400x300" counts as an unknown option.
const Option* find_option(const std::string& name) {
    for (const Option& option : kOptions) {
        if (name == option.name) return &option;
    }
    return nullptr;
}

// What the options say together, once all are read.
std::string contradiction(const Plan& plan) {
    // The checks run in this order and only the first problem is reported; an empty result means
    // the options agree. Because --frames is required, last_kept below is at least 1.
    if (plan.frames.empty()) return "--frames is required";
    if (plan.png_dir.empty() && plan.animation.empty()) return "nothing to write: give --png, --anim or both";
    const int last = plan.last_kept();
    // The maps are ordered by frame, so rbegin holds the latest. For example, --frames 1-10
    // --every 4 keeps 1, 5 and 9, so a camera or press at frame 10 would never be drawn and is
    // refused.
    if (!plan.cameras.empty() && plan.cameras.rbegin()->first > last)
        return "--camera at frame " + std::to_string(plan.cameras.rbegin()->first) + " is after the last frame kept";
    if (!plan.presses.empty() && plan.presses.rbegin()->first > last)
        return "--press at frame " + std::to_string(plan.presses.rbegin()->first) + " is after the last frame kept";
    return {};
}

}  // namespace

std::optional<Plan> parse_plan(const std::vector<std::string>& args, std::string& error) {
    Plan plan;
    // Arguments come in name-value pairs. A later value replaces an earlier one for single
    // settings, while --frames, --camera and --press add to what is already there.
    for (size_t i = 0; i < args.size(); i += 2) {
        const Option* option = find_option(args[i]);
        if (!option) {
            error = "unknown option '" + args[i] + "'";
            return std::nullopt;
        }
        // This is a name given as the last argument, with no value after it.
        if (i + 1 == args.size()) {
            error = std::string(option->name) + " needs " + option->expects;
            return std::nullopt;
        }
        if (!option->read(args[i + 1], plan)) {
            error = std::string(option->name) + " '" + args[i + 1] + "': expected " + option->expects;
            return std::nullopt;
        }
    }
    // On success this assignment leaves `error` empty.
    error = contradiction(plan);
    if (!error.empty()) return std::nullopt;
    return plan;
}

bool Plan::kept(int frame) const {
    // For example, range 2-10 with every 3 keeps frames 2, 5 and 8.
    for (const FrameRange& range : frames) {
        if (frame >= range.first && frame <= range.last && (frame - range.first) % every == 0) return true;
    }
    return false;
}

int Plan::first_kept() const {
    // This starts at kMaxFrame, the largest frame a range can begin at, and that is also the
    // result when there are no ranges.
    int first = kMaxFrame;
    for (const FrameRange& range : frames) first = std::min(first, range.first);
    return first;
}

int Plan::last_kept() const {
    int last = 0;
    // Each range's last kept frame is its first plus the largest multiple of `every` that still
    // fits. For example, 2-10 with every 3 gives 2 + 8/3*3 = 8. The result is zero when there are
    // no ranges.
    for (const FrameRange& range : frames)
        last = std::max(last, range.first + (range.last - range.first) / every * every);
    return last;
}

// The defaults named in this text match Plan's initial values.
const char* usage() {
    return "usage: corvel-record --frames FRAMES [--every N] [--size WIDTHxHEIGHT] [--scene NAME]\n"
           "                     [--camera FRAME:XROT,YROT,DEPTH]... [--press KEY@FRAME[-LAST]]...\n"
           "                     [--run-dir DIR] [--fps RATE] [--png DIR] [--anim FILE.webp]\n"
           "Draws a program's scene frame by frame in a hidden window, as the program draws it, and writes\n"
           "the kept frames as PNG files (DIR/frame-NNNN.png) and as one animated WebP image. The window needs\n"
           "an X display; on a machine without one, xvfb-run gives it one.\n"
           "  --frames   frames to keep, counted from 1 (the first frame drawn): FRAME or FIRST-LAST, several\n"
           "             separated by commas; every frame up to the last one kept is drawn\n"
           "  --every    in each range keep its first frame and every N-th after it (default 1)\n"
           "  --size     the window's client size (default 400x300)\n"
           "  --scene    what to draw (default demo)\n"
           "  --camera   the mouse camera's angles and depth from that frame on\n"
           "  --press    a key held down during those frames (e.g. Z@50 restarts the explosion)\n"
           "  --run-dir  the folder the scene reads its images from (default: $CORVEL_RECORD_RUN_DIR, which the\n"
           "             installed launcher sets to the installed images, else the recorder's own folder)\n"
           "  --fps      the display rate the animation is timed for (default 60)\n"
           "  --png      the folder the kept frames go into, made if missing\n"
           "  --anim     the animated WebP image they go into; give --png, --anim or both\n";
}

}  // namespace record
