#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include "engine/physics/BulletWorld.h"

namespace engine {

class Collider;

// Every collider whose shape touches or overlaps the probe object's (a trigger, or the sphere
// of an overlap test). `wants` picks the Bullet objects worth a contact test, `accept` the
// colliders found on them. For engine/physics sources only.
struct ContactCollector : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    std::function<bool(const btCollisionObject*)> wants;
    std::function<bool(const Collider*)> accept;
    std::vector<Collider*> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != probe && wants(object);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > 0.0f) return 0;
        bool firstIsProbe = w0->getCollisionObject() == probe;
        Collider* c = firstIsProbe ? Resolve(w1, index1) : Resolve(w0, index0);
        if (c && std::find(found.begin(), found.end(), c) == found.end() && accept(c)) found.push_back(c);
        return 0;
    }

    static Collider* Resolve(const btCollisionObjectWrapper* w, int index) {
        if (auto* c = static_cast<Collider*>(w->getCollisionShape()->getUserPointer())) return c;
        return BulletWorld::ColliderOf(w->getCollisionObject(), index);
    }
};

}  // namespace engine
