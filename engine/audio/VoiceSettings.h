#pragma once

#include "engine/core/object/Ref.h"
#include "engine/core/object/Transform.h"
#include "engine/math/Vector3.h"

namespace engine {

// How a voice plays its clip. A 3D voice sounds from `position`, or from `follow`'s position
// each frame while that object exists; a 2D voice plays straight to both ears.
struct VoiceSettings {
    bool spatial = true;
    Vector3 position;
    Ref<Transform> follow;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
};

}  // namespace engine
