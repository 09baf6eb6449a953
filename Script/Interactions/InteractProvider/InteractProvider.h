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
    // Decodes the clip now, so a use never waits for the disk.
    void Start() override;

    std::string _audioOnInteract;  // the WAV clip played on every use; empty: none
    engine::Event OnInteract;

private:
    void PlaySound();
};

}  // namespace Script::Interactions::InteractProvider
