#pragma once

#include "engine/physics/PhysicsMember.h"
#include "engine/core/object/Ref.h"
#include "engine/math/Vector3.h"

#include <memory>

class btRigidBody;

namespace engine {

class PhysicsWorld;
class Rigidbody;
class SpringConstraint;

// Ties the rigid body on its object to `connectedBody` (or, without one, to the world point
// `connectedAnchor`) like a damped spring: while the distance between the two anchor points is
// more than `maxDistance` (or less than `minDistance`) by more than `tolerance`, `spring` pulls
// (pushes) with a force proportional to the excess (N/m) and `damper` brakes the relative speed
// along it (N s/m). It is a constraint of Bullet's solver (SpringConstraint says how it steps);
// with `enableCollision` off Bullet keeps the two bodies from colliding.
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
    // Before a step: the constraint in Bullet for the bodies and settings of now.
    void Apply(PhysicsWorld& world);
    // A rigid body leaves Bullet: a constraint that holds it goes.
    void ForgetBody(const btRigidBody* body, PhysicsWorld& world);

private:
    // The body on this object that the joint pulls; null when none takes part.
    Rigidbody* OwnBody() const;
    // Puts back refused (non-finite, or negative strength) settings; true when any was.
    bool RefuseBadSettings();
    // Takes the constraint out of Bullet (and drops it).
    void Detach(PhysicsWorld& world);

    bool added_ = false;
    bool configured_ = false;
    const Rigidbody* configuredFor_ = nullptr;
    Vector3 configuredAnchor_;
    bool warnedNoBody_ = false;
    std::unique_ptr<SpringConstraint> constraint_;
    const btRigidBody* joinedA_ = nullptr;
    const btRigidBody* joinedB_ = nullptr;  // null: the world
    bool joinedApart_ = false;              // added with collisions between the two off
    // Last accepted values, put back when a non-finite one arrives.
    float good_[5] = {10.0f, 0.2f, 0.0f, 0.0f, 0.025f};
    Vector3 goodAnchor_;
    Vector3 goodConnectedAnchor_;
};

}  // namespace engine
