/*
 * Turns the authored clip name into a clip held from the asset loader and plays it through the
 * sound manager. Start and Play both go through Clip, which keeps the clip in clip_; OnDestroy
 * gives it back, so each successful Acquire is matched by one Release.
 */
#include "engine/feedback/SoundFeedback.h"

#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/reflection/TypeBuilder.h"

namespace engine {

void SoundFeedback::Start() { Clip(); }

void SoundFeedback::OnDestroy() {
    if (clip_) world().Get<AssetLoader>().Release(clip_);
    clip_ = nullptr;
}

const AudioClip* SoundFeedback::Clip() {
    // Loaded again only when scene data renamed it.
    if (clip_ && clip_->name() == clip) return clip_;
    auto& loader = world().Get<AssetLoader>();
    if (clip_) loader.Release(clip_);
    // Reset first, so an empty name yields null. After a failed load clip_ stays null and the next
    // call asks the loader again.
    clip_ = nullptr;
    if (!clip.empty()) clip_ = static_cast<const AudioClip*>(loader.Acquire(clip, AudioClip::kAssetType));
    return clip_;
}

void SoundFeedback::Play() {
    const AudioClip* c = Clip();
    if (!c) return;
    PlayOptions options = SoundManager::DefaultPlayOptions();
    options.volume = volume;
    options.spatialBlend = spatialBlend;
    if (spatialBlend > 0.0f) {
        options.position = transform()->position();
        options.follow = Ref<Transform>(transform());
    }
    world().Get<SoundManager>().Play(c, options);
}

namespace {
const TypeRegistration<SoundFeedback> kSoundFeedback("SoundFeedback", [](auto& t) {
    t.Field("clip", &SoundFeedback::clip);
    t.Field("volume", &SoundFeedback::volume);
    t.Field("spatialBlend", &SoundFeedback::spatialBlend);
});
}  // namespace

}  // namespace engine
