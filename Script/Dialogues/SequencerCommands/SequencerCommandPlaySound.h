#pragma once

#include <string>

#include "engine/audio/PlayOptions.h"
#include "engine/core/time/Routine.h"
#include "engine/dialogue/SequencerCommand.h"

namespace engine {
class Asset;
class AudioClip;
}

namespace Script::Dialogues::SequencerCommands {

// PlaySound(clip, subject, soundId, further clips...): plays the clip on the Sfx track under a
// sound ID (the explicit one, else the subject's instance ID, else the clip name's text hash)
// and lasts until the clip's time has passed, then plays the further clips (from parameter 3
// on) in turn. While audio is muted it plays nothing and goes on at its next per-frame step.
class SequencerCommandPlaySound : public engine::SequencerCommand {
public:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    virtual engine::Routine Begin();
    virtual void TryAudioClip(const std::string& audioClipName);
    void OnDialoguePause() override;
    void OnDialogueUnpause() override;

    // The first further clip: parameter 2 is the sound ID, so the chain begins after it.
    static constexpr int kFirstFurtherClip = 3;

    float stopTime = 0.0f;
    int nextClipIndex = kFirstFurtherClip;
    std::string audioClipName;
    const engine::AudioClip* currentClip = nullptr;
    bool isLoadingAudio = false;
    int _soundId = 0;
    engine::PlayOptions playOptions;

protected:
    float GetClipLengthWithPitch(const engine::AudioClip* clip, float pitch) const;
    void OnLoaded(const engine::Asset* asset, const std::string& name);
    void HandBack();
};

}  // namespace Script::Dialogues::SequencerCommands
