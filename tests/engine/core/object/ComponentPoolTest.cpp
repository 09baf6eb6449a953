#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/object/ComponentPool.h"

namespace {

std::uintptr_t Address(void* block) { return reinterpret_cast<std::uintptr_t>(block); }

// Freed blocks come back lowest address first, whatever order they were freed in, so that
// components made one after another lie in rising addresses; a 64-byte block is one cache line.
TEST(ComponentPoolTest, ReusesTheLowestFreeBlockFirstAndKeepsLinesWhole) {
    if (!engine::ComponentPool::Pooling()) GTEST_SKIP() << "a sanitizer build takes every block from the heap";
    for (std::size_t size : {std::size_t{64}, std::size_t{112}}) {
        SCOPED_TRACE(size);
        std::vector<void*> blocks;
        for (int i = 0; i < 2000; ++i) blocks.push_back(engine::ComponentPool::Allocate(size));  // over 3 chunks
        if (size == 64) {
            for (void* block : blocks) EXPECT_EQ(Address(block) % 64, 0u);
        }
        for (void* block : blocks) engine::ComponentPool::Free(block, size);  // in the order made
        std::vector<void*> again;
        for (std::size_t i = 0; i < blocks.size(); ++i) again.push_back(engine::ComponentPool::Allocate(size));
        for (std::size_t i = 1; i < again.size(); ++i) EXPECT_LT(Address(again[i - 1]), Address(again[i]));
        for (auto it = again.rbegin(); it != again.rend(); ++it) engine::ComponentPool::Free(*it, size);
    }
}

}  // namespace
