/*
 * Limits stick values to length 1: (3, 4) becomes (0.6, 0.8).
 */
#include "engine/input/Gamepad.h"

namespace engine {

void Gamepad::SetStick(int index, const Vector2& value) {
    Vector2 v = value.sqrMagnitude() > 1.0f ? value.normalized() : value;
    (index == 0 ? left_ : right_) = v;
}

}  // namespace engine
