#pragma once

#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}

namespace app {

// Puts the player where a person would stand to use something: on the ground `distance` metres
// (across the floor) from the object's centre, on the side where the player stood, turned to
// it, the camera aimed at its centre. Answers the distance across the floor it ends at.
class Approach {
public:
    static float Stand(engine::GameObject* player, engine::GameObject* target, float distance);
    // The same, to a point (a collider's middle, the middle of a volume).
    static float Stand(engine::GameObject* player, const engine::Vector3& centre, float distance);
};

}  // namespace app
