#include "Script/Interactions/InteractionDetector.h"

#include <algorithm>

#include "Script/Interactions/IInteractionOptionProvider.h"
#include "Script/Interactions/IInteractionUIHolder.h"
#include "Script/Levels/LevelManager.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/ObjectSearch.h"
#include "engine/core/platform/Screen.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Script::Interactions {

namespace {

// The root on the hit collider's object, or else on its nearest ancestor that has one.
InteractableRoot* RootOf(engine::Collider* collider) {
    for (engine::Transform* t = collider ? collider->transform() : nullptr; t; t = t->parent())
        if (auto* root = t->gameObject()->GetComponent<InteractableRoot>(); root && !root->destroyRequested()) return root;
    return nullptr;
}

// The option panel of the level's HUD manager (the holder of the panel), inactive or not; none
// when the level has no HUD manager.
InteractionUI* HudPanel(engine::Runtime& world) {
    for (engine::Component* c : engine::ObjectSearch::FindObjectsOfType<engine::Component>(world, true))
        if (auto* holder = dynamic_cast<IInteractionUIHolder*>(c)) return holder->InteractionUI();
    return nullptr;
}

}  // namespace

void InteractionDetector::Start() {
    _cam = engine::Camera::main(world());
    if (engine::GameObject* player = Levels::LevelManager::Instance()->Player()) _actor = player->transform();
    _ui = HudPanel(world());
}

void InteractionDetector::Update() {
    // Without a camera or a player there is nothing to cast from.
    engine::Camera* cam = _cam.get();
    engine::Transform* actor = _actor.get();
    if (!cam || !actor) return;

    // Through the centre of the screen, measured from the camera itself (not its near plane),
    // so the reach is `_maxDistance` from the eye.
    engine::Ray centre = cam->ScreenPointToRay(engine::Vector2(engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f));
    engine::Ray ray(cam->transform()->position(), centre.direction);
    engine::RaycastHit hit;
    bool didHit = engine::Physics::Raycast(ray, hit, _maxDistance, _interactableMask, engine::QueryTriggerInteraction::Ignore);
    InteractableRoot* root = didHit ? RootOf(hit.collider.get()) : nullptr;
    if (!root) {
        FocusNothing();
        return;
    }

    if (root != _current.get()) {
        if (InteractableRoot* old = _current.get()) old->SetFocused(false);
        _current = root;
        root->SetFocused(true);
    }
    _options.clear();
    // A focus event may have destroyed or replaced the root.
    InteractableRoot* focused = _current.get();
    if (!focused) {
        FocusNothing();
        return;
    }
    InteractionContext ctx;
    ctx.Camera = cam;
    ctx.Actor = actor;
    ctx.Hit = hit;
    ctx.Distance = engine::Vector3::Distance(actor->position(), hit.point);
    focused->CollectOptions(ctx, _options);
    AppendGlobalOptions(ctx);
    SortOptions();
    if (InteractionUI* ui = _ui.get()) ui->Render(_options);
}

void InteractionDetector::FocusNothing() {
    if (InteractableRoot* old = _current.get()) old->SetFocused(false);
    _current = nullptr;
    _options.clear();
    InteractionContext ctx;
    ctx.Camera = _cam;
    ctx.Actor = _actor;
    AppendGlobalOptions(ctx);
    InteractionUI* ui = _ui.get();
    if (!ui) return;
    if (_options.empty()) {
        ui->Clear();
        return;
    }
    SortOptions();
    ui->Render(_options);
}

void InteractionDetector::AppendGlobalOptions(const InteractionContext& ctx) {
    for (std::size_t i = 0; i < _globalProviders.size(); ++i) {
        engine::Component* component = _globalProviders[i].get();
        if (!component || !component->isActiveAndEnabled()) continue;
        auto* provider = dynamic_cast<IInteractionOptionProvider*>(component);
        if (!provider || !provider->CanInteract()) continue;
        InteractableRoot::AppendAvailable(*provider, ctx, _options);
    }
}

void InteractionDetector::SortOptions() {
    std::sort(_options.begin(), _options.end(),
              [](const InteractionOption& a, const InteractionOption& b) { return a.Priority > b.Priority; });
}

namespace {
const engine::TypeRegistration<InteractionDetector> kInteractionDetector("InteractionDetector", [](auto& t) {
    t.Field("_interactableMask", &InteractionDetector::_interactableMask).Header("Refs");
    t.Field("_maxDistance", &InteractionDetector::_maxDistance);
    t.Field("_globalProviders", &InteractionDetector::_globalProviders);
});
}  // namespace

}  // namespace Script::Interactions
