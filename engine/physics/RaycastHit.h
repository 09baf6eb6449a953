#pragma once

#include "engine/core/object/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// What a ray cast met: the collider, the world point and surface normal, and the distance from
// the ray's origin.
struct RaycastHit {
    Ref<Collider> collider;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;

    // The rigid body the collider is attached to; null when none.
    Rigidbody* rigidbody() const;
    // The rigid body's transform when there is one, else the collider's.
    Transform* transform() const;
};

}  // namespace engine
