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

// A shape on a game object that other colliders and queries meet. Without a rigid body on its
// object or a parent it is static; with one it moves with that body. A trigger collider stops
// nothing and reports what enters it (Component::OnTriggerEnter). The component's enabled flag
// switches it on and off. Its size follows the object's world scale.
class Collider : public PhysicsMember<Collider> {
public:
    Collider();
    ~Collider() override;

    Vector3 center;        // in the object's local space
    bool isTrigger = false;

    // The rigid body on this object or its nearest parent that carries one; null when none.
    virtual Rigidbody* attachedRigidbody() const;

protected:
    void OnLeavingWorld(PhysicsWorld& world) override;

    // The shape's own numbers (sizes), appended to `key`; a change rebuilds the shape.
    virtual void AppendShapeKey(std::vector<float>& key) const = 0;
    // True when the shape's numbers still equal `key` (of `count` numbers).
    virtual bool ShapeKeyMatches(const float* key, std::size_t count) const = 0;
    // Puts the fields back from a key made by AppendShapeKey (a refused non-finite value).
    virtual void RestoreShapeKey(const float* key) = 0;
    // The Bullet shape for the given world scale of the object.
    virtual std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) = 0;

private:
    friend class PhysicsWorld;

    bool added_ = false;

    // Bullet side, owned by the world's bookkeeping.
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // when it stands alone (static, or a trigger)
    Rigidbody* body_ = nullptr;                  // when it is a part of a rigid body's shape
    Rigidbody* attached_ = nullptr;              // attachedRigidbody() at the last sync
    std::vector<float> key_;
    Vector3 builtScale_;
    Vector3 localPosition_;                      // relative to body_
    Quaternion localRotation_;
    unsigned long long version_ = 0;
    bool synced_ = false;
};

}  // namespace engine
