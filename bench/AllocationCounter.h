#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

// Counts heap allocations of the benchmark process (global operator new is replaced in
// AllocationCounter.cpp), so a benchmark can report allocations per iteration.
class AllocationCounter {
public:
    static std::uint64_t count();
};

// Runs `frame` once per iteration and reports the heap allocations per frame as the counter
// "allocs_per_frame".
template <class Frame>
void CountFrameAllocations(benchmark::State& state, Frame frame) {
    const std::uint64_t before = AllocationCounter::count();
    std::int64_t frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCounter::count() - before) / static_cast<double>(frames ? frames : 1);
}
