// Rectangle batches in movable global memory, made regions and joined to the result one by one. Batches
// come from the top of the picture down, so each union only reworks the result's last band (see the
// platform's regions): the whole build stays linear in the number of runs.
#include "corvel/src/region_batches.h"

#include "platform/gdi.h"
#include "platform/region.h"

namespace corvel {

using namespace platform;

RegionBatches::~RegionBatches() {
    delete_object(RSLT);
}

RGNDATA* RegionBatches::grow(uint32_t capacity) {
    global_unlock(HDATA);
    const HGLOBAL grown = global_realloc(HDATA, batch_bytes(capacity), GMEM_MOVEABLE);
    if (!grown) return nullptr;
    HDATA = grown;
    return static_cast<RGNDATA*>(global_lock(HDATA));
}

bool RegionBatches::flush(const RGNDATA* data, uint32_t size) {
    const HRGN H = ext_create_region(nullptr, size, data);
    if (!H) return false;
    if (!RSLT) {
        RSLT = H;
        return true;
    }
    const bool joined = combine_rgn(RSLT, RSLT, H, RGN_OR) != RGN_ERROR;
    delete_object(H);
    return joined;
}

HRGN RegionBatches::result() {
    const HRGN handed = RSLT;
    RSLT = 0;
    return handed;
}

}  // namespace corvel
