#pragma once

#include <string>
#include <vector>

#include "Script/Interactions/InteractProvider/InteractionProviderBase.h"
#include "engine/core/object/Event.h"

namespace Script::Interactions::InteractProvider {

// The generic "use" provider: one tap option that reports the use, plays a sound and raises
// the scene's event.
class InteractProvider : public InteractionProviderBase {
public:
    void GetOptions(const InteractionContext& ctx, std::vector<InteractionOption>& options) override;
    void Interact() override;

    std::string _audioOnInteract;  // the clip played on every use; empty: none
    engine::Event OnInteract;

private:
    void PlaySound();
};

}  // namespace Script::Interactions::InteractProvider
