#pragma once

#include <cstdint>

// Counts heap allocations of the benchmark process (global operator new is replaced in
// AllocationCounter.cpp), so a benchmark can report allocations per iteration.
class AllocationCounter {
public:
    static std::uint64_t count();
};
