#pragma once

#include <string>
#include <vector>

#include "Script/Interactions/IInteractionOptionProvider.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/Ref.h"

namespace Script::Player {
class PlayerPhysGrabber;
}

namespace Script::Interactions::InteractProvider {

// One of the focus detector's global providers: offers "Letakkan" while the player's grabber
// holds a body, whatever is in focus; the option lets the body go where it is.
class CarryGlobalProvider : public engine::Component, public IInteractionOptionProvider {
public:
    bool CanInteract() const override { return canInteract_; }
    void SetCanInteract(bool value) override { canInteract_ = value; }
    void GetOptions(const InteractionContext& ctx, std::vector<InteractionOption>& options) override;

    std::string placeLabel = "Letakkan";
    int priority = 200;

private:
    bool canInteract_ = true;
    engine::Ref<Player::PlayerPhysGrabber> offeredTo_;  // the grabber the last option was offered to
};

}  // namespace Script::Interactions::InteractProvider
