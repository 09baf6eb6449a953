#pragma once

#include <string>
#include <vector>

#include "Script/Interactions/IInteractionOptionProvider.h"
#include "engine/core/object/Component.h"

namespace Script::Interactions::InteractProvider {

// The base of the labelled providers: an interaction id reported to the quest system on each
// use, the option's label, the switch that takes the provider out of play, and once-only use.
class InteractionProviderBase : public engine::Component, public IInteractionOptionProvider {
public:
    bool CanInteract() const final { return _canInteract; }
    void SetCanInteract(bool value) final { _canInteract = value; }
    void GetOptions(const InteractionContext& ctx, std::vector<InteractionOption>& options) override = 0;
    // Sends "Interact" with `interactionId` (when set) and, for a once-only provider, takes it
    // out of play.
    virtual void Interact();

    // Lists this provider in the InteractableRoot of its parent object (or of its own object
    // when it has no parent).
    void Reset() override;

    std::string interactionId;
    std::string interactionLabel;
    bool _canInteract = true;
    bool _onlyOnce = false;

protected:
    // The one tap option every labelled provider offers: its label, priority 1, no hold.
    InteractionOption TapOption() const;
};

}  // namespace Script::Interactions::InteractProvider
