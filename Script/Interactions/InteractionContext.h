#pragma once

#include "engine/core/object/Camera.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Ref.h"
#include "engine/core/object/Transform.h"
#include "engine/physics/RaycastHit.h"

namespace Script::Interactions {

// What the focus pass found this frame, handed to every provider asked in that frame. Hit is
// empty (no collider, zero point, normal and distance) and Distance 0 while nothing is in focus.
class InteractionContext {
public:
    engine::Ref<engine::Camera> Camera;
    engine::Ref<engine::Transform> Actor;
    engine::RaycastHit Hit;
    float Distance = 0.0f;

    // The component of type T on the actor's own object (the player's hands); null when none.
    template <class T>
    T* ActorComponent() const {
        engine::Transform* actor = Actor.get();
        return actor ? actor->gameObject()->GetComponent<T>() : nullptr;
    }
};

}  // namespace Script::Interactions
