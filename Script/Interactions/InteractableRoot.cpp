/*
 * Gathers what an object's providers offer and tracks whether it is in focus. InteractionDetector
 * calls SetFocused as the focus changes, then CollectOptions, which runs each listed provider
 * through AppendAvailable. The result keeps provider order; sorting by priority is left to the
 * detector.
 */
#include "Script/Interactions/InteractableRoot.h"

#include <algorithm>

#include "Script/Interactions/IInteractionOptionProvider.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/platform/Log.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"

namespace Script::Interactions {

void InteractableRoot::SetCanInteract(bool value) {
    _canInteract = value;
    // Colliders on child objects stay as they are, so the ray can still focus this root through
    // them; CollectOptions then adds nothing because of the flag.
    if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(value);
}

void InteractableRoot::SetFocused(bool focused) {
    if (focused == _focused) return;
    // Set before the event is raised, so a listener that asks focused() sees the new state, and
    // one that repeats the call raises nothing twice.
    _focused = focused;
    if (focused)
        OnFocusEnter.Invoke();
    else
        OnFocusExit.Invoke();
}

void InteractableRoot::AppendAvailable(IInteractionOptionProvider& provider, const InteractionContext& ctx,
                                       std::vector<InteractionOption>& buffer) {
    // The provider appends what it offers; what is not available now is taken out again.
    std::size_t first = buffer.size();
    provider.GetOptions(ctx, buffer);
    auto unavailable = [](const InteractionOption& o) { return o.IsAvailable && !o.IsAvailable(); };
    // Erases only from the old end on. With 2 options present and 3 appended, one of them
    // unavailable, the first 2 are untouched and 4 remain in order.
    buffer.erase(std::remove_if(buffer.begin() + static_cast<std::ptrdiff_t>(first), buffer.end(), unavailable),
                 buffer.end());
}

void InteractableRoot::CollectOptions(const InteractionContext& ctx, std::vector<InteractionOption>& buffer) {
    if (!_canInteract) return;
    buffer.clear();
    // The providers' own switches are theirs to honour inside GetOptions.
    for (std::size_t i = 0; i < _providers.size(); ++i) {
        // An empty entry, or a component that is no option provider, casts to null and is skipped.
        auto* provider = dynamic_cast<IInteractionOptionProvider*>(_providers[i].get());
        if (provider) AppendAvailable(*provider, ctx, buffer);
    }
}

void InteractableRoot::AddProvider(engine::Component* provider) {
    if (!provider) return;
    if (std::any_of(_providers.begin(), _providers.end(), [&](const auto& p) { return p.get() == provider; })) return;
    _providers.emplace_back(provider);
}

void InteractableRoot::Awake() {
    // One root per object: a second copy goes again at once.
    for (const auto& c : gameObject()->components()) {
        // Stops at itself, so only earlier components count and the first root stays. One already
        // marked for destruction does not block its replacement.
        if (c.get() == this) break;
        if (dynamic_cast<InteractableRoot*>(c.get()) && !c->destroyRequested()) {
            engine::Log::Warning("InteractableRoot: " + gameObject()->name() + " already has one; the second is removed",
                                 this);
            engine::Object::Destroy(this);
            return;
        }
    }
}

void InteractableRoot::Reset() {
    int layer = engine::LayerMask::NameToLayer("Interactable");
    // A negative index means the layer does not exist; the object then keeps its present layer.
    if (layer >= 0)
        gameObject()->SetLayer(layer);
    else
        engine::Log::Warning("Layer '' belum ada. Tambahkan di Project Settings > Tags and Layers.", this);
}

namespace {
const engine::TypeRegistration<InteractableRoot> kInteractableRoot("InteractableRoot", [](auto& t) {
    t.Field("_providers", &InteractableRoot::_providers);
    t.Field("_canInteract", &InteractableRoot::_canInteract);
    t.Field("OnFocusEnter", &InteractableRoot::OnFocusEnter).Header("Focus Events (opsional)");
    t.Field("OnFocusExit", &InteractableRoot::OnFocusExit);
    t.Method("SetCanInteract", &InteractableRoot::SetCanInteract);
});
}  // namespace

}  // namespace Script::Interactions
