#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "Script/Npcs/Npc.h"
#include "app/ContentSceneSource.h"
#include "bench/AllocationCounter.h"
#include "bench/ContentLevel.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/platform/Log.h"
#include "engine/core/scene/Scene.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavigationSystem.h"

namespace {

using namespace engine;

// Jalan with its follower copied to 100 villagers standing on the road, 5 across, 20 along,
// none inside Pak RT's cutscene trigger (z -3.5 to -2.5): the physics world's trigger tracking
// allocates for every body it finds inside a trigger at each step, which is not the villagers'.
struct Crowd : ContentLevel {
    // Every villager idle (sets off beyond 1 km, stops within 1 km) or following (never stops),
    // decided before the copies start.
    explicit Crowd(bool follow) : ContentLevel("Jalan") {
        player = scene->Find("Player");
        npcs = Villagers();
        for (auto* npc : npcs) {
            npc->resumeRadiusSq = follow ? 0.0f : 1e6f;
            npc->stopRadiusSq = follow ? -1.0f : 1e6f;
        }
        runtime.StepSeconds(2.0);
    }
    int Searches() const {
        int total = 0;
        for (auto* npc : npcs) total += npc->_aiPath->searchCount();
        return total;
    }

    GameObject* player = nullptr;
    std::vector<Script::Npcs::Npc*> npcs;
};

void BM_Nav100FollowersIdle(benchmark::State& state) {
    Crowd crowd(false);
    CountFrameAllocations(state, [&] { crowd.runtime.Step(); });
    int following = 0;
    for (auto* npc : crowd.npcs) following += npc->_state == Script::Npcs::Npc::State::Follow;
    if (following) state.SkipWithError("some villagers follow");
}

// The player circles 8 m around the middle of the road; every villager follows it.
void BM_Nav100FollowersFollowing(benchmark::State& state) {
    Crowd crowd(true);
    const int searchesBefore = crowd.Searches();
    double angle = 0.0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        angle += 0.01;
        crowd.player->transform()->SetPosition(
            Vector3(static_cast<float>(3.0 * std::cos(angle)), 1.41f, static_cast<float>(8.0 * std::sin(angle))));
        crowd.runtime.Step();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["searches_per_s"] = (crowd.Searches() - searchesBefore) / seconds;
    state.counters["searches_per_frame"] =
        static_cast<double>(crowd.Searches() - searchesBefore) / static_cast<double>(state.iterations());
}

// Point pairs across Jalan: from behind the houses on one side to the road's far end.
std::vector<std::pair<Vector3, Vector3>> Pairs() {
    std::vector<std::pair<Vector3, Vector3>> pairs;
    for (int i = 0; i < 16; ++i)
        pairs.emplace_back(Vector3(-7.5f + (i % 4) * 5.0f, 0.5f, -13.0f), Vector3(-3.0f + (i % 3) * 3.0f, 0.5f, 12.0f + i));
    return pairs;
}

void BM_NavPathSearch(benchmark::State& state) {
    ContentLevel level("Jalan");
    NavMesh* mesh = level.runtime.Get<NavigationSystem>().MeshFor(level.scene);
    const auto pairs = Pairs();
    std::vector<Vector3> corners;
    corners.reserve(NavMesh::kMaxCorners);
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [from, to] = pairs[i++ % pairs.size()];
        benchmark::DoNotOptimize(mesh->CalculatePath(from, to, corners));
    }
    state.SetItemsProcessed(state.iterations());
}

// The floor: Detour's own calls for the same mesh and points (nearest polygons, the corridor,
// its corners), with nothing of ours around them.
void BM_NavPathSearchRawDetour(benchmark::State& state) {
    ContentLevel level("Jalan");
    NavMesh* mesh = level.runtime.Get<NavigationSystem>().MeshFor(level.scene);
    dtNavMeshQuery* query = mesh->detourQuery();
    const dtQueryFilter* filter = &mesh->filter();
    const auto pairs = Pairs();
    std::vector<dtPolyRef> polys(NavMesh::kMaxPathPolys);
    std::vector<float> straight(NavMesh::kMaxCorners * 3);
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [from, to] = pairs[i++ % pairs.size()];
        const float a[3] = {from.x, from.y, from.z}, b[3] = {to.x, to.y, to.z};
        dtPolyRef startRef = 0, endRef = 0;
        float sp[3], ep[3];
        query->findNearestPoly(a, NavMesh::kSnapExtents, filter, &startRef, sp);
        query->findNearestPoly(b, NavMesh::kSnapExtents, filter, &endRef, ep);
        int count = 0, cornerCount = 0;
        query->findPath(startRef, endRef, sp, ep, filter, polys.data(), &count, NavMesh::kMaxPathPolys);
        query->findStraightPath(sp, ep, polys.data(), count, straight.data(), nullptr, nullptr, &cornerCount,
                                NavMesh::kMaxCorners);
        benchmark::DoNotOptimize(cornerCount);
    }
    state.SetItemsProcessed(state.iterations());
}

// The build of a level's mesh from its colliders, as a load without a baked file does it.
void BM_NavBuildLevel(benchmark::State& state, const char* name) {
    ContentLevel level(name);
    const NavMeshBuildSettings settings = level.runtime.Get<NavigationSystem>().SettingsFor(*level.scene);
    for (auto _ : state) {
        NavMeshGeometry geometry = NavMeshGeometry::FromScene(*level.scene);
        std::string why;
        auto data = NavMeshBuilder::Build(geometry, settings, why);
        if (data.empty()) state.SkipWithError(why.c_str());
        benchmark::DoNotOptimize(data.data());
    }
}

BENCHMARK(BM_Nav100FollowersIdle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Nav100FollowersFollowing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NavPathSearch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NavPathSearchRawDetour)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_NavBuildLevel, Rumah, "Rumah")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NavBuildLevel, Jalan, "Jalan")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NavBuildLevel, DepanHutan, "DepanHutan")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NavBuildLevel, Sungai, "Sungai")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NavBuildLevel, Pasar, "Pasar")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NavBuildLevel, BalaiDesa, "BalaiDesa")->Unit(benchmark::kMillisecond);

}  // namespace
