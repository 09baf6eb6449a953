#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// A game controller's two sticks, each in the unit circle; (0, 0) when none is connected.
class Gamepad {
public:
    const Vector2& leftStick() const { return left_; }
    const Vector2& rightStick() const { return right_; }
    void SetStick(int index, const Vector2& value);

private:
    Vector2 left_;
    Vector2 right_;
};

}  // namespace engine
