// Movable global memory: blocks from the C heap behind handles, with their lock counts.
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/global_memory.h"
#include "platform/src/failures.h"
#include "platform/src/gdi_table.h"
#include "platform/src/handles.h"
#include "platform/src/vocabulary.h"

namespace platform {
namespace {

// Owns its bytes from the C heap and frees them when the table drops the block. Copying is deleted
// so the bytes are freed once. `size` is the size last asked for, 0 even while one byte is held.
// `locks` counts global_lock calls not yet matched by global_unlock.
struct GlobalBlock {
    void* bytes = nullptr;
    uint32_t size = 0;
    int32_t locks = 0;
    GlobalBlock() = default;
    GlobalBlock(const GlobalBlock&) = delete;
    GlobalBlock& operator=(const GlobalBlock&) = delete;
    ~GlobalBlock() { std::free(bytes); }
};

// Every handle of this kind is looked up in this one table in the layer's module state.
HandleTable<GlobalBlock, HandleKind::GlobalMemory>& blocks() {
    return module_state<HandleTable<GlobalBlock, HandleKind::GlobalMemory>>();
}

// realloc gives nothing back for 0 bytes; a block always keeps at least one.
void* resized(void* bytes, uint32_t size) {
    return std::realloc(bytes, size == 0 ? 1 : size);
}

}  // namespace

// The blocks allocated and not yet freed.
int32_t live_global_blocks() {
    return blocks().count();
}

// Only movable blocks are made: without GMEM_MOVEABLE, or on an injected failure, the answer is 0.
// A request for 0 bytes still holds one byte, with size 0 and nothing to zero.
HGLOBAL global_alloc(uint32_t flags, uint32_t bytes) {
    if (take_failure(Failure::GlobalAlloc) || !(flags & GMEM_MOVEABLE)) return 0;
    auto block = std::make_unique<GlobalBlock>();
    block->bytes = resized(nullptr, bytes);
    if (!block->bytes) return 0;
    block->size = bytes;
    if (flags & GMEM_ZEROINIT) std::memset(block->bytes, 0, bytes);
    return blocks().add(std::move(block));
}

HGLOBAL global_realloc(HGLOBAL memory, uint32_t bytes, uint32_t flags) {
    GlobalBlock* block = blocks().get(memory);
    if (!block || take_failure(Failure::GlobalReAlloc)) return 0;
    // Without GMEM_MOVEABLE a locked block could only change in place, which the heap cannot promise.
    if (block->locks > 0 && !(flags & GMEM_MOVEABLE)) return 0;
    void* grown = resized(block->bytes, bytes);
    if (!grown) return 0;
    // Only the grown tail is zeroed. For example, 4 bytes grown to 10 zero bytes 4 to 9; shrinking
    // zeroes nothing.
    if ((flags & GMEM_ZEROINIT) && bytes > block->size) {
        std::memset(static_cast<uint8_t*>(grown) + block->size, 0, bytes - block->size);
    }
    // realloc leaves the old bytes in place when it fails, so the block is only updated once
    // `grown` is known. The handle stays the same even when the bytes move.
    block->bytes = grown;
    block->size = bytes;
    return memory;
}

void* global_lock(HGLOBAL memory) {
    GlobalBlock* block = blocks().get(memory);
    if (!block) return nullptr;
    ++block->locks;
    return block->bytes;
}

int32_t global_unlock(HGLOBAL memory) {
    GlobalBlock* block = blocks().get(memory);
    // Gives the locks still held: after two locks, the first unlock gives 1 and the second 0. An
    // unknown handle or an unlocked block also gives 0.
    if (!block || block->locks == 0) return 0;
    return --block->locks;
}

HGLOBAL global_free(HGLOBAL memory) {
    // 0 means freed; an unknown handle comes back unchanged.
    return blocks().remove(memory) ? 0 : memory;
}

uint32_t global_size(HGLOBAL memory) {
    const GlobalBlock* block = blocks().get(memory);
    // A 0-byte block and an unknown handle both give 0.
    return block ? block->size : 0;
}

}  // namespace platform
