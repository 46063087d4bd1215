// The caller's side of the run collection for BITMAPTOREGION: the rectangle buffer in movable global
// memory, and each batch made a region and joined to the result.
#pragma once

#include <cstdint>

#include "corvel/src/region_runs.h"
#include "platform/global_memory.h"
#include "platform/types.h"

namespace corvel {

class RegionBatches final : public RunBatches {
public:
    // Takes over the buffer `memory` (unlocked when it grows, reallocated, locked again).
    explicit RegionBatches(platform::HGLOBAL memory) : HDATA(memory) {}
    RegionBatches(const RegionBatches&) = delete;
    RegionBatches& operator=(const RegionBatches&) = delete;
    // Deletes the result unless it was handed out; the buffer stays the caller's to free.
    ~RegionBatches() override;

    // The buffer as it is now (growth may have replaced the handle).
    platform::HGLOBAL memory() const { return HDATA; }

    platform::RGNDATA* grow(uint32_t capacity) override;
    // The first batch becomes the result; every later one is united with it and deleted.
    bool flush(const platform::RGNDATA* data, uint32_t size) override;

    // The union of every batch flushed, now the caller's; 0 when none was.
    platform::HRGN result();

private:
    platform::HGLOBAL HDATA;
    platform::HRGN RSLT = 0;
};

}  // namespace corvel
