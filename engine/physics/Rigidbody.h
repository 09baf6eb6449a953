#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/PhysicsMember.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CollisionDetectionMode.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyInterpolation.h"

class btRigidBody;
class btCollisionShape;

namespace engine {

class Collider;
class PhysicsWorld;
struct BulletWorld;

// Puts its object under the physics simulation. Its shape is made of the colliders on its object
// and its children (down to the next rigid body). A dynamic body falls and collides and writes
// its pose back to the transform after each physics step; a kinematic one follows its transform
// (or MovePosition / MoveRotation) and pushes dynamic bodies aside. The centre of mass is the
// object's origin.
//
// The settings are plain fields; a change takes effect at the next physics step or the next
// call on the body, whichever comes first.
class Rigidbody : public PhysicsMember<Rigidbody> {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass = 1.0f;           // kilograms, more than 0
    // Damping rates (1/s): without other forces the speed falls as e^(-drag t). Bullet holds
    // them as its own damping fraction per second, 1 - e^(-drag).
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;

    // Metres per second, world space.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    // Radians per second about the world axes.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);

    // The pose the physics simulation holds (not blended by interpolation).
    Vector3 position() const;
    Quaternion rotation() const;

    // Kinematic moves, carried out by the next physics step (a dynamic body is placed there).
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    // Given to Bullet at the next step: a force (or an acceleration) over that step, an impulse
    // (or a velocity change) at its start.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

    // The physics world's side (engine/physics).
    bool added() const { return added_; }
    bool inBullet() const { return inWorld_; }
    btRigidBody* bulletBody() const { return body_.get(); }
    // The world scale of the object when the body was last placed.
    const Vector3& worldScale() const { return scale_; }
    bool shapeDirty() const { return compoundDirty_; }
    void MarkShapeDirty() { compoundDirty_ = true; }
    // Takes part from where its transform stands; leaves Bullet.
    void JoinWorld();
    void LeaveWorld(BulletWorld& bullet);
    // Makes its shape anew from these colliders (its parts, each with a shape).
    void RebuildShape(const std::vector<Collider*>& parts, PhysicsWorld& world);
    // Puts the field values (refusing bad ones) into Bullet.
    void ApplySettings(BulletWorld& bullet);
    void AddToBullet(BulletWorld& bullet);
    void RemoveFromBullet(BulletWorld& bullet);
    // A moved transform or a kinematic move into Bullet, before a step.
    void Place();
    // Pending forces and impulses into Bullet, before a step.
    void ApplyForces();
    // The pose after a step back to the transform; `alpha` blends an interpolated body.
    void WriteBack(float alpha);
    // Between steps: an interpolated body's transform blended by `alpha`.
    void WriteInterpolated(float alpha);

protected:
    void OnJoinedWorld(PhysicsWorld& world) override;

private:
    void Prepare();

    bool added_ = false;
    bool inWorld_ = false;

    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCollisionShape> compound_;
    bool compoundDirty_ = true;
    bool hasShape_ = false;
    Vector3 localInertia_ = Vector3::one();

    // What Bullet currently holds, to spot field changes.
    float appliedMass_ = 1.0f;
    float appliedDrag_ = 0.0f;
    float appliedAngularDrag_ = 0.05f;
    bool appliedKinematic_ = false;
    bool appliedGravity_ = true;
    CollisionDetectionMode appliedDetection_ = CollisionDetectionMode::Discrete;
    bool settingsApplied_ = false;

    std::optional<Vector3> movePosition_;
    std::optional<Quaternion> moveRotation_;
    bool movedThisStep_ = false;
    Vector3 pendingImpulse_;  // newton-seconds, at the next step's start
    Vector3 pendingForce_;    // newtons, over the next step
    Vector3 scale_ = Vector3::one();
    unsigned long long version_ = 0;
    bool versionKnown_ = false;
    Vector3 previousPosition_;
    Quaternion previousRotation_;
    Vector3 currentPosition_;
    Quaternion currentRotation_;
};

}  // namespace engine
