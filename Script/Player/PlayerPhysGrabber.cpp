/*
 * Holds a body by physics and not by setting its position: Awake builds a kinematic anchor, Grab
 * ties the body to it with a spring joint, and LateUpdate moves the anchor with the view so that
 * the spring drags the body along. Grab also records the collider pairs it makes ignore each
 * other, and Release walks that list to undo them. A live body is let go through Release, whether
 * the caller asks, the distance limit is passed or PushImpulse throws it.
 */
#include "Script/Player/PlayerPhysGrabber.h"

#include "Script/Interactions/CentreRay.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"

namespace Script::Player {

bool PlayerPhysGrabber::HasItem() const {
    engine::Rigidbody* body = grabbed.get();
    // A body counts as no longer held once its destruction, or that of its object, is requested,
    // even while `grabbed` still refers to it.
    return body && !body->destroyRequested() && !body->gameObject()->destroyRequested();
}

engine::Transform* PlayerPhysGrabber::Pivot() const {
    // The holder takes precedence over the camera for placing the anchor; the grabbing ray in
    // TryStartGrab still starts from the camera.
    if (engine::Transform* holder = anchorHolder.get()) return holder;
    engine::Camera* camera = cam.get();
    return camera ? camera->transform() : nullptr;
}

void PlayerPhysGrabber::Awake() {
    // A camera that is already set is kept. This has to come before Pivot(), which falls back to
    // the camera when there is no holder.
    if (!cam) cam = engine::Camera::main(world());
    engine::Transform* parent = Pivot();
    // Without a camera or holder the grabber cannot aim; it makes no anchor then.
    if (!parent) return;
    engine::GameObject* anchor = engine::GameObject::Create("PhysGrabAnchor", parent, parent->gameObject()->scene());
    anchor->transform()->SetLocalPosition(engine::Vector3::zero());
    anchor->transform()->SetLocalRotation(engine::Quaternion::identity());
    auto* body = anchor->AddComponent<engine::Rigidbody>();
    // Kinematic, so the spring's pull moves the held body and leaves the anchor where the view
    // puts it.
    body->isKinematic = true;
    body->collisionDetectionMode = engine::CollisionDetectionMode::ContinuousSpeculative;
    anchorRB = body;
}

void PlayerPhysGrabber::LateUpdate() {
    engine::Transform* pivot = Pivot();
    engine::Rigidbody* anchor = anchorRB.get();
    if (!pivot || !anchor) return;
    // A pivot at (0, 1.6, 0) looking along (0, 0, 1) puts the anchor at (0, 1.6, 1.8) with the
    // default hold distance.
    anchor->MovePosition(pivot->position() + pivot->forward() * holdDistance);
    anchor->MoveRotation(pivot->rotation());
    // HasItem() comes first because `grabbed` is dereferenced after it. At the default limit of 5,
    // a distance of exactly 5 still holds and 5.1 lets go.
    if (HasItem() && engine::Vector3::Distance(grabbed->position(), anchor->position()) > breakDistance) Release();
}

bool PlayerPhysGrabber::TryStartGrab() {
    if (HasItem()) return false;
    engine::Camera* camera = cam.get();
    if (!camera) return false;
    engine::RaycastHit hit;
    engine::Ray ray = Interactions::CentreRay::Of(*camera);
    if (!engine::Physics::Raycast(ray, hit, maxGrabDistance, grabbableMask, engine::QueryTriggerInteraction::Ignore))
        return false;
    engine::Collider* collider = hit.collider.get();
    // A collider with no rigidbody, such as fixed scenery, ends the attempt, so a body behind it
    // is not grabbed through it.
    engine::Rigidbody* body = collider ? collider->attachedRigidbody() : nullptr;
    if (!body) return false;
    Grab(body);
    return true;
}

// Expects empty hands, as TryStartGrab has checked: `grabbed`, `ignored` and `joint` are
// overwritten here.
void PlayerPhysGrabber::Grab(engine::Rigidbody* body) {
    if (!body) return;
    grabbed = body;
    grabbedDefaultLayer = body->gameObject()->layer();
    body->interpolation = engine::RigidbodyInterpolation::Interpolate;
    body->collisionDetectionMode = engine::CollisionDetectionMode::ContinuousDynamic;
    body->drag = carriedDrag;
    body->angularDrag = carriedAngularDrag;

    ignored.clear();
    // Colliders on child objects count too, and each is paired with each player collider: two on
    // the player and three on the body make six ignored pairs. Without this the held body would
    // push against the player.
    std::vector<engine::Collider*> own = body->gameObject()->GetComponentsInChildren<engine::Collider>();
    for (const auto& p : playerColliders)
        for (engine::Collider* c : own) {
            if (!p || !c) continue;
            engine::Physics::IgnoreCollision(p.get(), c, true);
            ignored.push_back({p, engine::Ref<engine::Collider>(c)});
        }

    auto* spring = body->gameObject()->AddComponent<engine::SpringJoint>();
    spring->connectedBody = anchorRB;
    // With automatic configuration off, the zero connected anchor below stands, and the spring
    // pulls towards the anchor's own origin.
    spring->autoConfigureConnectedAnchor = false;
    spring->connectedAnchor = engine::Vector3::zero();
    spring->spring = linearSpring;
    spring->damper = linearDamper;
    // Equal zero limits give the spring no slack, so it pulls at any separation beyond the
    // tolerance.
    spring->minDistance = 0.0f;
    spring->maxDistance = 0.0f;
    spring->tolerance = 0.01f;
    spring->enableCollision = false;
    joint = spring;
}

bool PlayerPhysGrabber::Release() {
    if (!HasItem()) return false;
    if (engine::SpringJoint* spring = joint.get(); spring && !spring->destroyRequested())
        engine::Object::Destroy(spring);
    joint = nullptr;
    // Either collider may have been destroyed during the hold, so both references are tested
    // before the pair is restored.
    for (const auto& pair : ignored)
        if (pair.player && pair.body) engine::Physics::IgnoreCollision(pair.player.get(), pair.body.get(), false);
    ignored.clear();
    engine::Rigidbody* body = grabbed.get();
    body->drag = 0.0f;
    body->angularDrag = 0.05f;
    body->gameObject()->SetLayer(grabbedDefaultLayer);
    grabbed = nullptr;
    return true;
}

bool PlayerPhysGrabber::PushImpulse(float force) {
    if (!HasItem()) return false;
    engine::Vector3 direction;
    if (engine::Camera* camera = cam.get()) {
        engine::Vector3 forward = camera->transform()->forward();
        if (forward.magnitude() > 0.00001f) direction = forward.normalized();
    }
    // Release() clears `grabbed`, so the body is kept in a local reference. Releasing first also
    // takes the carrying drag off before the throw. As an impulse, a force of 10 changes the speed
    // of a body of mass 2 by 5.
    engine::Ref<engine::Rigidbody> body = grabbed;
    Release();
    if (body) body->AddForce(direction * force, engine::ForceMode::Impulse);
    return true;
}

namespace {
const engine::TypeRegistration<PlayerPhysGrabber> kPlayerPhysGrabber("PlayerPhysGrabber", [](auto& t) {
    t.Field("cam", &PlayerPhysGrabber::cam);
    t.Field("anchorHolder", &PlayerPhysGrabber::anchorHolder);
    t.Field("playerColliders", &PlayerPhysGrabber::playerColliders);
    t.Field("holdDistance", &PlayerPhysGrabber::holdDistance);
    t.Field("maxGrabDistance", &PlayerPhysGrabber::maxGrabDistance);
    t.Field("linearSpring", &PlayerPhysGrabber::linearSpring);
    t.Field("linearDamper", &PlayerPhysGrabber::linearDamper);
    t.Field("breakDistance", &PlayerPhysGrabber::breakDistance);
    t.Field("carriedDrag", &PlayerPhysGrabber::carriedDrag);
    t.Field("carriedAngularDrag", &PlayerPhysGrabber::carriedAngularDrag);
    t.Field("grabbableMask", &PlayerPhysGrabber::grabbableMask);
    t.Method("TryStartGrab", &PlayerPhysGrabber::TryStartGrab);
    t.Method("Release", &PlayerPhysGrabber::Release);
    t.Method("PushImpulse", &PlayerPhysGrabber::PushImpulse);
});
}  // namespace

}  // namespace Script::Player
