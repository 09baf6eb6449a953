#include "engine/physics/SpringJoint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/object/GameObject.h"
#include "engine/core/platform/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace bullet;

namespace {
const TypeRegistration<SpringJoint> kSpringJoint("SpringJoint", [](auto& t) {
    t.Field("connectedBody", &SpringJoint::connectedBody);
    t.Field("anchor", &SpringJoint::anchor);
    t.Field("autoConfigureConnectedAnchor", &SpringJoint::autoConfigureConnectedAnchor);
    t.Field("connectedAnchor", &SpringJoint::connectedAnchor);
    t.Field("spring", &SpringJoint::spring);
    t.Field("damper", &SpringJoint::damper);
    t.Field("minDistance", &SpringJoint::minDistance);
    t.Field("maxDistance", &SpringJoint::maxDistance);
    t.Field("tolerance", &SpringJoint::tolerance);
    t.Field("enableCollision", &SpringJoint::enableCollision);
});
}  // namespace

SpringJoint::SpringJoint() = default;
SpringJoint::~SpringJoint() = default;

void SpringJoint::LeaveWorld(PhysicsWorld& world) {
    added_ = false;
    KeepApart(nullptr, nullptr, world);
}

void SpringJoint::ForgetBody(const btCollisionObject* body, PhysicsWorld& world) {
    if (ignoredA_ == body || ignoredB_ == body) KeepApart(nullptr, nullptr, world);
}

void SpringJoint::KeepApart(const btCollisionObject* a, const btCollisionObject* b, PhysicsWorld& world) {
    if (ignoredA_ == a && ignoredB_ == b) return;
    if (ignoredA_) {
        world.filter().LetMeet(ignoredA_, ignoredB_);
        world.bullet().CleanPairs(ignoredA_);
    }
    ignoredA_ = a;
    ignoredB_ = b;
    if (a && b) {
        world.filter().KeepApart(a, b);
        world.bullet().CleanPairs(a);
    }
}

Rigidbody* SpringJoint::OwnBody() const {
    Rigidbody* own = nullptr;
    for (Rigidbody* candidate : gameObject()->GetComponents<Rigidbody>())
        if (candidate->added() && candidate->inBullet()) own = candidate;
    return own;
}

bool SpringJoint::RefuseBadSettings() {
    float* fields[5] = {&spring, &damper, &minDistance, &maxDistance, &tolerance};
    bool bad = false;
    for (int i = 0; i < 5; ++i) {
        float& f = *fields[i];
        if (!Finite(f) || (i < 2 && f < 0.0f)) {
            bad = true;
            f = good_[i];
        }
        good_[i] = f;
    }
    if (!Finite(anchor)) {
        bad = true;
        anchor = goodAnchor_;
    }
    if (!Finite(connectedAnchor)) {
        bad = true;
        connectedAnchor = goodConnectedAnchor_;
    }
    goodAnchor_ = anchor;
    goodConnectedAnchor_ = connectedAnchor;
    return bad;
}

void SpringJoint::Apply(float dt, PhysicsWorld& world) {
    Rigidbody* a = OwnBody();
    if (!a) {
        if (!warnedNoBody_) Log::Warning("A spring joint needs a rigid body on its own object; it pulls nothing.", this);
        warnedNoBody_ = true;
        return;
    }
    warnedNoBody_ = false;
    Rigidbody* b = connectedBody.get();
    if (b && !(b->added() && b->inBullet())) b = nullptr;

    if (RefuseBadSettings())
        Log::Error("Refused a spring joint setting that is not a finite number (or a negative strength).", this);

    btRigidBody* ba = a->bulletBody();
    btRigidBody* bb = b ? b->bulletBody() : nullptr;
    btVector3 pa = ba->getWorldTransform() * ToBt(Vector3::Scale(a->worldScale(), anchor));
    if (autoConfigureConnectedAnchor && (!configured_ || configuredFor_ != b || configuredAnchor_ != anchor)) {
        Vector3 world = FromBt(pa);
        connectedAnchor = bb ? SafeDivide(FromBt(bb->getWorldTransform().invXform(pa)), b->worldScale()) : world;
        goodConnectedAnchor_ = connectedAnchor;
    }
    configured_ = true;
    configuredFor_ = b;
    configuredAnchor_ = anchor;

    if (!enableCollision && bb)
        KeepApart(ba, bb, world);
    else
        KeepApart(nullptr, nullptr, world);

    btVector3 pb = bb ? bb->getWorldTransform() * ToBt(Vector3::Scale(b->worldScale(), connectedAnchor))
                      : ToBt(connectedAnchor);
    btVector3 d = pb - pa;
    float distance = d.length();
    if (distance < 1e-6f) return;
    btVector3 n = d / distance;
    float stretch;
    if (distance > maxDistance + tolerance)
        stretch = distance - maxDistance;
    else if (distance < minDistance - tolerance)
        stretch = distance - minDistance;
    else
        return;

    btVector3 ra = pa - ba->getCenterOfMassPosition();
    btVector3 va = ba->getVelocityInLocalPoint(ra);
    btVector3 rb(0, 0, 0), vb(0, 0, 0);
    if (bb) {
        rb = pb - bb->getCenterOfMassPosition();
        vb = bb->getVelocityInLocalPoint(rb);
    }
    float w = ba->computeImpulseDenominator(pa, n) + (bb ? bb->computeImpulseDenominator(pb, n) : 0.0f);
    if (!(w > 0.0f)) return;
    // Implicit spring and damper along n (stable for any strength and step):
    //   rate' = (rate - dt w k x) / (1 + dt w (k dt + c)),  impulse = (rate - rate') / w
    float rate = (vb - va).dot(n);
    float k = spring, c = damper;
    float newRate = (rate - dt * w * k * stretch) / (1.0f + dt * w * (k * dt + c));
    float impulse = (rate - newRate) / w;
    if (!Finite(impulse)) return;
    ba->applyImpulse(n * impulse, ra);
    if (bb && !b->isKinematic) bb->applyImpulse(-n * impulse, rb);
}

}  // namespace engine
