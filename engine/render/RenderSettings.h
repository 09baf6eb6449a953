#pragma once

#include "engine/math/Vector3.h"
#include "engine/render/RenderMember.h"

namespace engine {

// A scene's lighting settings: the ambient colour that lights every surface from all sides.
class RenderSettings : public RenderMember<RenderSettings> {
public:
    Vector3 ambientLight = Vector3(0.35f, 0.37f, 0.42f);
};

}  // namespace engine
