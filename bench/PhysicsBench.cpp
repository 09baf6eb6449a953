#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include "engine/core/object/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace engine;

// 1,000 static boxes on a 10 x 10 x 10 grid, 3 m apart; one ray along a row that meets the
// 5th box. With autoSync the query first checks every collider for a moved transform.
void RaycastAmongStatics(benchmark::State& state, bool autoSync) {
    Runtime runtime;
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            for (int z = 0; z < 10; ++z) {
                GameObject* go = GameObject::Create("Box");
                go->transform()->SetPosition(Vector3(x * 3.0f, y * 3.0f, z * 3.0f));
                go->AddComponent<BoxCollider>();
            }
    runtime.StepFrames(2);
    Physics::SetAutoSyncTransforms(autoSync);
    RaycastHit hit;
    Vector3 origin(12.0f, 12.0f, -1.0f);
    for (auto _ : state) {
        bool found = Physics::Raycast(origin, Vector3::forward(), hit, 100.0f);
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(hit.distance);
    }
    Physics::SetAutoSyncTransforms(true);
    if (!Physics::Raycast(origin, Vector3::forward(), hit, 100.0f)) state.SkipWithError("the ray met nothing");
}

void BM_PhysRaycast1000Static(benchmark::State& state) { RaycastAmongStatics(state, true); }
void BM_PhysRaycast1000StaticNoAutoSync(benchmark::State& state) { RaycastAmongStatics(state, false); }

// 200 dynamic boxes dropped in a loose heap onto a floor; each iteration is one 50 Hz step
// (sync, springs and forces, Bullet, write-back, triggers).
void BM_PhysStep200Dynamic(benchmark::State& state) {
    Runtime runtime;
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition(Vector3(0, -0.5f, 0));
    floor->AddComponent<BoxCollider>()->SetSize(Vector3(50, 1, 50));
    for (int i = 0; i < 200; ++i) {
        GameObject* go = GameObject::Create("Box");
        go->transform()->SetPosition(Vector3((i % 10) * 1.2f - 6.0f, 0.5f + (i / 100) * 1.1f, ((i / 10) % 10) * 1.2f - 6.0f));
        go->AddComponent<BoxCollider>();
        go->AddComponent<Rigidbody>();
    }
    runtime.StepFrames(2);
    PhysicsWorld* world = runtime.Find<PhysicsWorld>();
    for (auto _ : state) world->Step(0.02f);
    state.counters["bodies"] = static_cast<double>(world->bodyCount());
}

// Twenty bodies resting inside one trigger volume (villagers standing in a cutscene's trigger):
// each iteration is one 50 Hz step with nothing entering or leaving; allocations per step.
void BM_PhysStepBodiesRestingInATrigger(benchmark::State& state) {
    Runtime runtime;
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition(Vector3(0, -0.5f, 0));
    floor->AddComponent<BoxCollider>()->SetSize(Vector3(50, 1, 50));
    GameObject* volume = GameObject::Create("Trigger");
    volume->transform()->SetPosition(Vector3(0, 1, 0));
    auto* box = volume->AddComponent<BoxCollider>();
    box->SetSize(Vector3(20, 2, 20));
    box->SetIsTrigger(true);
    for (int i = 0; i < 20; ++i) {
        GameObject* go = GameObject::Create("Body");
        go->transform()->SetPosition(Vector3((i % 5) * 2.0f - 4.0f, 0.5f, (i / 5) * 2.0f - 4.0f));
        go->AddComponent<BoxCollider>();
        go->AddComponent<Rigidbody>();
    }
    runtime.StepSeconds(2.0);  // settled, every body inside
    PhysicsWorld* world = runtime.Find<PhysicsWorld>();
    CountFrameAllocations(state, [&] { world->Step(0.02f); });
}

BENCHMARK(BM_PhysRaycast1000Static);
BENCHMARK(BM_PhysStepBodiesRestingInATrigger)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysRaycast1000StaticNoAutoSync);
BENCHMARK(BM_PhysStep200Dynamic)->Unit(benchmark::kMicrosecond);

}  // namespace
