// The table of scenes: each entry repeats its program's set-up calls in the program's own order.
#include "scenes.h"

#include <GL/gl.h>

#include "app/scene.h"
#include "corvel/corvel.h"
#include "examples/showcase/showcase.h"

namespace record {
namespace {

using namespace corvel;

// app/main.cpp between its window and its frame loop.
void demo_start() {
    OPENGL_INIT(100.0, 0, 0, 0, 0);
    SETGLREFRACTIVE();
    SETGLLIGHT(GL_LIGHT0, 0, 0, 0, 0.1f);
    explosion_demo::OPENGL_CREATELIST();
}

const std::vector<const char*> kDemoImages = {"Floor01.bmp", "flare01.tga", "CloudsParticles4.tga",
                                              "ExplosionParticles.tga", "CloudsParticles3.tga"};

// The showcase's buttons and status bar are child windows, drawn over a frame when it is presented, after
// the recorder has read it: only its scene is recorded, so it needs none of its button images.
const Scene kScenes[] = {
    {"demo", kDemoImages, [] { OGLWINDOWSETTING(ARROW, "", GENERIC, ""); }, demo_start, explosion_demo::OPENGL_DRAW},
    {"showcase", kDemoImages, showcase::apply_settings, showcase::start_scene, showcase::draw_frame},
};

}  // namespace

const Scene* find_scene(const std::string& name) {
    for (const Scene& scene : kScenes) {
        if (name == scene.name) return &scene;
    }
    return nullptr;
}

std::string scene_names() {
    std::string names;
    for (const Scene& scene : kScenes) names += (names.empty() ? "" : ", ") + std::string(scene.name);
    return names;
}

}  // namespace record
