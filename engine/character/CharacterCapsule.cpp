/*
 * Turns queries about one upright capsule into Bullet convex sweeps, contact tests and ray tests,
 * and converts the answers back to engine vectors. The sweep, overlap and ray callbacks share one
 * filter, Passes, which ends in PassesThrough, so the three kinds of query agree on what is solid.
 * SetShape must have given the capsule its size before a query runs, which the constructor sees
 * to. Cast builds on Sweep and adds the gap kept to surfaces, while Recover handles a capsule that
 * already overlaps something.
 */
#include "engine/character/CharacterCapsule.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

namespace engine {

namespace {

btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// Bullet keeps the collision object in the proxy's m_clientObject. The needsCollision overrides
// that call this take the place of Bullet's default group and mask test, so collision filter
// groups have no effect on these queries.
bool Passes(const CharacterCapsule* owner, const btBroadphaseProxy* proxy) {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return owner->PassesThrough(o->getUserPointer(), o->hasContactResponse());
}

}  // namespace

// Members are destroyed in reverse order, so the probe goes before the shape it points to. Keep
// the shape declared first.
struct CharacterCapsule::Bullet {
    std::unique_ptr<btCapsuleShape> shape;
    btCollisionObject probe;
};

CharacterCapsule::CharacterCapsule() : bt_(std::make_unique<Bullet>()) { SetShape(radius_, height_); }
CharacterCapsule::~CharacterCapsule() = default;

// The height includes both caps while Bullet wants only the part between them: radius 0.3 and
// height 1.8 give 1.2. A height under two radii is raised to a sphere. An unchanged size returns
// early, so calling this every step allocates nothing.
void CharacterCapsule::SetShape(float radius, float height) {
    radius = std::max(radius, 0.01f);
    height = std::max(height, 2.0f * radius);
    if (bt_->shape && radius == radius_ && height == height_) return;
    radius_ = radius;
    height_ = height;
    bt_->shape = std::make_unique<btCapsuleShape>(radius, height - 2.0f * radius);
    bt_->probe.setCollisionShape(bt_->shape.get());
}

bool CharacterCapsule::PassesThrough(const void* userPointer, bool hasContactResponse) const {
    if (!hasContactResponse) return true;  // triggers
    // Must come before the search: unused slots of ignored_ are null, so a solid without a user
    // pointer would otherwise match one and be passed through.
    if (!userPointer) return false;
    return std::find(ignored_.begin(), ignored_.end(), userPointer) != ignored_.end();
}

namespace {

// Keeps the nearest hit that opposes the motion. A rejected contact returns 1 without reaching the
// base class, so it leaves the closest fraction alone and a farther surface can still be found.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    const CharacterCapsule* owner;
    btVector3 motion;

    SweepCallback(const btVector3& from, const btVector3& to) : ClosestConvexResultCallback(from, to), motion(to - from) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return !Passes(owner, proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Moving away from (or along) a surface it touches does not stop the capsule.
        if (n.dot(motion) >= 0.0f) return 1.0f;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    const CharacterCapsule* owner;
    RayCallback(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return !Passes(owner, proxy);
    }
};

// Finds the deepest overlap only. With contacts 0.03 and 0.05 deep, push becomes 0.05 along the
// second one's normal; Recover's next pass deals with what remains.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe;
    const CharacterCapsule* owner;
    btVector3 push{0, 0, 0};
    float deepest = 0.0f;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != probe && !Passes(owner, proxy);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        float d = cp.getDistance();
        if (d >= 0.0f) return 0;
        // The normal points from the second object to the first.
        btVector3 n = w0->getCollisionObject() == probe ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        if (-d > deepest) {
            deepest = -d;
            push = n * -d;
        }
        return 0;
    }
};

}  // namespace

CharacterCapsule::Hit CharacterCapsule::Sweep(btCollisionWorld& world, const Vector3& from, const Vector3& to) const {
    Hit hit;
    btVector3 a = ToBt(from), b = ToBt(to);
    // A move shorter than a micrometre has no usable direction for the callback's test, so it
    // reports no hit.
    if ((b - a).length2() < 1e-12f) return hit;
    SweepCallback cb(a, b);
    cb.owner = this;
    btTransform start(btQuaternion::getIdentity(), a), end(btQuaternion::getIdentity(), b);
    world.convexSweepTest(bt_->shape.get(), start, end, cb, 0.0f);
    if (!cb.hasHit()) return hit;
    hit.hit = true;
    hit.fraction = cb.m_closestHitFraction;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = FromBt(cb.m_hitNormalWorld.normalized());
    return hit;
}

// On a hit, hit.fraction is measured over the lengthened sweep, not over `motion`; use the
// returned distance for how far to move.
float CharacterCapsule::Cast(btCollisionWorld& world, const Vector3& from, const Vector3& motion, float skin,
                              Hit& hit) const {
    float length = motion.magnitude();
    if (length < 1e-6f) {
        hit = Hit();
        return 0.0f;
    }
    // Swept a skin further, so that it never ends touching what lies just beyond: a sweep that
    // starts in contact would not see it.
    Vector3 dir = motion / length;
    hit = Sweep(world, from, from + dir * (length + skin));
    if (!hit.hit) return length;
    // For a length of 0.05 and a skin of 0.01 the sweep covers 0.06; a hit at fraction 0.5 is 0.03
    // away, so 0.02 is returned. An obstacle already closer than the skin gives a negative number,
    // clamped to 0, so the capsule never backs off here.
    return std::clamp(hit.fraction * (length + skin) - skin, 0.0f, length);
}

// Each pass moves out along the deepest contact and tests again from the new place, since leaving
// one solid may enter another. It stops early once the overlap is under 0.1 mm. The shared probe
// is moved although the method is const.
Vector3 CharacterCapsule::Recover(btCollisionWorld& world, const Vector3& centre) const {
    Vector3 at = centre;
    for (int pass = 0; pass < 4; ++pass) {
        bt_->probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(at)));
        OverlapCallback cb;
        cb.probe = &bt_->probe;
        cb.owner = this;
        world.contactTest(&bt_->probe, cb);
        if (cb.deepest < 1e-4f) break;
        at = at + FromBt(cb.push);
    }
    return at;
}

CharacterCapsule::Hit CharacterCapsule::Ray(btCollisionWorld& world, const Vector3& from, const Vector3& direction,
                                            float length) const {
    Hit hit;
    // The direction is normalized first, so `length` is a true distance and hit.fraction is a
    // share of it.
    btVector3 a = ToBt(from), b = ToBt(from + direction.normalized() * length);
    RayCallback cb(a, b);
    cb.owner = this;
    world.rayTest(a, b, cb);
    if (!cb.hasHit()) return hit;
    hit.hit = true;
    hit.fraction = cb.m_closestHitFraction;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = FromBt(cb.m_hitNormalWorld.normalized());
    return hit;
}

}  // namespace engine
