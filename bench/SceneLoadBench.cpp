/*
 * Times how long a scene takes to load from JSON text and to unload, and sets the unloading beside
 * a floor of plain heap frees. Three small component types are registered under the names that the
 * generated JSON uses, so the loader has numbers, strings, an enum, object references and an event
 * binding to fill in. Each iteration builds its own runtime or object list with the timer paused,
 * so the results cover the measured step rather than the setup.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object/Component.h"
#include "engine/core/object/Event.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/scene/Scene.h"
#include "engine/core/scene/SceneBuilder.h"
#include "engine/core/scene/SceneFile.h"
#include "engine/core/reflection/TypeBuilder.h"

namespace {

// Counts Awake calls across the three component types; the load benchmark zeroes it before each
// load and compares it with the expected total afterwards.
int g_awake = 0;

class BenchMover : public engine::Component {
public:
    float speed = 1.0f;
    int count = 0;
    engine::Vector3 offset;
    void Awake() override { ++g_awake; }
};

enum class BenchMood { Calm, Happy };

class BenchLabel : public engine::Component {
public:
    std::string text;
    bool shown = true;
    BenchMood mood = BenchMood::Calm;
    void Awake() override { ++g_awake; }
};

class BenchLink : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    engine::Ref<BenchMover> mover;
    engine::Event onUse;
    // Empty on purpose of the binding alone: the generated onUse entries name this method, so
    // linking has a method to look up.
    void Poke() {}
    void Awake() override { ++g_awake; }
};

// These registrations are namespace-scope constants, constructed before main runs the benchmarks.
// Type, field and method strings here must match those in GenerateScene, or the JSON names
// something that was not registered.
const engine::TypeRegistration<BenchMover> kMover("Bench.Mover", [](auto& t) {
    t.Field("speed", &BenchMover::speed);
    t.Field("count", &BenchMover::count);
    t.Field("offset", &BenchMover::offset);
});
const engine::TypeRegistration<BenchLabel> kLabel("Bench.Label", [](auto& t) {
    t.Field("text", &BenchLabel::text);
    t.Field("shown", &BenchLabel::shown);
    // Names stand in the enumerators' order; the JSON stores the mood as the text "Happy".
    t.Field("mood", &BenchLabel::mood).EnumNames({"Calm", "Happy"});
});
const engine::TypeRegistration<BenchLink> kLink("Bench.Link", [](auto& t) {
    t.Field("target", &BenchLink::target);
    t.Field("mover", &BenchLink::mover);
    t.Field("onUse", &BenchLink::onUse);
    t.Method("Poke", &BenchLink::Poke);
});

// 100 roots with 9 children each: 1,000 objects, 3 components each, references to neighbours.
std::string GenerateScene() {
    std::string out = R"({"name": "Bench", "objects": [)";
    // Returns an object with its components closed but its own brace still open, so that the
    // caller can append children first. A child of -1 means the root itself.
    auto object = [](int root, int child) {
        std::string name = child < 0 ? "Root" + std::to_string(root) : "Item" + std::to_string(child);
        // Both indices wrap: root 99, child 8 gives "Root0/Item0", and a root (child -1) gives
        // Item0 of the next root. Most paths point to objects later in the text.
        std::string neighbour = "Root" + std::to_string((root + 1) % 100) + "/Item" + std::to_string((child + 1 + 9) % 9);
        std::string o = R"({"name": ")" + name + R"(", "position": [1, 2, 3], "rotation": [0, 45, 0], "components": [)";
        o += R"({"type": "Bench.Mover", "fields": {"speed": 2.5, "count": )" + std::to_string(child + 1) +
             R"(, "offset": [0.5, 1, -1]}},)";
        o += R"({"type": "Bench.Label", "fields": {"text": "Label )" + name + R"(", "shown": true, "mood": "Happy"}},)";
        o += R"({"type": "Bench.Link", "fields": {"target": ")" + neighbour + R"(", "mover": ")" + neighbour +
             R"(", "onUse": [{"target": ")" + neighbour + R"(", "type": "Bench.Link", "method": "Poke"}]}}])";
        return o;
    };
    for (int r = 0; r < 100; ++r) {
        if (r) out += ",";
        out += object(r, -1) + R"(, "children": [)";
        for (int c = 0; c < 9; ++c) out += (c ? "," : "") + object(r, c) + "}";
        out += "]}";
    }
    return out + "]}";
}

// From JSON text to 1,000 woken objects: parse, create, link, activate.
void BM_SceneLoad1000Objects(benchmark::State& state) {
    const std::string text = GenerateScene();
    for (auto _ : state) {
        state.PauseTiming();
        auto runtime = std::make_unique<engine::Runtime>();
        engine::Scene* scene = runtime->CreateScene("Bench");
        g_awake = 0;
        state.ResumeTiming();

        auto file = engine::SceneFile::Parse(text, "bench.json");
        bool clean = engine::SceneBuilder::LoadNow(file, scene);
        benchmark::DoNotOptimize(clean);

        state.PauseTiming();
        // 1,000 objects with 3 components each make 3,000 Awake calls; a lower count means
        // components were lost or never woken.
        if (!clean || g_awake != 3000) state.SkipWithError("the generated scene did not load cleanly");
        // Teardown of the loaded world happens while the timer is paused.
        runtime.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = 1000;
}
BENCHMARK(BM_SceneLoad1000Objects)->Unit(benchmark::kMillisecond);

// Unloading a scene of N root objects (each with a transform): every root leaves the scene's
// list in one pass, so the time grows linearly (it was a scan of the list per root: 120,000
// objects took a 2.2 s frame). Floor: freeing as many objects of a game object's size.
void BM_SceneUnloadRoots(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto runtime = std::make_unique<engine::Runtime>();
        engine::Scene* scene = runtime->CreateScene("Bench");
        for (int i = 0; i < count; ++i) engine::GameObject::Create("o", nullptr, scene);
        state.ResumeTiming();
        runtime->UnloadScene(scene);
        state.PauseTiming();
        runtime.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SceneUnloadRoots)->Arg(12000)->Arg(120000)->Unit(benchmark::kMillisecond);

void BM_SceneUnloadFloorFree(benchmark::State& state) {
    struct Sized {
        char bytes[sizeof(engine::GameObject)];
    };
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::unique_ptr<Sized>> objects;
        for (int i = 0; i < count; ++i) objects.push_back(std::make_unique<Sized>());
        state.ResumeTiming();
        // Frees each block separately, as the objects were allocated; the vector keeps its own
        // buffer until the iteration's scope ends.
        objects.clear();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SceneUnloadFloorFree)->Arg(12000)->Arg(120000)->Unit(benchmark::kMillisecond);

}  // namespace
