/*
 * Offers grabbing a physics object while it is in range and the acting player's grabber is empty.
 * Once that grabber holds something this option disappears, and CarryGlobalProvider offers the
 * release.
 */
#include "Script/Interactions/InteractProvider/PhysGrabProvider.h"

#include "Script/Player/PlayerPhysGrabber.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/physics/Rigidbody.h"

namespace Script::Interactions::InteractProvider {

void PhysGrabProvider::Reset() {
    // Adds a body only when none exists, so an existing one keeps its settings.
    if (!GetComponent<engine::Rigidbody>()) gameObject()->AddComponent<engine::Rigidbody>();
}

void PhysGrabProvider::GetOptions(const InteractionContext& ctx, std::vector<InteractionOption>& options) {
    // The limit is inclusive: a distance equal to useMaxDistance still gets the option.
    if (!canInteract_ || ctx.Distance > useMaxDistance) return;
    auto* grabber = ctx.ActorComponent<Player::PlayerPhysGrabber>();
    if (!grabber || grabber->HasItem()) return;
    InteractionOption option;
    option.Label = pickLabel;
    option.Priority = priority;
    option.InputType = InteractInputType::Tap;
    option.Source = this;
    option.Execute = [this] {
        // TryStartGrab receives no target, so this option does not tell the grabber which body to
        // take.
        if (auto* hands = offeredTo_.get()) hands->TryStartGrab();
    };
    offeredTo_ = grabber;
    options.push_back(std::move(option));
}

namespace {
const engine::TypeRegistration<PhysGrabProvider> kPhysGrabProvider("PhysGrabProvider", [](auto& t) {
    t.Property("CanInteract", &PhysGrabProvider::CanInteract, &PhysGrabProvider::SetCanInteract);
    t.Field("useMaxDistance", &PhysGrabProvider::useMaxDistance);
    t.Field("priority", &PhysGrabProvider::priority);
    t.Field("pickLabel", &PhysGrabProvider::pickLabel);
    t.Method("SetCanInteract", &PhysGrabProvider::SetCanInteract);
});
}  // namespace

}  // namespace Script::Interactions::InteractProvider
