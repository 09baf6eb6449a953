#include "engine/core/object/ComponentPool.h"

#include <array>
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
// Chunks start on a cache line, so that blocks of a class that is a multiple of 64 bytes each
// take whole lines and a 64-byte component is read with one.
constexpr std::align_val_t kChunkAlignment{64};

struct ChunkFree {
    void operator()(char* chunk) const { ::operator delete(chunk, kChunkAlignment); }
};

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* free = nullptr;
    char* cursor = nullptr;  // the unused rest of the newest chunk
    char* end = nullptr;
};

struct Pools {
    std::mutex mutex;
    std::array<SizeClass, kLargestPooled / kGrain + 1> classes;
    std::vector<std::unique_ptr<char, ChunkFree>> chunks;  // kept for the life of the process
};

Pools& ThePools() {
    static Pools* pools = new Pools();  // never destroyed: components may outlive static destructors
    return *pools;
}

}  // namespace

void* ComponentPool::Allocate(std::size_t size) {
    if (!DESA_COMPONENT_POOL || size == 0 || size > kLargestPooled) return ::operator new(size);
    const std::size_t rounded = (size + kGrain - 1) / kGrain * kGrain;
    Pools& pools = ThePools();
    std::lock_guard<std::mutex> lock(pools.mutex);
    SizeClass& c = pools.classes[rounded / kGrain];
    if (FreeBlock* block = c.free) {
        c.free = block->next;
        return block;
    }
    if (c.cursor == nullptr || static_cast<std::size_t>(c.end - c.cursor) < rounded) {
        std::unique_ptr<char, ChunkFree> chunk(static_cast<char*>(::operator new(kChunkBytes, kChunkAlignment)));
        c.cursor = chunk.get();
        pools.chunks.push_back(std::move(chunk));
        c.end = c.cursor + kChunkBytes;
    }
    void* block = c.cursor;
    c.cursor += rounded;
    return block;
}

void ComponentPool::Free(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (!DESA_COMPONENT_POOL || size == 0 || size > kLargestPooled) {
        ::operator delete(block);
        return;
    }
    const std::size_t rounded = (size + kGrain - 1) / kGrain * kGrain;
    Pools& pools = ThePools();
    std::lock_guard<std::mutex> lock(pools.mutex);
    SizeClass& c = pools.classes[rounded / kGrain];
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = c.free;
    c.free = freed;
}

}  // namespace engine
