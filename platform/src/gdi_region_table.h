// The layer's own view of regions: a pixman region behind each HRGN, for the window code that clips
// and hit-tests with them.
#pragma once

#include <pixman.h>

#include <memory>

#include "platform/src/win_table.h"
#include "platform/types.h"

namespace platform {

struct Region {
    pixman_region32_t area;
    Region() { pixman_region32_init(&area); }
    Region(const Region& other) : Region() { pixman_region32_copy(&area, &other.area); }
    Region& operator=(const Region&) = delete;
    ~Region() { pixman_region32_fini(&area); }

    bool contains(int32_t x, int32_t y) const {
        return pixman_region32_contains_point(const_cast<pixman_region32_t*>(&area), x, y, nullptr) != 0;
    }
};

// The region a live handle names, or null.
Region* find_region(HRGN region);
// Takes the region out of the table (its handle then names nothing); null for a dead handle.
OwnedRegion take_region(HRGN region);
// Deletes the region behind the handle; false when it names none.
bool delete_region(HRGN region);
// Unites `addition` into `target` in place when it starts no higher than the top of target's last band,
// as batches of a picture scanned from the top do: only that band is worked on again. False, with
// `target` unchanged, in any other case or when memory runs out; pixman's own union serves then.
bool unite_below(pixman_region32_t* target, pixman_region32_t* addition);
// Regions the table holds (those given to windows are the windows').
int32_t live_regions();

}  // namespace platform
