#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
struct BulletWorld;

// Ray casts and overlap tests against a physics world as Bullet holds it now (the world brings
// Bullet up to date first).
class PhysicsQueries {
public:
    explicit PhysicsQueries(BulletWorld& bullet) : bullet_(bullet) {}

    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask, bool hitTriggers,
                 RaycastHit& hit) const;
    std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int layerMask, bool hitTriggers) const;

    // A collider in the world, on a layer of the mask, and not a trigger unless triggers count.
    static bool Matches(const Collider* c, int layerMask, bool hitTriggers);

private:
    BulletWorld& bullet_;
};

}  // namespace engine
