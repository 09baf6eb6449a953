#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "Script/Interactions/InteractProvider/CarryGlobalProvider.h"
#include "Script/Interactions/InteractProvider/CarryableItem.h"
#include "Script/Interactions/InteractProvider/DoorProvider.h"
#include "Script/Interactions/InteractProvider/InteractProvider.h"
#include "Script/Interactions/InteractProvider/PhysGrabProvider.h"
#include "Script/Interactions/InteractableRoot.h"
#include "Script/Interactions/InteractionDetector.h"
#include "Script/Interactions/InteractionUI.h"
#include "Script/Interactions/InteractionUIButton.h"
#include "Script/Levels/LevelManager.h"
#include "Script/Player/PlayerCarrySystem.h"
#include "Script/Player/PlayerPhysGrabber.h"
#include "Script/Uis/UiManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/Camera.h"
#include "engine/core/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace Script::Interactions;
using namespace Script::Interactions::InteractProvider;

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

// A level's player with its camera at (12, 12, -2.5) looking along +z, and the option panel.
struct BenchLevel {
    engine::GameObject* player = nullptr;
    engine::GameObject* eye = nullptr;

    explicit BenchLevel(const engine::Vector3& playerAt = engine::Vector3::zero()) {
        player = engine::GameObject::Create("Player");
        player->transform()->SetPosition(playerAt);
        eye = engine::GameObject::Create("Camera", player->transform());
        eye->transform()->SetPosition(engine::Vector3(12.0f, 12.0f, -2.5f));
        eye->SetTag("MainCamera");
        eye->AddComponent<engine::Camera>();
        engine::GameObject::Create("Level")->AddComponent<Script::Levels::LevelManager>()->SetPlayer(player);
        auto* panelObject = engine::GameObject::Create("Panel");
        auto* panel = panelObject->AddComponent<InteractionUI>();
        panel->_quickButton = MakeButton("Quick", panelObject);
        for (int k = 0; k < 2; ++k) panel->_slots.push_back(MakeButton("Slot" + std::to_string(k), panelObject));
        panelObject->AddComponent<Script::Uis::UiManager>()->_interactionUI = panel;
    }
};

// The focus detector's frame in a level with 1,000 interactables (each a box with a root and
// a use provider, on a 10 x 10 x 10 grid 3 m apart) and one of them in focus 2 m ahead: one
// ray, the focused root's options, sorting, and the option panel's rebinding.
void BM_InteractionDetectorFrame1000(benchmark::State& state) {
    engine::Runtime runtime;
    BenchLevel level;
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

// The focus detector's frame and the hands' after-frame work in a level with 1,000 handled
// objects on a 10 x 10 x 10 grid 3 m apart (doors, carryable items and grabbable crates in turn),
// a door in focus 2 m ahead and a crate held on the grab's spring beside the focus ray: one ray, the door's option
// and the global "Letakkan", sorting, the panel's rebinding, the anchor's kinematic move and
// the break test.
void BM_HandlingFrame1000(benchmark::State& state) {
    engine::Runtime runtime;
    BenchLevel level(engine::Vector3(12.0f, 10.4f, -2.5f));  // the focused door is in reach
    engine::GameObject* player = level.player;
    auto* hands = player->AddComponent<Script::Player::PlayerCarrySystem>();
    hands->_holdAnchor = level.eye->transform();
    auto* grabber = player->AddComponent<Script::Player::PlayerPhysGrabber>();
    // The held crate floats beside the focus ray, between the grid's boxes.
    auto* holder = engine::GameObject::Create("Holder", player->transform());
    holder->transform()->SetPosition(engine::Vector3(13.5f, 10.5f, -2.5f));
    grabber->anchorHolder = holder->transform();
    auto* crate = engine::GameObject::Create("Peti");
    crate->transform()->SetPosition(engine::Vector3(13.5f, 10.5f, -0.7f));
    crate->AddComponent<engine::BoxCollider>();
    auto* held = crate->AddComponent<engine::Rigidbody>();

    int n = 0;
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            for (int z = 0; z < 10; ++z, ++n) {
                auto* go = engine::GameObject::Create("Barang" + std::to_string(n));
                go->transform()->SetPosition(engine::Vector3(x * 3.0f, y * 3.0f, z * 3.0f));
                go->AddComponent<engine::BoxCollider>();
                auto* root = go->AddComponent<InteractableRoot>();
                bool focused = x == 4 && y == 4 && z == 0;  // 2 m ahead of the camera
                if (focused || n % 3 == 0) {
                    root->AddProvider(go->AddComponent<DoorProvider>());
                    continue;
                }
                auto* body = go->AddComponent<engine::Rigidbody>();
                body->useGravity = false;
                if (n % 3 == 1) {
                    root->AddProvider(go->AddComponent<CarryableItem>());
                } else {
                    root->AddProvider(go->AddComponent<PhysGrabProvider>());
                }
            }
    auto* detector = engine::GameObject::Create("Detector")->AddComponent<InteractionDetector>();
    auto* release = detector->gameObject()->AddComponent<CarryGlobalProvider>();
    detector->_globalProviders.emplace_back(release);
    grabber->Grab(held);
    runtime.StepFrames(3);
    if (!detector->current() || !grabber->HasItem()) state.SkipWithError("no door in focus or nothing held");

    CountFrameAllocations(state, [&] {
        detector->Update();
        grabber->LateUpdate();
        hands->LateUpdate();
        benchmark::DoNotOptimize(detector->current());
    });
    state.counters["options"] = static_cast<double>(detector->options().size());
}

}  // namespace

BENCHMARK(BM_InteractionDetectorFrame1000);
BENCHMARK(BM_HandlingFrame1000);
