#include "Script/Interactions/InteractProvider/InteractProvider.h"

#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundManager.h"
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

void InteractProvider::Start() { Clip(); }

void InteractProvider::OnDestroy() {
    if (clip_) world().Get<engine::AssetLoader>().Release(clip_);
    clip_ = nullptr;
}

const engine::AudioClip* InteractProvider::Clip() {
    // Loaded when the provider starts (and again if scene data renames it), so a use never
    // waits for the disk.
    if (clip_ && clip_->name() == _audioOnInteract) return clip_;
    auto& loader = world().Get<engine::AssetLoader>();
    if (clip_) loader.Release(clip_);
    clip_ = nullptr;
    if (!_audioOnInteract.empty())
        clip_ = static_cast<const engine::AudioClip*>(loader.Acquire(_audioOnInteract, engine::AudioClip::kAssetType));
    return clip_;
}

void InteractProvider::PlaySound() {
    // Once, with the sound manager's default options (the effects track, volume 1, normal pitch,
    // not looped, not positional); a clip that does not load plays nothing (the loader said why).
    if (const engine::AudioClip* clip = Clip())
        world().Get<engine::SoundManager>().Play(clip, engine::SoundManager::DefaultPlayOptions());
}

namespace {
const engine::TypeRegistration<InteractProvider> kInteractProvider("InteractProvider", [](auto& t) {
    t.template Base<InteractionProviderBase>();
    t.Field("_audioOnInteract", &InteractProvider::_audioOnInteract);
    t.Field("OnInteract", &InteractProvider::OnInteract);
});
}  // namespace

}  // namespace Script::Interactions::InteractProvider
