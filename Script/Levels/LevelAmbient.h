#pragma once

#include <string>

#include "engine/audio/PlayOptions.h"
#include "engine/core/object/Component.h"

namespace engine {
class AudioClip;
}

namespace Script::Levels {

// Starts the level's looping ambience on the sound manager's music track when the level starts
// (always in a built game; in the editor only with `_playOnStart`). The sound manager frees it
// at the next scene load.
class LevelAmbient : public engine::Component {
public:
    std::string _ambience;  // the ambience clip's name (content/audio/clips.json); empty: none
    bool _playOnStart = true;
    float _volume = 1.0f;

    void Start() override;
    void OnDestroy() override;

    engine::PlayOptions playuoption;

private:
    const engine::AudioClip* clip_ = nullptr;  // held while the scene lives
};

}  // namespace Script::Levels
