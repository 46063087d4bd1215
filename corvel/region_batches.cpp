// Rectangle batches in movable global memory made regions, joined pairwise as equal-sized parts meet.
#include "corvel/region_batches.h"

#include "platform/gdi.h"
#include "platform/region.h"

namespace corvel {

using namespace platform;

// Each part still held owns its region; result() empties the list, so a region already handed out
// is not deleted here.
RegionBatches::~RegionBatches() {
    for (const Part& part : parts_) delete_object(part.region);
}

// Unlocked before reallocation, as a movable block may move; when that fails null is returned and
// HDATA keeps the old handle.
RGNDATA* RegionBatches::grow(uint32_t capacity) {
    global_unlock(HDATA);
    const HGLOBAL grown = global_realloc(HDATA, batch_bytes(capacity), GMEM_MOVEABLE);
    if (!grown) return nullptr;
    HDATA = grown;
    return static_cast<RGNDATA*>(global_lock(HDATA));
}

// Parts are joined like a binary counter's carries: after three batches the parts hold 2 and 1,
// and a fourth gives 2, 1, 1, then 2, 2, then 4.
bool RegionBatches::flush(const RGNDATA* data, uint32_t size) {
    const HRGN H = ext_create_region(nullptr, size, data);
    if (!H) return false;
    parts_.push_back(Part{H, 1});
    while (parts_.size() > 1 && parts_[parts_.size() - 2].batches == parts_.back().batches) {
        if (!join_last_two()) return false;
    }
    return true;
}

HRGN RegionBatches::result() {
    while (parts_.size() > 1) {
        if (!join_last_two()) return 0;
    }
    if (parts_.empty()) return 0;
    const HRGN RSLT = parts_.back().region;
    parts_.clear();
    return RSLT;
}

// On failure both regions stay in parts_, for the destructor to delete.
bool RegionBatches::join_last_two() {
    const Part later = parts_.back();
    Part& earlier = parts_[parts_.size() - 2];
    if (combine_rgn(earlier.region, earlier.region, later.region, RGN_OR) == RGN_ERROR) return false;
    delete_object(later.region);
    parts_.pop_back();
    earlier.batches += later.batches;
    return true;
}

}  // namespace corvel
