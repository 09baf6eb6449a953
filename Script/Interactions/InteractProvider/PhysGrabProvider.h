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

// On a grabbable physics object: offers "Ambil" within reach while the player's grabber holds
// nothing; the option casts the grabber's own ray and takes hold of what it meets.
class PhysGrabProvider : public engine::Component, public IInteractionOptionProvider {
public:
    bool CanInteract() const override { return canInteract_; }
    void SetCanInteract(bool value) override { canInteract_ = value; }
    void GetOptions(const InteractionContext& ctx, std::vector<InteractionOption>& options) override;

    // As the editor does for a component that needs a rigid body: adds one when there is none.
    void Reset() override;

    float useMaxDistance = 3.0f;
    int priority = 100;
    std::string pickLabel = "Ambil";

private:
    bool canInteract_ = true;
    engine::Ref<Player::PlayerPhysGrabber> offeredTo_;  // the grabber the last option was offered to
};

}  // namespace Script::Interactions::InteractProvider
