#pragma once

#include "engine/math/Vector2.h"

namespace Script::Input {

// A move source: x to the right, y forward, in the camera's ground plane; its length is the
// strength handed to the character.
class IMoveInput {
public:
    virtual ~IMoveInput() = default;
    virtual engine::Vector2 Read() = 0;
};

}  // namespace Script::Input
