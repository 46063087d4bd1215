// Movable global memory, the region builder's rectangle buffer: allocation, locks, growth that keeps the
// bytes, failures that leave the block as it was, and release.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/global_memory.h"
#include "platform/testing/testing.h"

using namespace platform;

namespace {

TEST(GlobalMemory, MovableBlockKeepsItsBytesWhenItGrows) {
    const HGLOBAL block = global_alloc(GMEM_MOVEABLE, 32);
    ASSERT_NE(block, 0u);
    EXPECT_EQ(global_size(block), 32u);
    auto* bytes = static_cast<uint8_t*>(global_lock(block));
    ASSERT_NE(bytes, nullptr);
    for (uint8_t i = 0; i < 32; ++i) bytes[i] = i;
    EXPECT_EQ(global_unlock(block), 0);
    const HGLOBAL grown = global_realloc(block, 1 << 20, GMEM_MOVEABLE | GMEM_ZEROINIT);
    ASSERT_EQ(grown, block);
    EXPECT_EQ(global_size(grown), 1u << 20);
    bytes = static_cast<uint8_t*>(global_lock(grown));
    for (uint8_t i = 0; i < 32; ++i) ASSERT_EQ(bytes[i], i);
    EXPECT_EQ(bytes[32], 0);
    EXPECT_EQ(bytes[(1 << 20) - 1], 0);
    // Freed while locked: the kernel frees it all the same.
    EXPECT_EQ(global_free(grown), 0u);
    EXPECT_EQ(global_lock(grown), nullptr);
    EXPECT_EQ(global_size(grown), 0u);
    EXPECT_EQ(global_free(grown), grown);
    EXPECT_EQ(global_realloc(grown, 64, GMEM_MOVEABLE), 0u);
}

TEST(GlobalMemory, LocksAreCounted) {
    const HGLOBAL block = global_alloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 8);
    void* first = global_lock(block);
    EXPECT_EQ(global_lock(block), first);
    EXPECT_EQ(std::memcmp(first, "\0\0\0\0\0\0\0\0", 8), 0);
    EXPECT_NE(global_unlock(block), 0);  // still locked once
    EXPECT_EQ(global_unlock(block), 0);
    EXPECT_EQ(global_unlock(block), 0);  // not locked at all
    // A locked block only moves when the caller allows it.
    global_lock(block);
    EXPECT_EQ(global_realloc(block, 4096, 0), 0u);
    EXPECT_EQ(global_size(block), 8u);
    EXPECT_EQ(global_realloc(block, 4096, GMEM_MOVEABLE), block);
    EXPECT_EQ(global_free(block), 0u);
}

TEST(GlobalMemory, FixedBlocksAreNotOffered) {
    EXPECT_EQ(global_alloc(GMEM_FIXED, 16), 0u);
    EXPECT_EQ(global_alloc(GMEM_ZEROINIT, 16), 0u);
}

TEST(GlobalMemory, FailuresLeaveNothingChanged) {
    const platform::testing::LiveObjects before = platform::testing::live_objects();
    platform::testing::fail_next(platform::testing::Failure::GlobalAlloc);
    EXPECT_EQ(global_alloc(GMEM_MOVEABLE, 16), 0u);
    EXPECT_EQ(platform::testing::live_objects(), before);

    const HGLOBAL block = global_alloc(GMEM_MOVEABLE, 4);
    std::memcpy(global_lock(block), "abcd", 4);
    global_unlock(block);
    platform::testing::fail_next(platform::testing::Failure::GlobalReAlloc);
    EXPECT_EQ(global_realloc(block, 400, GMEM_MOVEABLE), 0u);
    EXPECT_EQ(global_size(block), 4u);
    EXPECT_EQ(std::memcmp(global_lock(block), "abcd", 4), 0);
    EXPECT_EQ(global_free(block), 0u);
    EXPECT_EQ(platform::testing::live_objects(), before);
}

}  // namespace
