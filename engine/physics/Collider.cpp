#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/object/GameObject.h"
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

void Collider::OnLeavingWorld(PhysicsWorld& world) {
    world.ForgetCollider(this);
    object_.reset();
}

}  // namespace engine
