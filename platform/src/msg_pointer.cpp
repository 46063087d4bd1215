// The pointer's screen position. The system's global reading may come from a cache that only its own warps
// and raw input refresh (the desktop's does, on X11); a pointer moved through XTEST, as test drivers and
// remote desktops move it, sends no raw input, so the cache goes on giving wherever the pointer was when it
// was last refreshed. Only a change of that reading says the pointer moved; otherwise the events and the
// layer's warps tell.
#include "platform/src/msg_pointer.h"

#include <climits>

#include "platform/cursor.h"
#include "platform/src/native.h"
#include "platform/src/vocabulary.h"

namespace platform {
namespace {

struct Pointer {
    POINT position{0, 0};
    POINT reading{INT_MIN, INT_MIN};  // the global reading as last taken
};

Pointer& pointer() {
    return module_state<Pointer>();
}

void take_global_reading() {
    POINT reading{};
    if (!native::pointer_position(&reading)) return;
    Pointer& state = pointer();
    if (reading == state.reading) return;
    state.reading = reading;
    state.position = reading;
}

}  // namespace

void pointer_seen(POINT screen) {
    pointer().position = screen;
}

int32_t get_cursor_pos(POINT* point) {
    if (!point) return 0;
    take_global_reading();
    *point = pointer().position;
    return 1;
}

int32_t set_cursor_pos(int32_t x, int32_t y) {
    pointer().position = POINT{x, y};
    native::warp_pointer(POINT{x, y});
    return 1;
}

}  // namespace platform
