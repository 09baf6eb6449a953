#pragma once

#include <vector>

#include "engine/core/object/Camera.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"

namespace Script::Player {

// Holds a loose physics object floating ahead of the camera while it stays simulated: a spring
// joint pulls it towards a kinematic anchor ("PhysGrabAnchor") that follows the view after each
// frame, and the hold ends by itself once the body falls more than `breakDistance` behind.
class PlayerPhysGrabber : public engine::Component {
public:
    struct ColliderPair {
        engine::Ref<engine::Collider> player;
        engine::Ref<engine::Collider> body;
    };

    bool HasItem() const;
    bool TryStartGrab();
    bool Release();
    bool PushImpulse(float force);
    void Grab(engine::Rigidbody* body);

    engine::Rigidbody* grabbedBody() const { return grabbed.get(); }

    // Takes the camera and makes the anchor.
    void Awake() override;
    void LateUpdate() override;

    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Transform> anchorHolder;
    std::vector<engine::Ref<engine::Collider>> playerColliders;
    float holdDistance = 1.8f;
    float maxGrabDistance = 3.0f;
    float linearSpring = 800.0f;
    float linearDamper = 55.0f;
    float breakDistance = 5.0f;
    float carriedDrag = 6.0f;
    float carriedAngularDrag = 2.0f;
    int grabbableMask = -1;  // every layer

    engine::Ref<engine::Rigidbody> anchorRB;
    engine::Ref<engine::SpringJoint> joint;
    engine::Ref<engine::Rigidbody> grabbed;
    int grabbedDefaultLayer = 0;
    std::vector<ColliderPair> ignored;

private:
    engine::Transform* Pivot() const;
};

}  // namespace Script::Player
