/*
 * Plays a chain of clips through a small state machine made of stopTime, isLoadingAudio and
 * currentClip. Start() launches Begin(), which settles the sound ID and options and requests the
 * first clip a frame later. OnLoaded() plays the clip and sets stopTime to its end; once that has
 * passed, Update() releases the clip and requests the next, or stops the command when the
 * parameters run out.
 */
#include "Script/Dialogues/SequencerCommands/SequencerCommandPlaySound.h"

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

void SequencerCommandPlaySound::Start() { StartRoutine(Begin()); }

engine::Routine SequencerCommandPlaySound::Begin() {
    playOptions = engine::SoundManager::DefaultPlayOptions();
    const int n = GetParameterAsInt(2, 0);
    engine::Transform* subject = GetSubject(1);
    // An explicit ID of 0 counts as none given, since 0 is also the default for a missing
    // parameter.
    if (n != 0)
        _soundId = n;
    else if (subject)
        _soundId = static_cast<int>(static_cast<std::uint32_t>(subject->instanceId()));
    else
        _soundId = 0;
    audioClipName = GetParameter(0);
    if (_soundId == 0 && !audioClipName.empty()) _soundId = engine::TextHash::Of(audioClipName);
    playOptions.soundId = _soundId;
    playOptions.track = engine::SoundTrack::Sfx;
    // A provisional deadline, 11 at dialogue time 10: it keeps Update() from moving on during the
    // frame before the first request.
    stopTime = static_cast<float>(DialogueTime()) + 1.0f;
    co_await engine::NextFrame();
    world().Get<engine::SoundManager>().Stop(_soundId);
    TryAudioClip(audioClipName);
}

// A stopTime of 0 means "already over": the next Update() goes on to the following clip or ends
// the command.
void SequencerCommandPlaySound::TryAudioClip(const std::string& name) {
    if (name.empty()) {
        if (logWarnings()) engine::Log::Warning("Dialogue System: Sequencer: PlaySound(): the audio clip name is blank.", this);
        stopTime = 0.0f;
        if (nextClipIndex >= Parameters()) Stop();
        return;
    }
    // Raised before sending: if the callback ran within Send(), raising it afterwards would undo
    // the reset in OnLoaded().
    isLoadingAudio = true;
    const bool requested = SoundClipRequest::Send(this, name, &SequencerCommandPlaySound::OnLoaded);
    if (!requested) {
        // Nothing will complete: the command goes on as after a clip that is not there.
        stopTime = 0.0f;
        isLoadingAudio = false;
    }
}

void SequencerCommandPlaySound::OnLoaded(const engine::Asset* asset, const std::string& name) {
    isLoadingAudio = false;
    auto& loader = world().Get<engine::AssetLoader>();
    const auto* clip = dynamic_cast<const engine::AudioClip*>(asset);
    // Covers both a null asset and one of another type; neither is kept.
    if (!clip) {
        loader.Release(asset);
        if (logWarnings() && reportMissingAudioFiles())
            engine::Log::Warning("Dialogue System: Sequencer: PlaySound(): the audio clip '" + name + "' was not found.", this);
        stopTime = 0.0f;
        if (nextClipIndex >= Parameters()) Stop();
        return;
    }
    if (!IsAudioMuted()) {
        currentClip = clip;
        engine::Transform* subject = GetSubject(1);
        // Read when the clip starts, so each clip of the chain plays from where the subject is by
        // then, or from the origin without a subject.
        playOptions.position = subject ? subject->position() : engine::Vector3();
        auto& sounds = world().Get<engine::SoundManager>();
        sounds.Stop(_soundId);
        sounds.Play(clip, playOptions);
        if (logInfo())
            engine::Log::Info("Dialogue System: Sequencer: PlaySound() plays '" + clip->name() + "' under sound ID " +
                          std::to_string(_soundId) + ".",
                      this);
    } else {
        loader.Release(clip);  // not played, not kept
    }
    // A clip of 3 seconds at pitch 1.5 and time scale 1, loaded at time 10, ends at 12. When
    // muted, currentClip is null, the length is 0 and the deadline is now.
    stopTime = static_cast<float>(DialogueTime()) + GetClipLengthWithPitch(currentClip, playOptions.pitch);
}

float SequencerCommandPlaySound::GetClipLengthWithPitch(const engine::AudioClip* clip, float pitch) const {
    return SoundClipLength::WithPitch(clip, pitch, world().clock().timeScale());
}

// Clearing the pointer lets Update() and OnDestroy() both call this without releasing a clip
// twice.
void SequencerCommandPlaySound::HandBack() {
    if (!currentClip) return;
    world().Get<engine::AssetLoader>().Release(currentClip);
    currentClip = nullptr;
}

void SequencerCommandPlaySound::Update() {
    if (DialogueTime() < stopTime) return;
    HandBack();
    // A load may outlast the provisional second; the command then waits here for OnLoaded().
    if (isLoadingAudio) return;
    if (nextClipIndex >= Parameters()) {
        Stop();
        return;
    }
    // With five parameters, indices 3 and 4 are requested in turn, and at 5 the command stops.
    TryAudioClip(GetParameter(nextClipIndex));
    ++nextClipIndex;
}

void SequencerCommandPlaySound::OnDialoguePause() { world().Get<engine::SoundManager>().Pause(_soundId); }

void SequencerCommandPlaySound::OnDialogueUnpause() { world().Get<engine::SoundManager>().Resume(_soundId); }

void SequencerCommandPlaySound::OnDestroy() {
    // Releases a clip still held when the command ends before its deadline.
    HandBack();
    world().Get<engine::SoundManager>().Free(_soundId);
}

namespace {
const engine::TypeRegistration<SequencerCommandPlaySound> kPlaySound("SequencerCommandPlaySound", [](auto&) {});
}  // namespace

}  // namespace Script::Dialogues::SequencerCommands
