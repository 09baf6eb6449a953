/*
 * Builds the small level that the detector tests run in, and a provider stub that records how it
 * was asked. The constructor sets up the player with its camera, the level, the panel with its
 * manager and finally the detector, but steps no frame, so a test can still change things before
 * the first call of Frame. Helpers then add boxes with roots and providers, and Shown reads the
 * result back from the panel's buttons. The raw pointers refer to components and objects of the
 * scene and are valid until those are destroyed.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/engine/physics/PhysicsScene.h"
#include "Script/Interactions/IInteractionOptionProvider.h"
#include "Script/Interactions/InteractableRoot.h"
#include "Script/Interactions/InteractionDetector.h"
#include "Script/Interactions/InteractionUI.h"
#include "Script/Interactions/InteractionUIButton.h"
#include "Script/Levels/LevelManager.h"
#include "Script/Uis/UiManager.h"
#include "engine/core/object/Camera.h"

namespace Script::Interactions::testing {

// A provider under the test's control: one option per ask, and what it was asked with.
class StubProvider : public engine::Component, public IInteractionOptionProvider {
public:
    std::string label = "Stub";
    int priority = 1;
    bool canInteract = true;
    // Read through the option's callback, so a change counts even for an option already handed
    // out.
    bool available = true;
    // When false the provider still counts the ask and keeps the context, but adds no option.
    bool offers = true;
    int asked = 0;
    int executed = 0;
    InteractionContext lastContext;

    bool CanInteract() const override { return canInteract; }
    void SetCanInteract(bool value) override { canInteract = value; }
    // Appends to the list it is given and leaves the entries of other providers in place.
    void GetOptions(const InteractionContext& ctx, std::vector<InteractionOption>& options) override {
        ++asked;
        lastContext = ctx;
        if (!offers) return;
        InteractionOption o;
        o.Label = label;
        o.Priority = priority;
        // Both callbacks hold a pointer to this stub, so they must not be called after it is
        // destroyed.
        o.IsAvailable = [this] { return available; };
        o.Execute = [this] { ++executed; };
        options.push_back(std::move(o));
    }
};

// A level with physics, a registered player whose camera looks along +z from (0, 1.6, 0), an
// option panel with a quick button and two slots, and a focus detector.
class InteractionScene : public engine::testing::PhysicsScene {
public:
    InteractionScene() {
        player = Object("Player", engine::Vector3(0, 1, 0));
        auto* cameraObject = Object("Camera", engine::Vector3(0, 1.6f, 0), player->transform());
        // Tagged before the first frame, when the detector looks for its camera.
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<engine::Camera>();
        level = engine::GameObject::Create("Level")->AddComponent<Levels::LevelManager>();
        level->SetPlayer(player);

        auto* panelObject = engine::GameObject::Create("Panel");
        panel = panelObject->AddComponent<InteractionUI>();
        panel->_quickButton = MakeButton("Quick", panelObject);
        for (int k = 0; k < 2; ++k) panel->_slots.push_back(MakeButton("Slot" + std::to_string(k), panelObject));
        hud = panelObject->AddComponent<Uis::UiManager>();  // the detector takes the panel from it
        hud->_interactionUI = panel;

        detector = engine::GameObject::Create("Detector")->AddComponent<InteractionDetector>();
    }

    // Shown labels of the quick button and the slots, "-" for a hidden one.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        auto text = [](InteractionUIButton* b) {
            // A label counts as shown only if the object is active and an option is bound to it;
            // one without the other gives "-".
            return b->gameObject()->activeSelf() && b->boundOption() ? b->_label->text() : std::string("-");
        };
        // The quick button comes first and then the slots in order, so with two slots there are
        // always three entries.
        out.push_back(text(panel->_quickButton.get()));
        for (const auto& s : panel->_slots) out.push_back(text(s.get()));
        return out;
    }

    // An interactable box whose near face is `distance` metres ahead of the camera.
    InteractableRoot* Interactable(const std::string& name, float distance, float x = 0.0f) {
        // The cube is 1 m wide, so its centre lies half a metre behind the near face: a distance
        // of 2 puts it at z = 2.5. The height of 1.6 is the camera's, so a level ray meets the
        // middle.
        auto* box = Box(name, engine::Vector3(x, 1.6f, distance + 0.5f), engine::Vector3(1, 1, 1));
        return box->gameObject()->AddComponent<InteractableRoot>();
    }
    StubProvider* Provider(InteractableRoot* root, const std::string& label, int priority = 1) {
        auto* p = root->gameObject()->AddComponent<StubProvider>();
        p->label = label;
        p->priority = priority;
        // Being on the same object is not enough for the root to ask it; it has to be in the
        // root's list.
        root->AddProvider(p);
        return p;
    }
    void Frame() { runtime.Step(); }

    engine::GameObject* player = nullptr;
    engine::Camera* camera = nullptr;
    Levels::LevelManager* level = nullptr;
    InteractionUI* panel = nullptr;
    Uis::UiManager* hud = nullptr;
    InteractionDetector* detector = nullptr;

private:
    InteractionUIButton* MakeButton(const std::string& name, engine::GameObject* parent) {
        auto* go = engine::GameObject::Create(name, parent->transform());
        auto* label = engine::GameObject::Create("Label", go->transform())->AddComponent<engine::Text>();
        auto* button = go->AddComponent<engine::Button>();
        // Inactive while the component is added, so it does not wake before its button and label
        // are set. Switching the object on again wakes it with the fields in place.
        go->SetActive(false);
        auto* b = go->AddComponent<InteractionUIButton>();
        b->_button = button;
        b->_label = label;
        go->SetActive(true);
        return b;
    }
};

}  // namespace Script::Interactions::testing
