#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Script/Npcs/Npc.h"
#include "app/ContentSceneSource.h"
#include "app/Host.h"
#include "app/HostOptions.h"
#include "app/Walkthrough.h"
#include "bench/AllocationCounter.h"
#include "bench/ContentLevel.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/scene/Scene.h"
#include "engine/core/scene/SceneManager.h"

namespace {

using namespace engine;

// Standard output off while the walk tells its story (the benchmark's own report goes after).
class Silence {
public:
    Silence() : saved_(::dup(STDOUT_FILENO)) {
        std::fflush(stdout);
        if (std::FILE* null = std::fopen("/dev/null", "w")) {
            ::dup2(::fileno(null), STDOUT_FILENO);
            std::fclose(null);
        }
    }
    ~Silence() {
        std::fflush(stdout);
        if (saved_ >= 0) ::dup2(saved_, STDOUT_FILENO), ::close(saved_);
    }

private:
    int saved_;
};

// `desa play` from the boot screen through the finale back to the menu, on a fresh save folder
// each time: simulated game seconds per wall second.
void BM_WholeWalkthrough(benchmark::State& state) {
    const auto saves = std::filesystem::temp_directory_path() / ("desa-bench-walk-" + std::to_string(::getpid()));
    double simulated = 0.0, wall = 0.0;
    int failed = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(saves);
        std::string error;
        auto options = app::HostOptions::Parse({"play", "--save-dir", saves.string()}, error);
        if (!options) {
            state.SkipWithError(error.c_str());
            return;
        }
        Silence quiet;
        const auto start = std::chrono::steady_clock::now();
        app::Host host(*options);
        host.SetQuietLog();
        if (!host.Start() || host.Finish(app::Walkthrough::Run(host)) != 0) ++failed;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += host.runtime().clock().unscaledTime();
    }
    std::filesystem::remove_all(saves);
    if (failed) state.SkipWithError("the walk did not end at the menu");
    state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
    state.counters["sim_s_per_wall_s"] = wall > 0 ? simulated / wall : 0.0;
}
BENCHMARK(BM_WholeWalkthrough)->Unit(benchmark::kMillisecond)->Iterations(3);

// A busy level: Jalan with its player, its follower copied to 100 villagers standing idle on the
// road, and its gate copied to 1,000 interactables in a block beside the road, the player
// facing the first of them (so the detector has one in focus and shows its option each frame).
struct BusyLevel : ContentLevel {
    BusyLevel() : ContentLevel("Jalan") {
        for (auto* npc : Villagers()) npc->resumeRadiusSq = npc->stopRadiusSq = 1e6f;  // all idle
        GameObject* gate = scene->Find("Gerbang");
        for (int i = 0; i < 1000; ++i) {
            GameObject* copy = i == 0 ? gate : GameObject::Instantiate(gate);
            copy->transform()->SetPosition(Vector3(10.0f + 0.45f * static_cast<float>(i % 40), 1.8f, -28.0f + 2.3f * static_cast<float>(i / 40)));
            copy->transform()->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
        }
        GameObject* player = scene->Find("Player");
        player->transform()->SetPosition(Vector3(8.5f, 1.41f, -28.0f));
        player->transform()->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
        runtime.StepSeconds(2.0);
    }
};

void BM_BusyLevelFrame(benchmark::State& state) {
    BusyLevel level;
    CountFrameAllocations(state, [&] { level.runtime.Step(); });
    state.counters["ns_per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BusyLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
