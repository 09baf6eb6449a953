#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "Script/Interactions/InteractProvider/InteractProvider.h"
#include "Script/Interactions/InteractableRoot.h"
#include "Script/Interactions/InteractionDetector.h"
#include "Script/Interactions/InteractionUI.h"
#include "Script/Interactions/InteractionUIButton.h"
#include "Script/Levels/LevelManager.h"
#include "Script/Uis/UiManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/Camera.h"
#include "engine/core/object/GameObject.h"
#include "engine/physics/BoxCollider.h"

namespace {

using namespace Script::Interactions;

Script::Interactions::InteractionUIButton* MakeButton(const std::string& name, engine::GameObject* parent) {
    auto* go = engine::GameObject::Create(name, parent->transform());
    auto* label = engine::GameObject::Create("Label", go->transform())->AddComponent<engine::Text>();
    auto* button = go->AddComponent<engine::Button>();
    go->SetActive(false);
    auto* b = go->AddComponent<InteractionUIButton>();
    b->_button = button;
    b->_label = label;
    go->SetActive(true);
    return b;
}

// The focus detector's frame in a level with 1,000 interactables (each a box with a root and
// a use provider, on a 10 x 10 x 10 grid 3 m apart) and one of them in focus 2 m ahead: one
// ray, the focused root's options, sorting, and the option panel's rebinding.
void BM_InteractionDetectorFrame1000(benchmark::State& state) {
    engine::Runtime runtime;
    auto* player = engine::GameObject::Create("Player");
    auto* eye = engine::GameObject::Create("Camera", player->transform());
    eye->transform()->SetPosition(engine::Vector3(12.0f, 12.0f, -2.5f));
    eye->SetTag("MainCamera");
    eye->AddComponent<engine::Camera>();
    engine::GameObject::Create("Level")->AddComponent<Script::Levels::LevelManager>()->SetPlayer(player);
    auto* panelObject = engine::GameObject::Create("Panel");
    auto* panel = panelObject->AddComponent<InteractionUI>();
    panel->_quickButton = MakeButton("Quick", panelObject);
    for (int k = 0; k < 2; ++k) panel->_slots.push_back(MakeButton("Slot" + std::to_string(k), panelObject));
    panelObject->AddComponent<Script::Uis::UiManager>()->_interactionUI = panel;
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            for (int z = 0; z < 10; ++z) {
                auto* go = engine::GameObject::Create("Barang");
                go->transform()->SetPosition(engine::Vector3(x * 3.0f, y * 3.0f, z * 3.0f));
                go->AddComponent<engine::BoxCollider>();
                auto* root = go->AddComponent<InteractableRoot>();
                auto* use = go->AddComponent<Script::Interactions::InteractProvider::InteractProvider>();
                use->interactionId = "Barang";
                use->interactionLabel = "Pakai";
                root->AddProvider(use);
            }
    auto* detector = engine::GameObject::Create("Detector")->AddComponent<InteractionDetector>();
    runtime.StepFrames(2);
    if (!detector->current()) state.SkipWithError("nothing in focus");

    std::uint64_t allocations = AllocationCounter::count();
    for (auto _ : state) {
        detector->Update();
        benchmark::DoNotOptimize(detector->current());
    }
    state.counters["allocs/frame"] =
        static_cast<double>(AllocationCounter::count() - allocations) / static_cast<double>(state.iterations());
    state.counters["options"] = static_cast<double>(detector->options().size());
}

}  // namespace

BENCHMARK(BM_InteractionDetectorFrame1000);
