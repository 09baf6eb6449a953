#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "VirtualCallee.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/reflection/TypeBuilder.h"

namespace {

struct Ticker : engine::Component {
    int ticks = 0;
    void Update() override { ++ticks; }
};

// Registered like every game component, so the runtime knows it has no after-frame call.
const engine::TypeRegistration<Ticker> kTicker("BenchTicker", [](auto&) {});

struct Waiter : engine::Component {
    void Start() override { StartRoutine(Loop()); }
    engine::Routine Loop() {
        for (;;) {
            co_await engine::WaitForSeconds(1.0f);
            co_await engine::NextFrame();
            co_await engine::EndOfFrame();
        }
    }
};

// The per-frame dispatch: one Update call per component (Ticker has no LateUpdate, so the
// after-frame list is empty), over 10,000 and 100,000 components.
void FrameDispatch(benchmark::State& state, int count) {
    engine::Runtime runtime;
    for (int i = 0; i < count; ++i) engine::GameObject::Create("t")->AddComponent<Ticker>();
    runtime.Step();
    for (auto _ : state) runtime.Step();
    if (count > 0)
        state.counters["ns_per_call"] = benchmark::Counter(
            static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
void BM_FrameDispatch0(benchmark::State& state) { FrameDispatch(state, 0); }
void BM_FrameDispatch10k(benchmark::State& state) { FrameDispatch(state, 10000); }
void BM_FrameDispatch100k(benchmark::State& state) { FrameDispatch(state, 100000); }
BENCHMARK(BM_FrameDispatch0)->Unit(benchmark::kMicrosecond);  // the frame around the calls
BENCHMARK(BM_FrameDispatch10k)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameDispatch100k)->Unit(benchmark::kMicrosecond);

// The floor under the dispatch: one virtual call on each of as many heap-allocated objects,
// nothing else. BM_FrameDispatchN's ns_per_call over this one's is the dispatch overhead.
void VirtualCallFloor(benchmark::State& state, int count) {
    std::vector<std::unique_ptr<bench::VirtualCallee>> objects;
    for (int i = 0; i < count; ++i) objects.push_back(bench::VirtualCallee::Make());
    for (auto _ : state) {
        for (auto& object : objects) object->Call();
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_call"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
void BM_VirtualCallFloor10k(benchmark::State& state) { VirtualCallFloor(state, 10000); }
void BM_VirtualCallFloor100k(benchmark::State& state) { VirtualCallFloor(state, 100000); }
BENCHMARK(BM_VirtualCallFloor10k)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VirtualCallFloor100k)->Unit(benchmark::kMicrosecond);

// An idle frame of a world with objects and waiting routines allocates nothing.
void BM_IdleFrameAllocations(benchmark::State& state) {
    engine::Runtime runtime;
    for (int i = 0; i < 1000; ++i) engine::GameObject::Create("t")->AddComponent<Ticker>();
    for (int i = 0; i < 100; ++i) engine::GameObject::Create("w")->AddComponent<Waiter>();
    runtime.StepFrames(200);  // every routine has gone through each kind of wait
    CountFrameAllocations(state, [&] {
        runtime.Step();
    });
}
BENCHMARK(BM_IdleFrameAllocations)->Unit(benchmark::kMicrosecond);

}  // namespace
