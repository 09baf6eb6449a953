#pragma once

#include <string>

#include "engine/feedback/Feedback.h"

namespace engine {

class AudioClip;

// Plays a clip once on the effects track: footsteps, a door, a click. The clip (by name, as
// the asset loader knows it) is loaded when the effect starts, so a play never waits for the
// disk; a clip that does not load plays nothing (the loader said why). With a spatial blend
// above 0 the sound follows the effect's object (a follower's steps come from the follower).
class SoundFeedback : public Feedback {
public:
    std::string clip;
    float volume = 1.0f;
    float spatialBlend = 0.0f;

    void Start() override;
    void OnDestroy() override;
    void Play() override;

private:
    const AudioClip* Clip();

    const AudioClip* clip_ = nullptr;
};

}  // namespace engine
