#include "Script/Interactions/InteractProvider/InteractProvider.h"

#include "engine/audio/AudioOutput.h"
#include "engine/core/Runtime.h"
#include "engine/core/reflection/TypeBuilder.h"

namespace Script::Interactions::InteractProvider {

void InteractProvider::GetOptions(const InteractionContext&, std::vector<InteractionOption>& options) {
    if (!_canInteract) return;
    InteractionOption option = TapOption();
    option.IsAvailable = [] { return true; };
    option.Execute = [this] { Interact(); };
    options.push_back(std::move(option));
}

void InteractProvider::Interact() {
    InteractionProviderBase::Interact();
    PlaySound();
    OnInteract.Invoke();
}

void InteractProvider::Start() {
    if (!_audioOnInteract.empty()) world().Get<engine::AudioOutput>().LoadClip(_audioOnInteract);
}

void InteractProvider::PlaySound() {
    if (_audioOnInteract.empty()) return;
    // Once, straight to both ears, at full volume and normal pitch; a clip that does not load
    // plays nothing (the output said why when it tried).
    auto& audio = world().Get<engine::AudioOutput>();
    engine::VoiceSettings settings;
    settings.spatial = false;
    audio.Play(audio.LoadClip(_audioOnInteract), settings);
}

namespace {
const engine::TypeRegistration<InteractProvider> kInteractProvider("InteractProvider", [](auto& t) {
    t.template Base<InteractionProviderBase>();
    t.Field("_audioOnInteract", &InteractProvider::_audioOnInteract);
    t.Field("OnInteract", &InteractProvider::OnInteract);
});
}  // namespace

}  // namespace Script::Interactions::InteractProvider
