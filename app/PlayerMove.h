#pragma once

#include <string>

#include "engine/math/Vector2.h"

namespace engine {
class Runtime;
class Transform;
}  // namespace engine

namespace app {

// The player's move source held as a person holds it: the on-screen joystick or the move action,
// whichever the player's input driver reads.
class PlayerMove {
public:
    // Holds the source at `value` (x sideways, y ahead, each -1..1); false (and why) when the
    // level has no player input or its source is neither.
    static bool Hold(engine::Runtime& world, const engine::Vector2& value, std::string* why = nullptr);
    static void Release(engine::Runtime& world);
    // The body the input driver moves; null without one.
    static engine::Transform* Body(engine::Runtime& world);
};

}  // namespace app
