/*
 * Supplies the shared parts of labelled providers: reporting a use, building the basic tap option
 * and registering with an InteractableRoot. Derived classes start from TapOption, add availability
 * and an action, and call the base Interact when used.
 */
#include "Script/Interactions/InteractProvider/InteractionProviderBase.h"

#include "Script/Interactions/InteractableRoot.h"
#include "Script/Quests/QuestMsg.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/reflection/TypeBuilder.h"

namespace Script::Interactions::InteractProvider {

void InteractionProviderBase::Interact() {
    if (!interactionId.empty()) Quests::QuestMsg::Verb(this, "Interact", interactionId);
    // Once-only use turns off the same switch that SetCanInteract sets, so setting it to true
    // allows one more use.
    if (_onlyOnce) _canInteract = false;
}

InteractionOption InteractionProviderBase::TapOption() const {
    InteractionOption option;
    option.Label = interactionLabel;
    option.Priority = 1;
    option.InputType = InteractInputType::Tap;
    option.HoldDuration = 0.0f;
    // This method is const, while Source takes a pointer that is not, hence the cast.
    option.Source = const_cast<InteractionProviderBase*>(this);
    return option;
}

void InteractionProviderBase::Reset() {
    engine::Transform* parent = transform()->parent();
    // Only the direct parent is tried, not objects further up. Without an InteractableRoot there,
    // the provider stays unlisted.
    engine::GameObject* owner = parent ? parent->gameObject() : gameObject();
    if (auto* root = owner->GetComponent<InteractableRoot>()) root->AddProvider(this);
}

namespace {
const engine::TypeRegistration<InteractionProviderBase> kInteractionProviderBase("InteractionProviderBase", [](auto& t) {
    t.Field("interactionId", &InteractionProviderBase::interactionId);
    t.Field("interactionLabel", &InteractionProviderBase::interactionLabel);
    t.Field("_canInteract", &InteractionProviderBase::_canInteract);
    t.Field("_onlyOnce", &InteractionProviderBase::_onlyOnce);
    t.Method("SetCanInteract", &InteractionProviderBase::SetCanInteract);
    t.Method("Interact", &InteractionProviderBase::Interact);
});
}  // namespace

}  // namespace Script::Interactions::InteractProvider
