// Drawing a scene frame by frame as its program's frame loop does, and writing out the kept frames.
#pragma once

#include <cstdio>
#include <string>

#include "options.h"
#include "scenes.h"

namespace record {

// Runs in the current folder, which must be the scene's run folder; the plan's output paths must not be
// relative to another. Returns false, with `error` set, at the first thing that fails.
bool record_scene(const Plan& plan, const Scene& scene, std::FILE* progress, bool terminal, std::string& error);

// The PNG file of a kept frame in `dir`.
std::string frame_file(const std::string& dir, int frame);

}  // namespace record
