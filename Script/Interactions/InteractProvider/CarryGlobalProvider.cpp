#include "Script/Interactions/InteractProvider/CarryGlobalProvider.h"

#include "Script/Player/PlayerPhysGrabber.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/reflection/TypeBuilder.h"

namespace Script::Interactions::InteractProvider {

void CarryGlobalProvider::GetOptions(const InteractionContext& ctx, std::vector<InteractionOption>& options) {
    if (!canInteract_) return;
    auto* grabber = ctx.ActorComponent<Player::PlayerPhysGrabber>();
    if (!grabber || !grabber->HasItem()) return;
    engine::Ref<Player::PlayerPhysGrabber> hands(grabber);
    InteractionOption option;
    option.Label = placeLabel;
    option.Priority = priority;
    option.InputType = InteractInputType::Tap;
    option.Execute = [hands] {
        if (hands) hands->Release();
    };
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
