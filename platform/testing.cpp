// One-shot failure switches, live-object counts and the clock offset that tests use.
#include "platform/testing.h"

#include <SDL.h>

#include "platform/src/gdi_region_table.h"
#include "platform/src/gdi_table.h"
#include "platform/src/win_table.h"

namespace platform::testing {
namespace {

// Per operation: one more than the calls still to succeed before the one that fails; 0 when none is to.
int32_t pending[static_cast<int>(Failure::Count)] = {};

}  // namespace

void fail_next(Failure which, int32_t calls_before) {
    pending[static_cast<int>(which)] = (calls_before < 0 ? 0 : calls_before) + 1;
}

bool take_failure(Failure which) {
    int32_t& countdown = pending[static_cast<int>(which)];
    if (countdown == 0) return false;
    return --countdown == 0;
}

LiveObjects live_objects() {
    return LiveObjects{live_bitmaps(), live_palettes(), live_memory_dcs(), live_regions(), live_global_blocks()};
}

bool region_well_formed(HRGN region) {
    Region* found = find_region(region);
    return found && pixman_region32_selfcheck(&found->area);
}

uint32_t native_window_id(HWND window) {
    Window* record = find_window(window);
    return record && record->native ? SDL_GetWindowID(record->native->sdl) : 0;
}

}  // namespace platform::testing
