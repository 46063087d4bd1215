// The test hooks, reaching into the layer's tables and switches; linked by tests alone.
#include "platform/testing/testing.h"

#include "platform/src/gdi_region_table.h"
#include "platform/src/gdi_table.h"
#include "platform/src/msg_timers.h"
#include "platform/src/os_signals.h"
#include "platform/src/win_table.h"
#include "platform/window.h"

namespace platform::testing {

void fail_next(Failure which, int32_t calls_before) {
    // calls_before successful calls go through first, and the one after them fails.
    arm_failure(which, calls_before);
}

bool take_failure(Failure which) {
    // Consumes a pending failure through the same switch the operations check.
    return platform::take_failure(which);
}

LiveObjects live_objects() {
    // Each count comes from its own table's live total.
    return LiveObjects{live_bitmaps(), live_palettes(), live_memory_dcs(), live_regions(), live_global_blocks()};
}

bool region_well_formed(HRGN region) {
    // A dead handle gives false; a live one is checked by the region library's self-check.
    Region* found = find_region(region);
    return found && pixman_region32_selfcheck(&found->area);
}

void advance_clock(uint32_t milliseconds) {
    advance_tick_count(milliseconds);
}

void set_foreground(HWND window) {
    // A stale handle clears the foreground window to 0.
    window_system().foreground = is_window(window) ? window : 0;
}

void forget_signal() {
    platform::forget_signal();
}

uint32_t native_window_id(HWND window) {
    // 0 until the top-level window has its native window.
    return native_id_of(window);
}

}  // namespace platform::testing
