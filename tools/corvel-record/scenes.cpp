// The table of scenes: each entry starts its program's scene the way the program does.
#include "scenes.h"


#include "app/scene.h"
#include "corvel/corvel.h"

namespace record {
namespace {

using namespace corvel;

const Scene kScenes[] = {
    {"demo",
     {"Floor01.bmp", "flare01.tga", "CloudsParticles4.tga", "ExplosionParticles.tga", "CloudsParticles3.tga"},
     [] { OGLWINDOWSETTING(ARROW, "", GENERIC, ""); },
     explosion_demo::start_scene,
     explosion_demo::OPENGL_DRAW},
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
