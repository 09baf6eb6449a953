#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// A pointer (finger or mouse) event on an interface element, in screen pixels: where the
// pointer is, how far it moved since its last event, and where it went down.
struct PointerEventData {
    Vector2 position;
    Vector2 delta;
    int pointerId = 0;
    Vector2 pressPosition;
};

}  // namespace engine
