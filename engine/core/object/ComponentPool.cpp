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
    std::vector<std::unique_ptr<char[]>> chunks;  // kept for the life of the process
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
        pools.chunks.push_back(std::make_unique<char[]>(kChunkBytes));
        c.cursor = pools.chunks.back().get();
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
