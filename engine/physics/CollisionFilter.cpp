/*
 * Holds the pairs of collider ids that must not collide. Lookups and changes both put the smaller
 * id first, so (7, 3) and (3, 7) reach the same entry.
 */
#include "engine/physics/CollisionFilter.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

bool CollisionFilter::IsIgnored(const Collider* a, const Collider* b) const {
    if (ignored_.empty()) return false;
    return ignored_.count(std::minmax(a->instanceId(), b->instanceId())) != 0;
}

void CollisionFilter::SetIgnored(const Collider* a, const Collider* b, bool ignore) {
    // minmax returns references, so the result is copied into an IdPair within the same
    // expression.
    IdPair key = std::minmax(a->instanceId(), b->instanceId());
    if (ignore)
        ignored_.insert(key);
    else
        ignored_.erase(key);
}

void CollisionFilter::Forget(const Collider* c) {
    for (auto it = ignored_.begin(); it != ignored_.end();) {
        if (it->first == c->instanceId() || it->second == c->instanceId())
            it = ignored_.erase(it);
        else
            ++it;
    }
}

bool CollisionFilter::ShapesIgnored(const btCollisionShape* a, const btCollisionShape* b) {
    auto* ca = static_cast<const Collider*>(a->getUserPointer());
    auto* cb = static_cast<const Collider*>(b->getUserPointer());
    // Shapes without a collider behind them are tested as usual.
    if (!ca || !cb || !ca->world()) return false;
    return ca->world()->filter().IsIgnored(ca, cb);
}

}  // namespace engine
