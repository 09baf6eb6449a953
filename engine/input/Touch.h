#pragma once

#include "engine/input/TouchPhase.h"
#include "engine/math/Vector2.h"

namespace engine {

// One finger on the screen this frame, in screen pixels (origin bottom-left).
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    Vector2 delta;  // movement since the previous frame
};

}  // namespace engine
