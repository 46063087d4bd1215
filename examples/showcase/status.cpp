// What the status bar says of the running showcase. A text is handed to the bar only when it changes,
// since each one has the bar repainted and its picture uploaded again.
#include "examples/showcase/status.h"

#include <cstdint>
#include <string>

#include "app/scene.h"
#include "corvel/corvel.h"
#include "platform/window.h"

namespace showcase {
namespace {

using namespace corvel;

constexpr int32_t kParts = 3;
constexpr int32_t kRightEdges[kParts] = {200, 400, -1};  // -1: to the bar's right end
constexpr int32_t kLookPart = 1;                         // parts count from 0 here, from 1 in STATUSITEM
constexpr int32_t kPhasePart = 2;

// The explosion's phases by the frame (NNMFASE) each begins at: the layers switch on at 16, 35, 40 and
// 46, and the last vapour is gone after frame 118.
struct Phase {
    int32_t from;
    const char* name;
};
constexpr Phase kPhases[] = {{0, "Phase: fuse"},    {16, "Phase: flash"}, {35, "Phase: fire"},
                             {40, "Phase: vapour"}, {46, "Phase: smoke"}, {119, "Phase: spent"}};

void show(int32_t part, const std::string& text) {
    // What each part of the bar now says; a new bar (the first, or one made anew) has been told nothing.
    static platform::HANDLE bar = 0;
    static std::string shown[kParts];
    if (bar != HSTATUS) {
        bar = HSTATUS;
        for (std::string& said : shown) said.clear();
    }
    if (shown[part] == text) return;
    if (platform::status_set_text(HSTATUS, part, text.c_str())) shown[part] = text;
}

}  // namespace

const char* phase_text(int32_t frame) {
    const char* name = kPhases[0].name;
    for (const Phase& phase : kPhases) {
        if (frame >= phase.from) name = phase.name;
    }
    return name;
}

void set_status_parts() {
    SHOWSTATUSBAR = true;
    MAXSTATUSITEM = kParts;
    for (int32_t i = 1; i <= kParts; ++i) STATUSITEM[i] = kRightEdges[i - 1];
}

void update_status() {
    show(kLookPart, MOUSEFREE ? "Mouse-look: on" : "Mouse-look: off");
    show(kPhasePart, phase_text(explosion_demo::EXPLO.NNMFASE));
}

}  // namespace showcase
