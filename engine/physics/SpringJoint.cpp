/*
 * Keeps at most one Bullet constraint per joint in step with the joint's fields. Before a step,
 * Apply looks up the two bodies, puts back refused settings, works out the connected anchor if
 * asked to, and makes the constraint anew only when the bodies or the collision choice changed;
 * the other settings are copied in each time. The constraint refers to both Bullet bodies, so
 * ForgetBody has to run before either is destroyed.
 */
#include "engine/physics/SpringJoint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/object/GameObject.h"
#include "engine/core/platform/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringConstraint.h"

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

// Defined here because the header only declares SpringConstraint, and destroying the unique_ptr
// needs the whole type.
SpringJoint::SpringJoint() = default;
SpringJoint::~SpringJoint() = default;

void SpringJoint::LeaveWorld(PhysicsWorld& world) {
    added_ = false;
    Detach(world);
}

void SpringJoint::ForgetBody(const btRigidBody* body, PhysicsWorld& world) {
    if (constraint_ && (joinedA_ == body || joinedB_ == body)) Detach(world);
}

void SpringJoint::Detach(PhysicsWorld& world) {
    if (!constraint_) return;
    // Bullet keeps a plain pointer to the constraint, so it leaves the world before it is freed.
    world.bullet().world.removeConstraint(constraint_.get());
    constraint_.reset();
    joinedA_ = joinedB_ = nullptr;
}

Rigidbody* SpringJoint::OwnBody() const {
    // Walked in place: this runs every physics step and must not allocate.
    Rigidbody* own = nullptr;
    // With several bodies taking part, the last in component order wins.
    for (auto& component : gameObject()->components())
        if (auto* candidate = dynamic_cast<Rigidbody*>(component.get()))
            if (candidate->added() && candidate->inBullet()) own = candidate;
    return own;
}

bool SpringJoint::RefuseBadSettings() {
    float* fields[5] = {&spring, &damper, &minDistance, &maxDistance, &tolerance};
    bool bad = false;
    for (int i = 0; i < 5; ++i) {
        float& f = *fields[i];
        // Only the first two, the strengths, must not be negative; the order matches good_. A
        // spring set to -5 after 10 goes back to 10, while a minDistance of -5 stays.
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

void SpringJoint::Apply(PhysicsWorld& world) {
    Rigidbody* a = OwnBody();
    if (!a) {
        if (!warnedNoBody_) Log::Warning("A spring joint needs a rigid body on its own object; it pulls nothing.", this);
        warnedNoBody_ = true;
        Detach(world);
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
    // Done once per connected body and anchor, not at each step: a connected anchor that kept
    // following this body would leave the spring no stretch to pull on.
    if (autoConfigureConnectedAnchor && (!configured_ || configuredFor_ != b || configuredAnchor_ != anchor)) {
        Vector3 world = FromBt(pa);
        // Bullet's body transforms carry no scale, so it is divided out here and multiplied back
        // for pivotB: a point 4 away from a body of scale 2 is stored as 2.
        connectedAnchor = bb ? SafeDivide(FromBt(bb->getWorldTransform().invXform(pa)), b->worldScale()) : world;
        goodConnectedAnchor_ = connectedAnchor;
    }
    configured_ = true;
    configuredFor_ = b;
    configuredAnchor_ = anchor;

    // Bullet keeps two bodies joined by a constraint added with "disable collisions" apart; the
    // world is no body to keep apart from.
    bool apart = !enableCollision && bb;
    // The bodies are fixed when a constraint is built and the collision choice when it is added,
    // so a change in either needs a new one.
    if (constraint_ && (joinedA_ != ba || joinedB_ != bb || joinedApart_ != apart)) Detach(world);
    if (!constraint_) {
        constraint_ = std::make_unique<SpringConstraint>(*ba, bb ? *bb : btTypedConstraint::getFixedBody());
        world.bullet().world.addConstraint(constraint_.get(), apart);
        joinedA_ = ba;
        joinedB_ = bb;
        joinedApart_ = apart;
        // Contacts already made between them are dropped, so the change holds from this step.
        if (apart) world.bullet().CleanPairs(ba);
    }
    SpringConstraint& c = *constraint_;
    c.pivotA = ToBt(Vector3::Scale(a->worldScale(), anchor));
    c.pivotB = bb ? ToBt(Vector3::Scale(b->worldScale(), connectedAnchor)) : ToBt(connectedAnchor);
    c.spring = spring;
    c.damper = damper;
    c.minDistance = minDistance;
    c.maxDistance = maxDistance;
    c.tolerance = tolerance;
}

}  // namespace engine
