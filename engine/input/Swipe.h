#pragma once

#include "engine/input/SwipeDirection.h"
#include "engine/math/Vector2.h"

namespace engine {

// One swipe a swipe area saw: from the press to the release of one pointer, in screen pixels.
struct Swipe {
    SwipeDirection direction = SwipeDirection::Right;
    float angle = 0.0f;     // degrees, counter-clockwise from the screen's right, in [0, 360)
    float length = 0.0f;    // pixels from origin to destination
    Vector2 origin;
    Vector2 destination;
    float duration = 0.0f;  // seconds of real time from press to release
};

}  // namespace engine
