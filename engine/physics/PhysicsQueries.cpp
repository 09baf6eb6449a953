/*
 * Answers ray casts and sphere overlaps from the state Bullet holds at the moment of the call;
 * nothing here syncs first. A ray cast walks the broadphase for objects whose bounds the ray
 * crosses, splits compound bodies into their parts, and offers the parts one at a time to the
 * layer and trigger filter and then to a shape test. The best hit so far stays in the callback
 * object and shortens the reach of the next test. An overlap hands a temporary sphere to Bullet's
 * contact test and filters with the same Matches.
 */
#include "engine/physics/PhysicsQueries.h"

#include <algorithm>
#include <functional>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/object/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactCollector.h"
#include "engine/physics/RayPrimitive.h"

namespace engine {

using namespace bullet;

namespace {

// Longest ray Bullet is asked for: float hit fractions keep well under a millimetre of it.
constexpr float kMaxRayLength = 10000.0f;

// Nearest hit of a ray on one mesh collider, through Bullet.
struct NearestOnMesh : btCollisionWorld::RayResultCallback {
    btVector3 normal{0, 0, 0};
    bool found = false;

    // Bullet may report several triangles of one mesh. m_closestHitFraction starts at the best hit
    // already known, so a triangle no nearer than that leaves found false and the earlier collider
    // stands.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        found = true;
        m_collisionObject = r.m_collisionObject;
        m_closestHitFraction = r.m_hitFraction;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

// Bullet's tree finds the candidates; boxes, spheres and capsules are met exactly here, and
// meshes through Bullet. Colliders are offered one by one (a body's parts may differ in layer).
struct RayCandidates : btBroadphaseRayCallback {
    btVector3 from, dir;
    float length = 0.0f;
    int mask = 0;
    bool triggers = false;
    Collider* best = nullptr;
    float bestT = 0.0f;
    btVector3 bestNormal{0, 0, 0};

    // bestT goes in as the reach of the test and comes out as the new distance, so a farther shape
    // cannot replace a nearer one. A primitive at exactly the same distance does replace it, a
    // mesh does not.
    void Offer(Collider* c, const btCollisionShape* shape, const btTransform& pose, btCollisionObject* object) {
        if (!PhysicsQueries::Matches(c, mask, triggers)) return;
        float t;
        btVector3 n;
        bool handled;
        if (RayPrimitive::Hit(shape, pose, from, dir, bestT, handled, t, n)) {
            best = c, bestT = t, bestNormal = n;
        } else if (!handled) {
            NearestOnMesh mesh;
            // Triangles facing away from the ray are skipped, so a ray that starts inside a closed
            // mesh does not meet its far wall from behind.
            mesh.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest |
                            btTriangleRaycastCallback::kF_FilterBackfaces;
            // Bullet counts in fractions of the full ray, this struct in distances. With length 10
            // and bestT 4 the limit is 0.4, and a mesh hit at fraction 0.25 makes bestT 2.5.
            mesh.m_closestHitFraction = bestT / length;
            btTransform rayFrom(btQuaternion::getIdentity(), from), rayTo(btQuaternion::getIdentity(), from + dir * length);
            btCollisionWorld::rayTestSingle(rayFrom, rayTo, object, shape, pose, mesh);
            if (mesh.found) best = c, bestT = mesh.m_closestHitFraction * length, bestNormal = mesh.normal;
        }
    }

    // The user index tells what the user pointer holds: a Collider for a standalone object, a
    // Rigidbody for a body. A body without parts has an empty shape instead of a compound and is
    // passed over.
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() == BulletWorld::kColliderTag) {
            auto* c = static_cast<Collider*>(object->getUserPointer());
            Offer(c, object->getCollisionShape(), object->getWorldTransform(), object);
        } else if (object->getUserIndex() == BulletWorld::kBodyTag && object->getCollisionShape()->isCompound()) {
            auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
            for (int i = 0; i < compound->getNumChildShapes(); ++i) {
                const btCollisionShape* child = compound->getChildShape(i);
                Offer(static_cast<Collider*>(child->getUserPointer()), child,
                      object->getWorldTransform() * compound->getChildTransform(i), object);
            }
        }
        return true;
    }
};

}  // namespace

// The range check comes before the shift because shifting by a negative count or by 32 is
// undefined. The cast makes a mask of -1 shift as plain bits. With the mask ~(1 << 2), layer 2
// gives 0 and layer 3 gives 1.
bool PhysicsQueries::Matches(const Collider* c, int layerMask, bool hitTriggers) {
    if (!c || !c->added() || !c->gameObject()) return false;
    if (c->isTrigger() && !hitTriggers) return false;
    int layer = c->gameObject()->layer();
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(layerMask) >> layer) & 1u);
}

bool PhysicsQueries::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                             bool hitTriggers, RaycastHit& hit) const {
    Vector3 dir = direction.normalized();
    // Written as a negated comparison so that a NaN distance is refused along with zero and
    // negative ones.
    if (dir == Vector3::zero() || !(maxDistance > 0.0f)) return false;
    float length = std::min(maxDistance, kMaxRayLength);

    RayCandidates cb;
    cb.from = ToBt(origin);
    cb.dir = ToBt(dir);
    cb.length = length;
    cb.mask = layerMask;
    cb.triggers = hitTriggers;
    cb.bestT = length;
    for (int i = 0; i < 3; ++i) {
        // A zero component gets a huge inverse instead of a division by zero. Direction (0, -1, 0)
        // gives inverses (large, -1, large) and signs (0, 1, 0).
        cb.m_rayDirectionInverse[i] = cb.dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / cb.dir[i];
        cb.m_signs[i] = cb.m_rayDirectionInverse[i] < 0.0f;
    }
    // Bullet walks the whole segment it is given, so a long ray goes out in growing pieces and
    // stops after the first piece that holds a hit.
    for (float start = 0.0f, end = std::min(length, 4.0f);; start = end, end = std::min(length, end * 4.0f)) {
        // The direction has unit length, so the reach of a piece is simply its length. While
        // nothing is met, a ray of length 100 goes out as 0 to 4, 4 to 16, 16 to 64 and 64 to 100.
        cb.m_lambda_max = end - start;
        bullet_.broadphase.rayTest(cb.from + cb.dir * start, cb.from + cb.dir * end, cb);
        if (cb.best || end >= length) break;
    }
    if (!cb.best) return false;
    hit.collider = cb.best;
    hit.distance = cb.bestT;
    hit.point = origin + dir * cb.bestT;
    hit.normal = FromBt(cb.bestNormal).normalized();
    return true;
}

std::vector<Collider*> PhysicsQueries::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                                     bool hitTriggers) const {
    btSphereShape sphere(radius);
    // The probe lives on the stack and is not added to the world, so other queries and steps do
    // not see it.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(Pose(position, Quaternion::identity()));
    ContactCollector cb;
    cb.probe = &probe;
    // The filter has two levels. This one judges whole Bullet objects and lets a compound body
    // through unjudged, because its parts may differ in layer; accept then judges a single
    // collider.
    cb.wants = [layerMask, hitTriggers](const btCollisionObject* o) {
        if (o->getUserIndex() == BulletWorld::kBodyTag) return o->getCollisionShape()->isCompound();
        return o->getUserIndex() == BulletWorld::kColliderTag &&
               Matches(static_cast<const Collider*>(o->getUserPointer()), layerMask, hitTriggers);
    };
    cb.accept = [layerMask, hitTriggers](const Collider* c) { return Matches(c, layerMask, hitTriggers); };
    bullet_.world.contactTest(&probe, cb);
    return cb.found;
}

}  // namespace engine
