/*
 * Plays one clip and keeps the command alive for its duration. Start() launches Begin(), which
 * derives the sound ID and requests the clip a frame later; OnLoaded() then plays it and sets
 * _stopTime, and Update() releases it and stops the command once that time has passed. A muted run
 * takes the same path and merely skips the playback, so the timing of a sequence doesn't change
 * with the mute setting.
 */
#include "Script/Dialogues/SequencerCommands/SequencerCommandSoundWait.h"

#include "Script/Dialogues/SequencerCommands/SoundClipLength.h"
#include "Script/Dialogues/SequencerCommands/SoundClipRequest.h"
#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/platform/Log.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/math/TextHash.h"

namespace Script::Dialogues::SequencerCommands {

void SequencerCommandSoundWait::Start() { StartRoutine(Begin()); }

engine::Routine SequencerCommandSoundWait::Begin() {
    _clipName = GetParameter(0);
    _opts = engine::SoundManager::DefaultPlayOptions();
    _opts.track = engine::SoundTrack::Sfx;
    // The same clip name gives the same ID, so a second command for that clip stops the first
    // one's sound before playing its own.
    _soundId = _clipName.empty() ? 0 : engine::TextHash::Of(_clipName);
    _opts.soundId = _soundId;
    // Until the first request goes out _isLoading is false, so with a deadline of 0 Update() would
    // stop the command before it had begun.
    _stopTime = static_cast<float>(DialogueTime()) + 1.0f;
    co_await engine::NextFrame();
    TryLoadAndPlay(_clipName);
}

void SequencerCommandSoundWait::TryLoadAndPlay(const std::string& name) {
    if (name.empty()) {
        if (logWarnings()) engine::Log::Warning("Dialogue System: Sequencer: SoundWait(): the audio clip name is blank.", this);
        _stopTime = 0.0f;
        // There is no further clip to try, so a blank name ends the command at once.
        Stop();
        return;
    }
    _isLoading = true;
    const bool requested = SoundClipRequest::Send(this, name, &SequencerCommandSoundWait::OnLoaded);
    if (!requested) {
        // No callback will follow; the past deadline and the lowered flag let the next Update()
        // stop the command.
        _stopTime = 0.0f;
        _isLoading = false;
    }
}

void SequencerCommandSoundWait::OnLoaded(const engine::Asset* asset, const std::string& name) {
    _isLoading = false;
    const auto* clip = dynamic_cast<const engine::AudioClip*>(asset);
    // A null asset or one of another type is given back here, since HandBack() knows only
    // _currentClip.
    if (!clip) {
        world().Get<engine::AssetLoader>().Release(asset);
        if (logWarnings() && reportMissingAudioFiles())
            engine::Log::Warning("Dialogue System: Sequencer: SoundWait(): the audio clip '" + name + "' was not found.", this);
        _stopTime = 0.0f;
        Stop();
        return;
    }
    // Stored before the mute check: a muted command needs the clip for its length below, and
    // HandBack() releases it in both cases.
    _currentClip = clip;
    if (!IsAudioMuted()) {
        auto& sounds = world().Get<engine::SoundManager>();
        sounds.Stop(_soundId);
        sounds.Play(_currentClip, _opts);
        if (logInfo())
            engine::Log::Info("Dialogue System: Sequencer: SoundWait() plays '" + clip->name() + "' under sound ID " +
                          std::to_string(_soundId) + ".",
                      this);
    } else if (logInfo()) {
        engine::Log::Info("Dialogue System: Sequencer: SoundWait() waits for '" + clip->name() +
                      "' without playing it, since audio is muted.",
                  this);
    }
    // Counted from the end of loading, not from the command's start: a clip of 4 seconds at pitch
    // 2 and time scale 1, loaded at 20, ends at 22.
    _stopTime = static_cast<float>(DialogueTime()) + GetLengthWithPitch(_currentClip, _opts.pitch);
}

float SequencerCommandSoundWait::GetLengthWithPitch(const engine::AudioClip* clip, float pitch) const {
    return SoundClipLength::WithPitch(clip, pitch, world().clock().timeScale());
}

void SequencerCommandSoundWait::HandBack() {
    if (!_currentClip) return;
    world().Get<engine::AssetLoader>().Release(_currentClip);
    _currentClip = nullptr;
}

void SequencerCommandSoundWait::Update() {
    if (DialogueTime() < _stopTime) return;
    HandBack();
    // Past the provisional second but still loading, the command stays alive until OnLoaded() sets
    // the real deadline.
    if (!_isLoading) Stop();
}

void SequencerCommandSoundWait::OnDialoguePause() { world().Get<engine::SoundManager>().Pause(_soundId); }

void SequencerCommandSoundWait::OnDialogueUnpause() { world().Get<engine::SoundManager>().Resume(_soundId); }

void SequencerCommandSoundWait::OnDestroy() {
    // Does nothing if Update() has already released the clip; otherwise the command was ended
    // early and still holds it.
    HandBack();
    world().Get<engine::SoundManager>().Free(_soundId);
}

namespace {
const engine::TypeRegistration<SequencerCommandSoundWait> kSoundWait("SequencerCommandSoundWait", [](auto&) {});
}  // namespace

}  // namespace Script::Dialogues::SequencerCommands
