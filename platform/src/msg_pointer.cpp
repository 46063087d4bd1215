// The pointer's screen position. SDL keeps the global position in a cache that only its own warps and raw
// input refresh (on X11); a pointer moved through XTEST, as test drivers and remote desktops move it, sends
// no raw input, so the cache goes on giving wherever the pointer was when it was last refreshed. Only a
// change of that reading says the pointer moved; otherwise SDL's events and the layer's warps tell.
#include "platform/src/msg_pointer.h"

#include <SDL.h>

#include <climits>

#include "platform/cursor.h"
#include "platform/src/win_table.h"

namespace platform {
namespace {

struct Pointer {
    POINT position{0, 0};
    POINT reading{INT_MIN, INT_MIN};  // SDL's global reading as last taken
};

Pointer& pointer() {
    return module_state<Pointer>();
}

void take_global_reading() {
    if (!video_started()) return;
    POINT reading{};
    SDL_GetGlobalMouseState(&reading.X, &reading.Y);
    Pointer& state = pointer();
    if (reading.X == state.reading.X && reading.Y == state.reading.Y) return;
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
    if (video_started()) SDL_WarpMouseGlobal(x, y);
    return 1;
}

}  // namespace platform
