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

// SoundWait(clip): plays the clip on the Sfx track under the clip name's text hash and lasts
// until the clip's time has passed, also while audio is muted (then without playing it).
class SequencerCommandSoundWait : public engine::SequencerCommand {
public:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    virtual engine::Routine Begin();
    virtual void TryLoadAndPlay(const std::string& clipName);
    void OnDialoguePause() override;
    void OnDialogueUnpause() override;

    float _stopTime = 0.0f;
    std::string _clipName;
    const engine::AudioClip* _currentClip = nullptr;
    bool _isLoading = false;
    int _soundId = 0;
    engine::PlayOptions _opts;

protected:
    float GetLengthWithPitch(const engine::AudioClip* clip, float pitch) const;
    void OnLoaded(const engine::Asset* asset, const std::string& name);
    void HandBack();
};

}  // namespace Script::Dialogues::SequencerCommands
