#pragma once

#include "engine/math/Color.h"
#include "engine/render/RenderMember.h"

namespace engine {

// A scene's lighting settings: the ambient colour that lights every surface from all sides.
class RenderSettings : public RenderMember<RenderSettings> {
public:
    Color ambientLight = Color(0.35f, 0.37f, 0.42f);
};

}  // namespace engine
