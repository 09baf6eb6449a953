/*
 * Keeps each collider's Bullet side in step with its transform and settings, either as a part of a
 * rigid body's shape or as a collision object of its own. Setters only raise flags through
 * Changed; Sync later does the work in a fixed order: rebuild the shape, choose the owner, then
 * update the pose. Leaving a body or the world clears the matching pointers and flags, so the next
 * Sync decides afresh.
 */
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/platform/Log.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace bullet;

namespace {
// The fields every collider has; each collider type names this base.
const TypeRegistration<Collider> kCollider("Collider", [](auto& t) {
    t.Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger);
    t.Property("center", &Collider::center, &Collider::SetCenter);
});
}  // namespace

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::SetCenter(const Vector3& center) {
    if (center == center_ || !AcceptSize(Finite(center))) return;
    center_ = center;
    Changed(false);
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    Changed(true);  // a trigger takes other collision flags: made anew
}

bool Collider::AcceptSize(bool finite) {
    if (!finite) Log::Error("Refused a collider centre or size that is not a finite number; the last good one stays.", this);
    return finite;
}

void Collider::Changed(bool shape) {
    // Dirtiness adds up: moving the centre must not cancel a shape rebuild that is still pending.
    shapeDirty_ = shapeDirty_ || shape;
    synced_ = false;
    if (world_ && added_) world_->MarkChanged();
}

// Inactive or disabled bodies are passed over, so the search can end at a body further up.
Rigidbody* Collider::attachedRigidbody() const {
    for (const GameObject* o = gameObject(); o; o = o->parentObject())
        for (auto& comp : o->components())
            if (auto* body = dynamic_cast<Rigidbody*>(comp.get()); body && body->isActiveAndEnabled()) return body;
    return nullptr;
}

void Collider::OnLeavingWorld(PhysicsWorld& world) {
    world.ForgetCollider(this);
    object_.reset();
}

void Collider::JoinWorld() {
    added_ = true;
    synced_ = false;
    shapeDirty_ = true;
}

Rigidbody* Collider::LeaveBody() {
    Rigidbody* body = body_;
    body_ = nullptr;
    return body;
}

void Collider::LeaveWorld(BulletWorld& bullet) {
    added_ = false;
    body_ = nullptr;
    // The object holds a raw pointer to the shape, so it leaves Bullet's world before the shape is
    // freed.
    RemoveStandalone(bullet);
    shape_.reset();
    shapeDirty_ = true;
    attached_ = nullptr;
}

void Collider::ForgetBody(const Rigidbody* body) {
    if (body_ == body) body_ = nullptr;
    if (attached_ == body) attached_ = nullptr;
    // The transform need not have moved, so the flag is what makes the next Sync choose an owner
    // again.
    synced_ = false;
}

void Collider::Sync(PhysicsWorld& world, bool force) {
    Transform* t = transform();
    unsigned long long version = t->version();
    if (!force && synced_ && version == version_) return;  // the common case: nothing changed

    // Mirrored objects have negative scale; a scale of -2 builds the same size as 2.
    Vector3 scale = Abs(t->lossyScale());
    bool rebuild = shapeDirty_ || !shape_ || scale != builtScale_;
    if (rebuild) {
        // Handed to the world instead of freed here, because the standalone object or the body's
        // compound can still point at the old shape.
        if (shape_) world.Bury(std::move(shape_));
        shape_ = BuildShape(scale);
        // The way back from a Bullet shape to its collider, used by contact collection and the
        // collision filter.
        shape_->setUserPointer(this);
        builtScale_ = scale;
        shapeDirty_ = false;
    }

    Rigidbody* attached = attachedRigidbody();
    attached_ = attached;
    // A trigger stands alone even below a body; attached_ still records that body.
    Rigidbody* target = (attached && !isTrigger_ && attached->added()) ? attached : nullptr;
    if (target != body_) {
        // Both the body left and the body joined must rebuild their shapes. The standalone object
        // goes too, or the collider would be in Bullet's world twice.
        if (body_) body_->MarkShapeDirty();
        if (target) {
            RemoveStandalone(world.bullet());
            target->MarkShapeDirty();
        }
        body_ = target;
    }

    if (body_) {
        // The pose relative to the body, composed from local values so that it stays exact while
        // the body moves.
        Vector3 p = center_;
        Quaternion q = Quaternion::identity();
        Transform* bodyTransform = body_->transform();
        // Climbs from the collider's object to the body's, applying scale, rotation and position
        // at each step. With centre (1, 0, 0) on a child of local scale 2 at (0, 3, 0), unrotated,
        // p becomes (2, 3, 0); a body scale of 2 then makes it (4, 6, 0). On the body's own object
        // the loop does not run.
        for (Transform* step = t; step && step != bodyTransform; step = step->parent()) {
            p = step->localRotation() * Vector3::Scale(step->localScale(), p) + step->localPosition();
            q = step->localRotation() * q;
        }
        p = Vector3::Scale(bodyTransform->lossyScale(), p);
        bool turned = !(q.x == partRotation_.x && q.y == partRotation_.y && q.z == partRotation_.z &&
                        q.w == partRotation_.w);
        if (rebuild || p != partPosition_ || turned) {
            partPosition_ = p;
            partRotation_ = q;
            body_->MarkShapeDirty();
        }
    } else {
        if (rebuild) RemoveStandalone(world.bullet());  // a new shape needs fresh contact pairs
        SyncStandalone(world.bullet());
    }
    version_ = version;
    synced_ = true;
}

void Collider::SyncStandalone(BulletWorld& bullet) {
    Transform* t = transform();
    if (!object_) {
        object_ = std::make_unique<btCollisionObject>();
        object_->setUserPointer(this);
        object_->setUserIndex(BulletWorld::kColliderTag);
        object_->setFriction(BulletWorld::kFriction);
    }
    btCollisionObject* o = object_.get();
    o->setCollisionShape(shape_.get());
    o->setWorldTransform(Pose(t->TransformPoint(center_), t->rotation()));
    // No broadphase handle means the object is not in Bullet's world: it is new, or
    // RemoveStandalone took it out. Flags and groups are set only on the way in, which is why a
    // trigger switch asks for a rebuild.
    if (!o->getBroadphaseHandle()) {
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o->setCollisionFlags(flags);
        // Mask 0 lets Bullet form no pairs for a trigger; a static collider pairs with the dynamic
        // group only.
        if (isTrigger_)
            bullet.world.addCollisionObject(o, BulletWorld::kTriggerGroup, 0);
        else
            bullet.world.addCollisionObject(o, BulletWorld::kStaticGroup, BulletWorld::kDynamicGroup);
    } else {
        // Bullet finds objects by their broadphase bounds, which must follow the new pose.
        bullet.world.updateSingleAabb(o);
    }
}

void Collider::RemoveStandalone(BulletWorld& bullet) {
    if (object_ && object_->getBroadphaseHandle()) bullet.world.removeCollisionObject(object_.get());
}

}  // namespace engine
