/*
 * Measures the time and heap allocations of one world frame while 100 cutscenes exist, either with
 * one playing or with none. Both benchmarks build the same world through Frames, warm it up
 * uncounted and then step it once per iteration, so the difference between them is the cost of the
 * playing cutscene.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/cutscene/Cutscene.h"
#include "engine/cutscene/CutsceneFile.h"

namespace {

// 100 cutscenes of 10 walk clips each (one actor a clip), one of them playing with every clip
// inside its span (each moves its actor every frame); `playing` false leaves all 100 stopped.
void Frames(benchmark::State& state, bool playing) {
    engine::Runtime runtime;
    engine::Cutscene* first = nullptr;
    for (int c = 0; c < 100; ++c) {
        std::string clips;
        for (int k = 0; k < 10; ++k) {
            std::string actor = "Actor" + std::to_string(c) + "_" + std::to_string(k);
            engine::GameObject::Create(actor);
            // Starts are staggered by 0.1: clip 9 runs from 0.9 to 100000.9, still inside the
            // cutscene's length of 100001.
            clips += std::string(k ? "," : "") + R"({"name": ")" + actor + R"(", "actor": ")" + actor +
                     R"(", "clips": [{"type": "MoveActorClip", "start": )" + std::to_string(k * 0.1) +
                     R"(, "length": 100000, "fields": {"targetPosition": [)" + std::to_string(k) + R"(, 0, 50]}}]})";
        }
        auto* cutscene = engine::GameObject::Create("Cutscene" + std::to_string(c))->AddComponent<engine::Cutscene>();
        engine::CutsceneFile file =
            engine::CutsceneFile::Parse(R"({"length": 100001, "tracks": [)" + clips + "]}", "bench.json");
        if (cutscene->Build(file) != 0) {
            state.SkipWithError("the bench cutscene did not build");
            return;
        }
        if (!first) first = cutscene;
    }
    if (playing) first->Play();
    runtime.StepFrames(120);  // every clip entered; lists at their size
    CountFrameAllocations(state, [&] { runtime.Step(); });
    // A cutscene that ended early would turn the playing case into a measurement of idle frames,
    // so that run is reported as an error.
    if (playing && !first->isPlaying()) state.SkipWithError("the cutscene stopped during the run");
}

void BM_CutsceneFrame_100Cutscenes_OnePlaying(benchmark::State& state) { Frames(state, true); }
void BM_CutsceneFrame_100Cutscenes_NonePlaying(benchmark::State& state) { Frames(state, false); }

}  // namespace

BENCHMARK(BM_CutsceneFrame_100Cutscenes_OnePlaying);
BENCHMARK(BM_CutsceneFrame_100Cutscenes_NonePlaying);
