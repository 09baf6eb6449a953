#pragma once

#include "engine/audio/SoundTrack.h"
#include "engine/core/object/Ref.h"
#include "engine/core/object/Transform.h"
#include "engine/math/Vector3.h"

namespace engine {

// How the sound manager plays one clip. The defaults: the Sfx track, volume 1, pitch 1, no
// loop, fully two-dimensional (spatial blend 0), at the world origin, sound ID 0, and freed at
// the next scene load (not persistent).
struct PlayOptions {
    SoundTrack track = SoundTrack::Sfx;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    // 0: straight to both ears; above 0: positioned at `position` (or at `follow` while it exists).
    float spatialBlend = 0.0f;
    Vector3 position;
    Ref<Transform> follow;
    bool persistent = false;  // survives scene loads
    int soundId = 0;          // 0: none; controls by ID reach the first sound that carries it
};

}  // namespace engine
