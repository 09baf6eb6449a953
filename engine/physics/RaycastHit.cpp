/*
 * Finds the body and transform behind a hit through its collider reference at the time of the
 * call, giving null when that reference yields no collider.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/core/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Rigidbody* RaycastHit::rigidbody() const {
    Collider* c = collider.get();
    return c ? c->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    if (Rigidbody* body = rigidbody()) return body->transform();
    Collider* c = collider.get();
    return c ? c->transform() : nullptr;
}

}  // namespace engine
