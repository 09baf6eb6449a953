#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::Collider() = default;
Collider::~Collider() = default;

Rigidbody* Collider::attachedRigidbody() const {
    for (const GameObject* o = gameObject(); o; o = o->parentObject())
        for (auto& comp : o->components())
            if (auto* body = dynamic_cast<Rigidbody*>(comp.get()); body && body->isActiveAndEnabled()) return body;
    return nullptr;
}

void Collider::Awake() {
    world_ = &PhysicsWorld::Of(Runtime::Current());
    world_->Register();
    registered_ = true;
}

void Collider::OnEnable() {
    if (world_) world_->Add(this);
}

void Collider::OnDisable() {
    if (world_) world_->Remove(this);
}

void Collider::OnDestroy() {
    if (!registered_) return;
    registered_ = false;
    PhysicsWorld* world = world_;
    world->Remove(this);
    world->ForgetCollider(this);
    object_.reset();
    world_ = nullptr;
    world->Unregister();  // may end the world
}

}  // namespace engine
