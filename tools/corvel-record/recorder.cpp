// The frame loop of app/main.cpp (clear, message pump, draw, present) in a hidden window, with the planned
// camera angles and keys put where the window procedure would have put them.
#include "recorder.h"

#include <GL/gl.h>

#include <memory>
#include <set>
#include <vector>

#include "animation.h"
#include "corvel/corvel.h"
#include "offscreen.h"
#include "platform/dialog.h"
#include "platform/gl_context.h"
#include "png_file.h"
#include "progress.h"

namespace record {
namespace {

using namespace corvel;

// A person's input for this frame: the camera from a drag that ended before it, and the keys that are
// down while it is drawn (a key released after one frame was held for exactly that frame).
void apply_input(const Plan& plan, const std::set<int>& keys, int frame) {
    const auto camera = plan.cameras.find(frame);
    if (camera != plan.cameras.end()) {
        XROT = camera->second.xrot;
        YROT = camera->second.yrot;
        DEPTH = camera->second.depth;
    }
    const auto held = plan.presses.find(frame);
    for (int key : keys) SETKEY[key] = held != plan.presses.end() && held->second.count(key) ? -1 : 0;
}

std::set<int> planned_keys(const Plan& plan) {
    std::set<int> keys;
    for (const auto& frame : plan.presses) keys.insert(frame.second.begin(), frame.second.end());
    return keys;
}

// A box the scene raises (a damaged image, say) has no one to answer it: it is collected and reported.
class BoxCollector {
public:
    BoxCollector() {
        platform::set_message_box_handler([this](const std::string& text, const std::string& caption, uint32_t) {
            boxes_ += (boxes_.empty() ? "" : "; ") + caption + ": " + text;
            return platform::IDOK;
        });
    }
    BoxCollector(const BoxCollector&) = delete;
    BoxCollector& operator=(const BoxCollector&) = delete;
    ~BoxCollector() { platform::set_message_box_handler(nullptr); }
    const std::string& boxes() const { return boxes_; }

private:
    std::string boxes_;
};

// Seconds from the first frame kept to `frame`, at the display rate the animation is timed for.
double seconds_to(const Plan& plan, int frame) {
    return (frame - plan.first_kept()) / plan.fps;
}

bool keep(const Plan& plan, const Picture& picture, int frame, Animation* animation, std::string& error) {
    if (!plan.png_dir.empty() && !write_png(frame_file(plan.png_dir, frame), picture, error)) return false;
    return !animation || animation->add(picture, seconds_to(plan, frame), error);
}

}  // namespace

std::string frame_file(const std::string& dir, int frame) {
    char name[32];
    std::snprintf(name, sizeof(name), "/frame-%04d.png", frame);
    return dir + name;
}

bool record_scene(const Plan& plan, const Scene& scene, std::FILE* progress_out, bool terminal, std::string& error) {
    BoxCollector collector;  // not const: its handler writes into it
    scene.settings();
    Offscreen offscreen;
    if (!offscreen.open(plan.width, plan.height, error)) return false;
    scene.start();
    if (!collector.boxes().empty()) {
        error = "the scene complained while starting: " + collector.boxes();
        return false;
    }
    std::unique_ptr<Animation> animation;
    if (!plan.animation.empty()) animation = std::make_unique<Animation>(plan.width, plan.height);
    const std::set<int> keys = planned_keys(plan);
    const int last = plan.last_kept();
    Progress progress(progress_out, last, terminal);
    for (int frame = 1; frame <= last; ++frame) {
        apply_input(plan, keys, frame);
        glClear(GL_COLOR_BUFFER_BIT);
        SETGLMSG();
        scene.draw();
        const bool kept = plan.kept(frame);
        if (kept && !keep(plan, offscreen.read(), frame, animation.get(), error)) return false;
        platform::swap_buffers(DCWINDOW);
        progress.frame_done(frame, kept);
        if (!ACTIVE) {
            error = "the scene's window was closed at frame " + std::to_string(frame);
            return false;
        }
    }
    progress.finish();
    if (!collector.boxes().empty()) {
        error = "the scene complained while drawing: " + collector.boxes();
        return false;
    }
    return !animation || animation->finish(plan.animation, seconds_to(plan, last + plan.every), error);
}

}  // namespace record
