#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// A pointer (finger or mouse) event on an interface element, in screen pixels: where the
// pointer is and how far it moved since its last event.
struct PointerEventData {
    Vector2 position;
    Vector2 delta;
    int pointerId = 0;
};

}  // namespace engine
