#pragma once

#include "engine/core/object/Component.h"
#include "engine/math/Vector3.h"

namespace Script::Misc {

// A level-dressing aid: Randomize gives the object a random rotation and scale within the bounds
// and puts it at the world height YOffset. The level designer calls it (a scene event, `call`).
class PlacementHelper : public engine::Component {
public:
    bool RandomizeRotation = true;
    bool RandomizeScale = true;
    bool IsScaleUniform = true;
    engine::Vector3 RandomScaleMin{1.0f, 1.0f, 1.0f};
    engine::Vector3 RandomScaleMax{2.0f, 2.0f, 2.0f};
    engine::Vector3 RandomRotationMin{0.0f, 0.0f, 0.0f};
    engine::Vector3 RandomRotationMax{360.0f, 360.0f, 360.0f};
    float YOffset = 0.0f;

    void Randomize();
};

}  // namespace Script::Misc
