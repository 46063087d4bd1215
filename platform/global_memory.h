// Movable global memory, as the kernel offers it: blocks named by handles, locked to reach their bytes.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace platform {

using HGLOBAL = HANDLE;

constexpr uint32_t GMEM_FIXED = 0x0;
constexpr uint32_t GMEM_MOVEABLE = 0x2;
constexpr uint32_t GMEM_ZEROINIT = 0x40;

// A movable block of `bytes` (zeroed with GMEM_ZEROINIT); 0 when the memory cannot be had. Fixed blocks
// would be their own address, which a 32-bit handle cannot hold, so only GMEM_MOVEABLE is offered.
HGLOBAL global_alloc(uint32_t flags, uint32_t bytes);
// Resizes the block, keeping its bytes (new ones zeroed with GMEM_ZEROINIT); with GMEM_MOVEABLE it may
// move even while locked. Returns the handle, or 0 when it cannot grow: the block is then unchanged.
HGLOBAL global_realloc(HGLOBAL memory, uint32_t bytes, uint32_t flags);
// The block's bytes, counting one more lock; null for a dead handle.
void* global_lock(HGLOBAL memory);
// Counts one lock less; non-zero while the block stays locked.
int32_t global_unlock(HGLOBAL memory);
// Frees the block, locked or not; returns 0 on success and the handle itself when it names no block.
HGLOBAL global_free(HGLOBAL memory);
// The block's size in bytes; 0 for a dead handle.
uint32_t global_size(HGLOBAL memory);

}  // namespace platform
