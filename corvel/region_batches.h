// The caller's side of the run collection for BITMAPTOREGION: the rectangle buffer in movable global
// memory, and batches made regions and joined into one.
#pragma once

#include <cstdint>
#include <vector>

#include "corvel/region_runs.h"
#include "platform/global_memory.h"
#include "platform/types.h"

namespace corvel {

// Batches are joined by union in a balanced order: a region of 2^k batches only ever meets another of
// 2^k, so a picture of n runs costs about n log n rectangle steps rather than the n^2 / 4000 of joining
// each batch to the whole result in turn. The batches, and their union, are the same either way.
class RegionBatches final : public RunBatches {
public:
    // Takes over the buffer `memory` (unlocked when it grows, reallocated, locked again).
    explicit RegionBatches(platform::HGLOBAL memory) : HDATA(memory) {}
    RegionBatches(const RegionBatches&) = delete;
    RegionBatches& operator=(const RegionBatches&) = delete;
    // Deletes the regions not yet handed out; the buffer stays the caller's to free.
    ~RegionBatches() override;

    // The buffer as it is now (growth may have replaced the handle).
    platform::HGLOBAL memory() const { return HDATA; }

    platform::RGNDATA* grow(uint32_t capacity) override;
    bool flush(const platform::RGNDATA* data, uint32_t size) override;

    // The union of every batch flushed, now the caller's; 0 when none was or a union failed.
    platform::HRGN result();

private:
    struct Part {
        platform::HRGN region;
        uint32_t batches;
    };
    bool join_last_two();

    platform::HGLOBAL HDATA;
    std::vector<Part> parts_;
};

}  // namespace corvel
