#pragma once

#include <string>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// One game event as the game-event bus delivers it. An event is identified by its name;
// the other fields are free parameters that the raiser fills and the listener may read.
struct GameEvent {
    std::string name;
    int intValue = 0;
    Vector2 vector2{};
    Vector3 vector3{};
    bool boolValue = false;
    std::string text;
};

}  // namespace engine
