#pragma once

namespace engine {

// Which axis a look-at tween may turn about: any, or only x, y or z (the others keep their
// angles).
enum class AxisConstraint {
    None = 0,
    X = 1,
    Y = 2,
    Z = 3,
};

}  // namespace engine
