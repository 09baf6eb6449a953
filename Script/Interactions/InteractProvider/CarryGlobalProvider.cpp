/*
 * Adds a put-down option while the acting player's grabber holds something. GetOptions stores that
 * grabber in offeredTo_, and the option's action later releases through it. The focus distance
 * plays no part.
 */
#include "Script/Interactions/InteractProvider/CarryGlobalProvider.h"

#include "Script/Player/PlayerPhysGrabber.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/reflection/TypeBuilder.h"

namespace Script::Interactions::InteractProvider {

void CarryGlobalProvider::GetOptions(const InteractionContext& ctx, std::vector<InteractionOption>& options) {
    if (!canInteract_) return;
    auto* grabber = ctx.ActorComponent<Player::PlayerPhysGrabber>();
    if (!grabber || !grabber->HasItem()) return;
    InteractionOption option;
    option.Label = placeLabel;
    option.Priority = priority;
    option.InputType = InteractInputType::Tap;
    option.Source = this;
    // The action reads offeredTo_ when it runs, so it reaches the grabber of the latest offer and
    // does nothing if that reference has become null. It captures this, so the provider must
    // outlive the option.
    option.Execute = [this] {
        if (auto* hands = offeredTo_.get()) hands->Release();
    };
    offeredTo_ = grabber;
    options.push_back(std::move(option));
}

namespace {
const engine::TypeRegistration<CarryGlobalProvider> kCarryGlobalProvider("CarryGlobalProvider", [](auto& t) {
    t.Property("CanInteract", &CarryGlobalProvider::CanInteract, &CarryGlobalProvider::SetCanInteract);
    t.Field("placeLabel", &CarryGlobalProvider::placeLabel);
    t.Field("priority", &CarryGlobalProvider::priority);
    t.Method("SetCanInteract", &CarryGlobalProvider::SetCanInteract);
});
}  // namespace

}  // namespace Script::Interactions::InteractProvider
