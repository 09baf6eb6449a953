/*
 * Acquires one named audio clip in Start, plays it looped and releases it in OnDestroy. clip_
 * links the two ends: it stays null when nothing was acquired, and OnDestroy then has nothing to
 * give back.
 */
#include "Script/Levels/LevelAmbient.h"

#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/platform/Application.h"
#include "engine/core/reflection/TypeBuilder.h"

namespace Script::Levels {

void LevelAmbient::Start() {
    // Outside the editor the authored _playOnStart is overwritten with true, so a false value can
    // keep the ambience off only in editor runs.
    if (!engine::Application::isEditor())
        _playOnStart = true;
    else if (!_playOnStart)
        return;
    if (_ambience.empty()) return;
    clip_ = static_cast<const engine::AudioClip*>(
        world().Get<engine::AssetLoader>().Acquire(_ambience, engine::AudioClip::kAssetType));
    if (!clip_) return;  // the loader said why
    playuoption = engine::SoundManager::DefaultPlayOptions();
    playuoption.track = engine::SoundTrack::Music;
    playuoption.loop = true;
    playuoption.volume = _volume;
    world().Get<engine::SoundManager>().Play(clip_, playuoption);
}

void LevelAmbient::OnDestroy() {
    // Balances the one Acquire in Start.
    if (clip_) world().Get<engine::AssetLoader>().Release(clip_);
    clip_ = nullptr;
}

namespace {
const engine::TypeRegistration<LevelAmbient> kLevelAmbient("LevelAmbient", [](auto& t) {
    t.Field("_ambience", &LevelAmbient::_ambience);
    t.Field("_playOnStart", &LevelAmbient::_playOnStart);
    t.Field("_volume", &LevelAmbient::_volume);
});
}  // namespace

}  // namespace Script::Levels
