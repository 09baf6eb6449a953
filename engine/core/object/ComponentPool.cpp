#include "engine/core/object/ComponentPool.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define DESA_COMPONENT_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DESA_COMPONENT_POOL 0
#endif
#endif
#ifndef DESA_COMPONENT_POOL
#define DESA_COMPONENT_POOL 1
#endif

namespace engine {

namespace {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kLargestPooled = 2048;
constexpr std::size_t kChunkBytes = 64 * 1024;
constexpr std::size_t kMostBlocks = kChunkBytes / kGrain;
// Chunks start on a cache line, so that blocks of a class that is a multiple of 64 bytes each
// take whole lines and a 64-byte component is read with one.
constexpr std::align_val_t kChunkAlignment{64};

struct ChunkFree {
    void operator()(char* chunk) const { ::operator delete(chunk, kChunkAlignment); }
};

// One chunk of a size class: a bit for each block, set while the block is free.
struct Chunk {
    std::unique_ptr<char, ChunkFree> memory;
    std::size_t freeCount = 0;
    std::size_t firstWord = 0;  // no free block lies before this word
    std::array<std::uint64_t, kMostBlocks / 64> freeBits{};
};

// A size class hands out its lowest free block first, so that components made one after
// another lie in rising addresses even where freed blocks are reused: the frame's sweep over
// them then runs forward through memory, as the hardware's prefetching expects.
struct SizeClass {
    std::vector<Chunk> chunks;  // by address
    std::size_t firstFree = 0;  // no chunk before this one has a free block
};

struct Pools {
    std::mutex mutex;
    std::array<SizeClass, kLargestPooled / kGrain + 1> classes;
};

Pools& ThePools() {
    static Pools* pools = new Pools();  // never destroyed: components may outlive static destructors
    return *pools;
}

std::size_t Rounded(std::size_t size) { return (size + kGrain - 1) / kGrain * kGrain; }

// A new chunk, all free, in its place by address; returns its index.
std::size_t AddChunk(SizeClass& c, std::size_t blockSize) {
    Chunk chunk;
    chunk.memory.reset(static_cast<char*>(::operator new(kChunkBytes, kChunkAlignment)));
    chunk.freeCount = kChunkBytes / blockSize;
    for (std::size_t i = 0; i < chunk.freeCount; ++i) chunk.freeBits[i / 64] |= std::uint64_t{1} << (i % 64);
    auto at = std::upper_bound(c.chunks.begin(), c.chunks.end(), chunk.memory.get(),
                               [](const char* block, const Chunk& k) { return std::less<const char*>{}(block, k.memory.get()); });
    const auto index = static_cast<std::size_t>(at - c.chunks.begin());
    c.chunks.insert(at, std::move(chunk));
    return index;
}

}  // namespace

bool ComponentPool::Pooling() { return DESA_COMPONENT_POOL != 0; }

void* ComponentPool::Allocate(std::size_t size) {
    if (!DESA_COMPONENT_POOL || size == 0 || size > kLargestPooled) return ::operator new(size);
    const std::size_t rounded = Rounded(size);
    Pools& pools = ThePools();
    std::lock_guard<std::mutex> lock(pools.mutex);
    SizeClass& c = pools.classes[rounded / kGrain];
    while (c.firstFree < c.chunks.size() && c.chunks[c.firstFree].freeCount == 0) ++c.firstFree;
    if (c.firstFree == c.chunks.size()) c.firstFree = AddChunk(c, rounded);
    Chunk& chunk = c.chunks[c.firstFree];
    while (chunk.freeBits[chunk.firstWord] == 0) ++chunk.firstWord;
    std::uint64_t& word = chunk.freeBits[chunk.firstWord];
    const std::size_t index = chunk.firstWord * 64 + static_cast<std::size_t>(std::countr_zero(word));
    word &= word - 1;
    --chunk.freeCount;
    return chunk.memory.get() + index * rounded;
}

void ComponentPool::Free(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (!DESA_COMPONENT_POOL || size == 0 || size > kLargestPooled) {
        ::operator delete(block);
        return;
    }
    const std::size_t rounded = Rounded(size);
    Pools& pools = ThePools();
    std::lock_guard<std::mutex> lock(pools.mutex);
    SizeClass& c = pools.classes[rounded / kGrain];
    auto* at = static_cast<char*>(block);
    auto after = std::upper_bound(c.chunks.begin(), c.chunks.end(), at,
                                  [](const char* b, const Chunk& k) { return std::less<const char*>{}(b, k.memory.get()); });
    if (after == c.chunks.begin()) return;  // not one of ours: never happens
    Chunk& chunk = *(after - 1);
    const auto offset = static_cast<std::size_t>(at - chunk.memory.get());
    if (offset >= kChunkBytes) return;
    const std::size_t index = offset / rounded;
    chunk.freeBits[index / 64] |= std::uint64_t{1} << (index % 64);
    ++chunk.freeCount;
    chunk.firstWord = std::min(chunk.firstWord, index / 64);
    c.firstFree = std::min(c.firstFree, static_cast<std::size_t>(after - 1 - c.chunks.begin()));
}

}  // namespace engine
