#pragma once

#include <cstddef>

namespace engine {

// Where components live: blocks of one size class (16 bytes apart) are cut from chunks of
// their own, so components of one type made one after another lie side by side in memory and a
// frame's per-frame calls walk them as an array rather than hopping between scattered
// allocations. Freed blocks are reused by the next components of their class, the lowest
// address first. Larger components, and every component in a sanitizer build (whose checks need
// the heap), use the heap directly. Thread-safe.
class ComponentPool {
public:
    // False in a sanitizer build, where every block comes from the heap.
    static bool Pooling();
    static void* Allocate(std::size_t size);
    static void Free(void* block, std::size_t size) noexcept;
};

}  // namespace engine
