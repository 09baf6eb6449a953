/*
 * Converts a clip's own length into the waiting time that the sound commands add to the dialogue
 * time.
 */
#include "Script/Dialogues/SequencerCommands/SoundClipLength.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace Script::Dialogues::SequencerCommands {

// A clip of 6 seconds at pitch 1.5 and time scale 0.5 gives 6 / 1.5 / 0.5 = 8.
float SoundClipLength::WithPitch(const engine::AudioClip* clip, float pitch, float timeScale) {
    if (!clip) return 0.0f;
    const float p = pitch > 0.0f ? pitch : 1.0f;
    float length = clip->length();
    if (!(std::fabs(1.0f - p) < 0.000001f * std::max(p, 1.0f))) length /= p;
    if (timeScale > 0.0f) length /= timeScale;
    return length;
}

}  // namespace Script::Dialogues::SequencerCommands
