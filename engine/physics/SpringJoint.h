#pragma once

#include "engine/physics/PhysicsMember.h"
#include "engine/core/object/Ref.h"
#include "engine/math/Vector3.h"

class btCollisionObject;

namespace engine {

class PhysicsWorld;
class Rigidbody;

// Ties the rigid body on its object to `connectedBody` (or, without one, to the world point
// `connectedAnchor`) like a damped spring: while the distance between the two anchor points is
// more than `maxDistance` (or less than `minDistance`) by more than `tolerance`, `spring` pulls
// (pushes) with a force proportional to the excess and `damper` brakes the relative speed along it.
class SpringJoint : public PhysicsMember<SpringJoint> {
public:
    SpringJoint();
    ~SpringJoint() override;

    Ref<Rigidbody> connectedBody;
    Vector3 anchor;             // on this body, in its object's local space
    Vector3 connectedAnchor;    // on the connected body (its local space), or a world point
    // While on, connectedAnchor is worked out so that both anchors start at the same point.
    bool autoConfigureConnectedAnchor = true;
    float spring = 10.0f;
    float damper = 0.2f;
    float minDistance = 0.0f;
    float maxDistance = 0.0f;
    float tolerance = 0.025f;
    bool enableCollision = false;   // collisions between the two bodies

    // The physics world's side (engine/physics).
    bool added() const { return added_; }
    void JoinWorld() { added_ = true; }
    void LeaveWorld(PhysicsWorld& world);
    // One step of dt: the spring and damper impulses on the two bodies.
    void Apply(float dt, PhysicsWorld& world);
    // A rigid body leaves Bullet: the pair this joint kept apart is let go when it names it.
    void ForgetBody(const btCollisionObject* body, PhysicsWorld& world);

private:
    // The body on this object that the joint pulls; null when none takes part.
    Rigidbody* OwnBody() const;
    // Puts back refused (non-finite, or negative strength) settings; true when any was.
    bool RefuseBadSettings();
    void KeepApart(const btCollisionObject* a, const btCollisionObject* b, PhysicsWorld& world);

    bool added_ = false;
    bool configured_ = false;
    const Rigidbody* configuredFor_ = nullptr;
    Vector3 configuredAnchor_;
    bool warnedNoBody_ = false;
    // The pair of bodies whose collisions this joint switches off; null when none.
    const btCollisionObject* ignoredA_ = nullptr;
    const btCollisionObject* ignoredB_ = nullptr;
    // Last accepted values, put back when a non-finite one arrives.
    float good_[5] = {10.0f, 0.2f, 0.0f, 0.0f, 0.025f};
    Vector3 goodAnchor_;
    Vector3 goodConnectedAnchor_;
};

}  // namespace engine
