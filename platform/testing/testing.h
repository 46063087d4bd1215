// Test hooks of the platform layer: make one step fail on purpose, count live objects, move the tick clock,
// reach a window's native identity. The platform_testing library, which tests link and nothing installs.
#pragma once

#include <cstdint>

#include "platform/src/failures.h"
#include "platform/types.h"

namespace platform::testing {

using Failure = platform::Failure;

// A later call of that operation fails as the real one can (0 / null result): the next one, or the one
// after `calls_before` more calls have succeeded.
void fail_next(Failure which, int32_t calls_before = 0);
// Consumes a pending failure, as the operations themselves do.
bool take_failure(Failure which);

// Objects alive in the layer's tables, stock objects left out: what a caller has not released yet.
struct LiveObjects {
    int32_t bitmaps;
    int32_t palettes;
    int32_t memory_dcs;
    int32_t regions;
    int32_t global_blocks;
    bool operator==(const LiveObjects& other) const {
        return bitmaps == other.bitmaps && palettes == other.palettes && memory_dcs == other.memory_dcs &&
               regions == other.regions && global_blocks == other.global_blocks;
    }
    bool operator!=(const LiveObjects& other) const { return !(*this == other); }
};
LiveObjects live_objects();

// Whether a live region's rectangles are in the order and within the bounds the region library keeps
// them in (false for a dead handle).
bool region_well_formed(HRGN region);

// get_tick_count and the timers run this many milliseconds ahead from now on.
void advance_clock(uint32_t milliseconds);

// Makes a window the foreground window, as activating it would (0 for a stale handle).
void set_foreground(HWND window);

// Forgets the signal that asked the program to end, so that the next one asks again instead of ending the
// process at once.
void forget_signal();

// The native window id of a top-level window, SDL's on the desktop (0 when it has none yet).
uint32_t native_window_id(HWND window);

}  // namespace platform::testing
