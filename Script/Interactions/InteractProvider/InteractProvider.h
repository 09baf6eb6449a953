#pragma once

#include <string>
#include <vector>

#include "Script/Interactions/InteractProvider/InteractionProviderBase.h"
#include "engine/core/object/Event.h"

namespace engine {
class AudioClip;
}

namespace Script::Interactions::InteractProvider {

// The generic "use" provider: one tap option that reports the use, plays a sound and raises
// the scene's event.
class InteractProvider : public InteractionProviderBase {
public:
    void GetOptions(const InteractionContext& ctx, std::vector<InteractionOption>& options) override;
    void Interact() override;
    void Start() override;
    void OnDestroy() override;

    std::string _audioOnInteract;  // the audio clip (by name) played on every use; empty: none
    engine::Event OnInteract;

private:
    void PlaySound();
    const engine::AudioClip* Clip();
    const engine::AudioClip* clip_ = nullptr;
};

}  // namespace Script::Interactions::InteractProvider
