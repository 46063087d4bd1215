// The programs corvel-record can draw: each scene's images and the calls its program makes around the
// frame loop. Another program is recorded by adding its entry to the table.
#pragma once

#include <string>
#include <vector>

namespace record {

struct Scene {
    const char* name;
    std::vector<const char*> files;  // what it reads from its run folder
    void (*settings)();              // what the program sets before its window exists
    void (*start)();                 // what it does once its context is current, before the first frame
    void (*draw)();                  // one frame, between the message pump and the present
};

// Nothing for an unknown name.
const Scene* find_scene(const std::string& name);
// The known names, separated by commas, for messages.
std::string scene_names();

}  // namespace record
