/*
 * Ties a component's plain fields and Transform to one btRigidBody. The body is made when the
 * component joins a world but is simulated only while inWorld_ is set. Around a step the world
 * calls ApplySettings, AddToBullet and RebuildShape as needed, then Place and ApplyForces, and
 * after Bullet has run, WriteBack; WriteInterpolated blends poses in the input phase. version_
 * remembers the Transform version the body last agreed with, which separates the body's own writes
 * from moves made by others.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include "engine/core/platform/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using namespace bullet;

namespace {

// These fields are bound as plain members, with no setter to check a value. ApplySettings
// therefore checks them at a sync, and code that reads mass earlier has to guard itself.
const TypeRegistration<Rigidbody> kRigidbody("Rigidbody", [](auto& t) {
    t.Field("mass", &Rigidbody::mass);
    t.Field("drag", &Rigidbody::drag);
    t.Field("angularDrag", &Rigidbody::angularDrag);
    t.Field("useGravity", &Rigidbody::useGravity);
    t.Field("isKinematic", &Rigidbody::isKinematic);
    t.Field("interpolation", &Rigidbody::interpolation).EnumNames({"None", "Interpolate"});
    t.Field("collisionDetectionMode", &Rigidbody::collisionDetectionMode)
        .EnumNames({"Discrete", "Continuous", "ContinuousDynamic", "ContinuousSpeculative"});
});

}  // namespace

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

// Making the body on joining gives the velocity setters something to write to before the component
// is first enabled.
void Rigidbody::OnJoinedWorld(PhysicsWorld&) { Prepare(); }

Vector3 Rigidbody::velocity() const {
    if (!body_) return Vector3::zero();
    const btVector3& v = body_->getLinearVelocity();
    return {v.x(), v.y(), v.z()};
}

void Rigidbody::SetVelocity(const Vector3& v) {
    // A NaN given to Bullet would spread into the pose and from there into the Transform through
    // WriteBack.
    if (!Finite(v)) {
        Log::Error("Refused a rigid body velocity that is not a finite number.", this);
        return;
    }
    if (body_) body_->setLinearVelocity(btVector3(v.x, v.y, v.z));
}

Vector3 Rigidbody::angularVelocity() const {
    if (!body_) return Vector3::zero();
    const btVector3& w = body_->getAngularVelocity();
    return {w.x(), w.y(), w.z()};
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (!Finite(w)) {
        Log::Error("Refused a rigid body angular velocity that is not a finite number.", this);
        return;
    }
    if (body_) body_->setAngularVelocity(btVector3(w.x, w.y, w.z));
}

Vector3 Rigidbody::position() const {
    // In the world this is Bullet's pose, which for an interpolated body is the newest step and so
    // can be ahead of the blended Transform. A pending MovePosition does not show until Place has
    // run.
    if (!inWorld_) return transform() ? transform()->position() : Vector3::zero();
    const btVector3& p = body_->getWorldTransform().getOrigin();
    return {p.x(), p.y(), p.z()};
}

Quaternion Rigidbody::rotation() const {
    if (!inWorld_) return transform() ? transform()->rotation() : Quaternion::identity();
    btQuaternion q = body_->getWorldTransform().getRotation();
    return {q.x(), q.y(), q.z(), q.w()};
}

void Rigidbody::MovePosition(const Vector3& p) {
    if (!Finite(p)) {
        Log::Error("Refused a rigid body move to a position that is not a finite number.", this);
        return;
    }
    // Just remembered here; Place applies it at the next sync. Of several calls before that, the
    // last one counts.
    movePosition_ = p;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    if (!Finite(q)) {
        Log::Error("Refused a rigid body turn to a rotation that is not a finite number.", this);
        return;
    }
    moveRotation_ = q.normalized();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!Finite(force)) {
        Log::Error("Refused a force that is not a finite number.", this);
        return;
    }
    if (isKinematic) return;
    // The field may still hold a value that ApplySettings has not checked, so a bad mass counts as
    // 1 here.
    float m = std::isfinite(mass) && mass > 0.0f ? mass : 1.0f;
    // Force and impulse are the two things Bullet takes, so the mass-independent modes are
    // multiplied by mass. With mass 2, a VelocityChange of 3 stores an impulse of 6, which Bullet
    // divides by the mass again to give 3.
    switch (mode) {
        case ForceMode::Force: pendingForce_ += force; break;
        case ForceMode::Acceleration: pendingForce_ += force * m; break;
        case ForceMode::Impulse: pendingImpulse_ += force; break;
        case ForceMode::VelocityChange: pendingImpulse_ += force * m; break;
    }
}

// ------------------------------------------------------------------------------- in the world

void Rigidbody::Prepare() {
    if (body_) return;
    // Bullet needs a shape from the start, so an empty one stands in until RebuildShape. The
    // inertia passed below is likewise replaced once ApplySettings runs.
    compound_ = std::make_unique<btEmptyShape>();
    float m = Finite(mass) && mass > 0.0f ? mass : 1.0f;
    // No motion state is given: Place and WriteBack carry poses in and out instead.
    btRigidBody::btRigidBodyConstructionInfo info(m, nullptr, compound_.get(), btVector3(m, m, m));
    info.m_friction = BulletWorld::kFriction;
    info.m_restitution = 0.0f;
    info.m_linearDamping = 0.0f;
    info.m_angularDamping = 0.0f;
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(this);
    body_->setUserIndex(BulletWorld::kBodyTag);
}

void Rigidbody::JoinWorld() {
    Prepare();
    added_ = true;
    // Marks shape, settings and pose as stale, so the next Sync rebuilds, reapplies and places all
    // of them. The body enters Bullet there, not here.
    compoundDirty_ = true;
    settingsApplied_ = false;
    versionKnown_ = false;
    Transform* t = transform();
    btTransform pose = Pose(t->position(), t->rotation());
    body_->setWorldTransform(pose);
    body_->setInterpolationWorldTransform(pose);
    // Both poses start at the Transform, so the first blend does not sweep in from where the body
    // was before it was disabled.
    previousPosition_ = currentPosition_ = t->position();
    previousRotation_ = currentRotation_ = t->rotation();
    scale_ = t->lossyScale();
}

void Rigidbody::LeaveWorld(BulletWorld& bullet) {
    // body_ is kept, ready for a later JoinWorld.
    added_ = false;
    RemoveFromBullet(bullet);
}

void Rigidbody::RebuildShape(const std::vector<Collider*>& parts, PhysicsWorld& world) {
    bool wasIn = inWorld_;
    // Bullet's bounds and contact pairs for the body belong to the old shape, so it leaves the
    // world while the shape is swapped.
    RemoveFromBullet(world.bullet());

    std::unique_ptr<btCollisionShape> shape;
    btVector3 inertia(1, 1, 1);
    if (parts.empty()) {
        shape = std::make_unique<btEmptyShape>();
        hasShape_ = false;
    } else {
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
        // The compound stores plain pointers to the parts' shapes and does not own them. A
        // collider's shape must outlive its place in the compound, or the compound must be rebuilt
        // first.
        for (Collider* part : parts)
            compound->addChildShape(btTransform(ToBt(part->partRotation()), ToBt(part->partPosition())), part->shape());
        const Collider* only = parts.size() == 1 ? parts[0] : nullptr;
        // A compound takes its inertia from its bounding box. A lone centred, unturned part can
        // use its own formula instead: a unit-mass sphere of radius 1 gets 0.4 per axis rather
        // than about 0.67.
        if (only && only->partPosition() == Vector3::zero() && only->partRotation().w == 1.0f)
            only->shape()->calculateLocalInertia(1.0f, inertia);
        else
            compound->calculateLocalInertia(1.0f, inertia);
        shape = std::move(compound);
        hasShape_ = true;
    }
    // Stored for a mass of 1 and scaled in ApplySettings, so a new mass needs no new shape: 0.4 at
    // mass 5 becomes 2.
    localInertia_ = FromBt(inertia);
    // The body must point at the new shape before the old one is handed over for destruction.
    body_->setCollisionShape(shape.get());
    if (compound_) world.Bury(std::move(compound_));
    compound_ = std::move(shape);
    settingsApplied_ = false;  // mass properties and sweeps follow the new shape
    // inWorld_ is false at this point, so ApplySettings does not add the body itself. It is added
    // once, below, with the group that hasShape_ now calls for.
    ApplySettings(world.bullet());
    compoundDirty_ = false;
    if (wasIn || added_) AddToBullet(world.bullet());
}

void Rigidbody::ApplySettings(BulletWorld& bullet) {
    // Puts the last accepted value back into the public field, so the error is logged once and not
    // at each sync. Zero is allowed for the drags but not for mass.
    auto refuse = [this](float& field, float good, const char* what, bool positive) {
        bool bad = !Finite(field) || field < 0.0f || (positive && field <= 0.0f);
        if (!bad) return;
        Log::Error(std::string("Refused a rigid body ") + what + " of " + std::to_string(field) + "; kept " +
                       std::to_string(good) + ".",
                   this);
        field = good;
    };
    refuse(mass, appliedMass_, "mass", true);
    refuse(drag, appliedDrag_, "drag", false);
    refuse(angularDrag, appliedAngularDrag_, "angular drag", false);
    appliedDrag_ = drag;
    appliedAngularDrag_ = angularDrag;
    // Bullet multiplies velocity by (1 - damping) to the power dt, so this form yields a decay of
    // exp(-drag * dt). Drag 1 gives damping 0.632, and a step of 0.02 keeps about 98% of the
    // speed. It needs no re-adding, so it is set on each call.
    body_->setDamping(1.0f - std::exp(-drag), 1.0f - std::exp(-angularDrag));

    bool changed = !settingsApplied_ || isKinematic != appliedKinematic_ || mass != appliedMass_ ||
                   useGravity != appliedGravity_ || collisionDetectionMode != appliedDetection_;
    if (!changed) return;
    btRigidBody* body = body_.get();
    bool wasIn = inWorld_;
    // Bullet fixes the collision group and mask when a body is added, so a switch to or from
    // kinematic takes effect by leaving and rejoining.
    RemoveFromBullet(bullet);

    int flags = body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (isKinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body->setMassProps(0.0f, btVector3(0, 0, 0));
        // No velocity spike from where it was before.
        body->setInterpolationWorldTransform(body->getWorldTransform());
    } else {
        body->setMassProps(mass, ToBt(localInertia_ * mass));
    }
    // Zero mass makes setMassProps mark the body static. Writing back the flags gathered before
    // that call removes the mark and leaves a kinematic body kinematic.
    body->setCollisionFlags(flags);
    body->updateInertiaTensor();
    int bodyFlags = body->getFlags();
    // Without this flag addRigidBody would overwrite the body's gravity with the world's.
    body->setFlags(useGravity ? (bodyFlags & ~BT_DISABLE_WORLD_GRAVITY) : (bodyFlags | BT_DISABLE_WORLD_GRAVITY));
    body->setGravity(useGravity ? btVector3(0, BulletWorld::kGravity, 0) : btVector3(0, 0, 0));

    // The three non-discrete modes are treated alike. A bounding radius of 0.5 gives a threshold
    // of 0.25, so with steps of 0.02 sweeping starts above 12.5 units per second.
    if (collisionDetectionMode != CollisionDetectionMode::Discrete && !isKinematic && hasShape_) {
        btVector3 centre;
        btScalar radius = 0;
        compound_->getBoundingSphere(centre, radius);
        body->setCcdMotionThreshold(radius * 0.5f);
        body->setCcdSweptSphereRadius(radius * 0.5f);
    } else {
        body->setCcdMotionThreshold(0.0f);
        body->setCcdSweptSphereRadius(0.0f);
    }

    appliedMass_ = mass;
    appliedKinematic_ = isKinematic;
    appliedGravity_ = useGravity;
    appliedDetection_ = collisionDetectionMode;
    settingsApplied_ = true;
    if (wasIn) AddToBullet(bullet);
}

void Rigidbody::AddToBullet(BulletWorld& bullet) {
    if (inWorld_) return;
    // With an empty mask a body without colliders meets nothing, yet it still moves under forces
    // and joints.
    int group = BulletWorld::kEmptyGroup, mask = 0;
    if (hasShape_) {
        group = isKinematic ? BulletWorld::kKinematicGroup : BulletWorld::kDynamicGroup;
        mask = isKinematic ? BulletWorld::kDynamicGroup
                           : (BulletWorld::kDynamicGroup | BulletWorld::kStaticGroup | BulletWorld::kKinematicGroup);
    }
    bullet.world.addRigidBody(body_.get(), group, mask);
    if (!useGravity) body_->setGravity(btVector3(0, 0, 0));
    // Bodies never fall asleep: a floor taken away or a joint pulling always moves them.
    body_->forceActivationState(DISABLE_DEACTIVATION);
    inWorld_ = true;
}

void Rigidbody::RemoveFromBullet(BulletWorld& bullet) {
    if (!inWorld_) return;
    bullet.world.removeRigidBody(body_.get());
    inWorld_ = false;
}

void Rigidbody::Place() {
    if (!inWorld_) return;
    btRigidBody* body = body_.get();
    Transform* t = transform();
    // Taken before any change, so the version stored at the end is the one this pose was built
    // from.
    unsigned long long version = t->version();
    bool moved = !versionKnown_ || version != version_;
    if (!moved && !movePosition_ && !moveRotation_) return;
    // When the Transform has not moved, the start is Bullet's pose, so a MovePosition alone keeps
    // the simulated rotation and not the blended one. When it has, a pending move still overrides
    // its own half of the pose.
    btTransform pose = body->getWorldTransform();
    if (moved) {
        pose = Pose(t->position(), t->rotation());
        scale_ = t->lossyScale();
    }
    if (movePosition_) pose.setOrigin(ToBt(*movePosition_));
    if (moveRotation_) pose.setRotation(ToBt(moveRotation_->normalized()));
    // Queries can cause several syncs before one step, so the flag accumulates until WriteBack
    // uses it.
    movedThisStep_ = movedThisStep_ || movePosition_ || moveRotation_;
    movePosition_.reset();
    moveRotation_.reset();
    body->setWorldTransform(pose);
    if (!isKinematic) {
        // A dynamic body is placed there; a kinematic one travels there during the next step.
        body->setInterpolationWorldTransform(pose);
        previousPosition_ = currentPosition_ = FromBt(pose.getOrigin());
        previousRotation_ = currentRotation_ = FromBt(pose.getRotation());
    }
    version_ = version;
    versionKnown_ = true;
}

void Rigidbody::ApplyForces() {
    if (inWorld_ && !isKinematic) {
        // Bullet adds the impulse to the velocity now and the force over the step (with gravity).
        body_->applyCentralImpulse(ToBt(pendingImpulse_));
        body_->applyCentralForce(ToBt(pendingForce_));
    }
    // Cleared even when nothing was applied, so forces do not pile up on a body that turned
    // kinematic.
    pendingImpulse_ = pendingForce_ = Vector3::zero();
}

void Rigidbody::WriteBack(float alpha) {
    if (!inWorld_) return;
    const btTransform& pose = body_->getWorldTransform();
    Transform* t = transform();
    if (isKinematic) {
        previousPosition_ = currentPosition_ = FromBt(pose.getOrigin());
        previousRotation_ = currentRotation_ = FromBt(pose.getRotation());
        // Without a MovePosition or MoveRotation the Transform is already the source of a
        // kinematic pose, so writing it back would be pointless.
        if (!movedThisStep_) return;
        movedThisStep_ = false;
        t->SetPositionAndRotation(currentPosition_, currentRotation_);
    } else {
        // The last result becomes the start of the blend. Going from x 1 to x 2 with alpha 0.5
        // shows 1.5, so an interpolated Transform trails the simulation by up to one step.
        previousPosition_ = currentPosition_;
        previousRotation_ = currentRotation_;
        currentPosition_ = FromBt(pose.getOrigin());
        currentRotation_ = FromBt(pose.getRotation());
        if (interpolation == RigidbodyInterpolation::Interpolate)
            t->SetPositionAndRotation(Vector3::Lerp(previousPosition_, currentPosition_, alpha),
                                      Quaternion::Slerp(previousRotation_, currentRotation_, alpha));
        else
            t->SetPositionAndRotation(currentPosition_, currentRotation_);
    }
    // Records the version made by this write, so Place does not take it for an outside move and
    // put the body back at a blended pose.
    version_ = t->version();
    versionKnown_ = true;
}

// Reblends the same two poses with the current alpha, which keeps motion smooth in frames that run
// no fixed step.
void Rigidbody::WriteInterpolated(float alpha) {
    if (!inWorld_ || isKinematic || interpolation != RigidbodyInterpolation::Interpolate) return;
    Transform* t = transform();
    if (!versionKnown_ || t->version() != version_) return;  // moved by someone: placed at the next sync
    t->SetPositionAndRotation(Vector3::Lerp(previousPosition_, currentPosition_, alpha),
                              Quaternion::Slerp(previousRotation_, currentRotation_, alpha));
    // As in WriteBack, the body's own write must not look like a move at the next sync.
    version_ = t->version();
}

}  // namespace engine
