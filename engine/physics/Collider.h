#pragma once

#include <memory>
#include <vector>

#include "engine/physics/PhysicsMember.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct BulletWorld;

// A shape on a game object that other colliders and queries meet. Without a rigid body on its
// object or a parent it is static; with one it moves with that body. A trigger collider stops
// nothing and reports what enters it (Component::OnTriggerEnter). The component's enabled flag
// switches it on and off. Its size follows the object's world scale.
//
// Its settings sit behind setters, which tell the physics world that this collider changed: the
// next query or step brings it (and nothing else that did not move) up to date. A centre or
// size that is not a finite number is refused with a log line; the last good one stays.
class Collider : public PhysicsMember<Collider> {
public:
    Collider();
    ~Collider() override;

    // In the object's local space.
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    // The rigid body on this object or its nearest parent that carries one; null when none.
    virtual Rigidbody* attachedRigidbody() const;

    // The physics world's side (engine/physics).
    bool added() const { return added_; }
    // attachedRigidbody() as the last sync saw it.
    Rigidbody* attachedAtSync() const { return attached_; }
    // The rigid body whose shape holds this collider's; null while it stands alone.
    Rigidbody* bodyPart() const { return body_; }
    btCollisionShape* shape() const { return shape_.get(); }
    // The collision object of a collider standing alone (static, or a trigger).
    btCollisionObject* standalone() const { return object_.get(); }
    // The pose relative to bodyPart().
    const Vector3& partPosition() const { return partPosition_; }
    const Quaternion& partRotation() const { return partRotation_; }

    void JoinWorld();
    // Lets go of the body it is a part of (which must rebuild its shape); returns that body.
    Rigidbody* LeaveBody();
    void LeaveWorld(BulletWorld& bullet);
    // The body left the world: the collider stands alone until the next sync says otherwise.
    void ForgetBody(const Rigidbody* body);
    // Brings Bullet up to date with this collider: its shape, and its pose (standing alone) or
    // its place in its body's shape. Skipped while nothing changed and the transform did not move.
    void Sync(PhysicsWorld& world, bool force);

protected:
    void OnLeavingWorld(PhysicsWorld& world) override;

    // For setters of a shape's numbers: false (with a log line) when the value is refused.
    bool AcceptSize(bool finite);
    // For setters of a shape's numbers: the shape is rebuilt at the next sync.
    void ShapeChanged() { Changed(true); }
    // The Bullet shape for the given world scale of the object.
    virtual std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) = 0;

private:
    void Changed(bool shape);
    void SyncStandalone(BulletWorld& bullet);
    void RemoveStandalone(BulletWorld& bullet);

    Vector3 center_;
    bool isTrigger_ = false;

    bool added_ = false;
    bool synced_ = false;
    bool shapeDirty_ = true;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // when it stands alone
    Rigidbody* body_ = nullptr;
    Rigidbody* attached_ = nullptr;
    Vector3 builtScale_;
    Vector3 partPosition_;
    Quaternion partRotation_;
    unsigned long long version_ = 0;
};

}  // namespace engine
