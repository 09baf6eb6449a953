#pragma once

namespace engine {
class AudioClip;
}

namespace Script::Dialogues::SequencerCommands {

// How long the sound commands wait for a clip: its length divided by the pitch (a pitch of 0 or
// less counts as 1; one within a millionth of 1 changes nothing) and, when the time scale is
// above 0, by the time scale too. 0 without a clip.
class SoundClipLength {
public:
    static float WithPitch(const engine::AudioClip* clip, float pitch, float timeScale);
};

}  // namespace Script::Dialogues::SequencerCommands
