#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// One finger as the touch-gesture service reports it.
struct Finger {
    int index = 0;
    Vector2 screenPosition;
    // Screen movement since the previous update, times the service's density scaling factor.
    Vector2 scaledDelta;
    bool up = false;  // lifted this frame
};

}  // namespace engine
