#include "engine/physics/Rigidbody.h"

#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/platform/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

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

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

void Rigidbody::OnJoinedWorld(PhysicsWorld& world) { world.Prepare(this); }

Vector3 Rigidbody::velocity() const {
    if (!body_) return Vector3::zero();
    const btVector3& v = body_->getLinearVelocity();
    return {v.x(), v.y(), v.z()};
}

void Rigidbody::SetVelocity(const Vector3& v) {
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
    float m = std::isfinite(mass) && mass > 0.0f ? mass : 1.0f;
    switch (mode) {
        case ForceMode::Force: pendingAcceleration_ += force / m; break;
        case ForceMode::Acceleration: pendingAcceleration_ += force; break;
        case ForceMode::Impulse: pendingVelocity_ += force / m; break;
        case ForceMode::VelocityChange: pendingVelocity_ += force; break;
    }
}

}  // namespace engine
