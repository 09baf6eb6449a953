#include <benchmark/benchmark.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "Script/Interactions/InteractionUI.h"
#include "Script/Uis/UiManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/ObjectSearch.h"
#include "engine/core/scene/Scene.h"
#include "engine/core/scene/SceneBuilder.h"
#include "engine/core/scene/SceneFile.h"
#include "engine/ui/UiDrawList.h"

namespace {

using Script::Interactions::InteractionOption;

// Hands the panel this frame's options, as the focus detector does, and walks what the
// interface shows, as a renderer does.
struct OptionFeeder : engine::Component {
    void Update() override {
        panel->Render(options);
        drawList.Build(world());
        benchmark::DoNotOptimize(drawList.items().data());
    }
    Script::Interactions::InteractionUI* panel = nullptr;
    std::vector<InteractionOption> options;
    engine::UiDrawList drawList;
    int runs = 0;
};

std::optional<std::string> Template(const std::string& name) {
    std::ifstream in(std::string(DESA_CONTENT_DIR) + "/templates/" + name + ".json");
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One frame of a level's HUD (the content's template) with three options on the panel: the
// quick button and both slots rebound, and the draw list built.
void BM_HudFrameThreeOptions(benchmark::State& state) {
    engine::Runtime runtime;
    auto file = engine::SceneFile::Parse(R"({"name": "Bench", "objects": [{"template": "Hud"}]})", "bench", {}, Template);
    engine::SceneBuilder::LoadNow(file, runtime.CreateScene("Bench"));
    auto* manager = engine::ObjectSearch::FindObjectOfType<Script::Uis::UiManager>(runtime);
    if (!manager || !manager->InteractionUI()) {
        state.SkipWithError("the HUD template did not load");
        return;
    }
    auto* feeder = engine::GameObject::Create("Detector")->AddComponent<OptionFeeder>();
    feeder->panel = manager->InteractionUI();
    for (const char* label : {"Buka pintu", "Ambil kotak", "Bicara"}) {
        InteractionOption o;
        o.Label = label;
        o.Priority = 1;
        o.Execute = [feeder] { ++feeder->runs; };
        feeder->options.push_back(o);
    }
    runtime.StepFrames(3);  // warm: every label, list and draw item has its storage
    CountFrameAllocations(state, [&] {
        runtime.Step();
    });
    state.counters["draw_items"] = static_cast<double>(feeder->drawList.items().size());
}
BENCHMARK(BM_HudFrameThreeOptions)->Unit(benchmark::kMicrosecond);

}  // namespace
