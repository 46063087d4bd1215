// The table of scenes: each entry starts its program's scene the way the program does.
#include "scenes.h"

#include "app/scene.h"
#include "corvel/corvel.h"
#include "examples/showcase/showcase.h"

namespace record {
namespace {

using namespace corvel;

const std::vector<const char*> kDemoImages = {"Floor01.bmp", "flare01.tga", "CloudsParticles4.tga",
                                              "ExplosionParticles.tga", "CloudsParticles3.tga"};

// The showcase's buttons and status bar are child windows, drawn over a frame when it is presented, after
// the recorder has read it: only its scene is recorded, so it needs none of its button images.
const Scene kScenes[] = {
    {"demo", kDemoImages, [] { OGLWINDOWSETTING(ARROW, "", GENERIC, ""); }, explosion_demo::start_scene,
     explosion_demo::OPENGL_DRAW},
    {"showcase", kDemoImages, showcase::apply_settings, explosion_demo::start_scene, showcase::draw_frame},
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
