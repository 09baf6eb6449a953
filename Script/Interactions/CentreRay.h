#pragma once

#include "engine/core/object/Camera.h"
#include "engine/core/object/Transform.h"
#include "engine/math/Ray.h"

namespace Script::Interactions {

// The ray through the centre of a camera's view (viewport point 0.5, 0.5), starting at the
// camera itself rather than its near plane, so that every reach (grab, shot, placing) is
// measured from the eye, as the focus ray's is.
class CentreRay {
public:
    static engine::Ray Of(const engine::Camera& cam) {
        engine::Ray view = cam.ViewportPointToRay(engine::Vector2(0.5f, 0.5f));
        return engine::Ray(cam.transform()->position(), view.direction);
    }
};

}  // namespace Script::Interactions
