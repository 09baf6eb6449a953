#pragma once

#include "engine/math/Color.h"
#include "engine/render/RenderMember.h"

namespace engine {

// A directional light, shining along its object's forward axis (the sun of a scene).
class Light : public RenderMember<Light> {
public:
    Color color = Color(1.0f, 0.96f, 0.88f);
    float intensity = 1.0f;
};

}  // namespace engine
