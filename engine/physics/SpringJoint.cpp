#include "engine/physics/SpringJoint.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
const TypeRegistration<SpringJoint> kSpringJoint("SpringJoint", [](auto& t) {
    t.Field("connectedBody", &SpringJoint::connectedBody);
    t.Field("anchor", &SpringJoint::anchor);
    t.Field("autoConfigureConnectedAnchor", &SpringJoint::autoConfigureConnectedAnchor);
    t.Field("connectedAnchor", &SpringJoint::connectedAnchor);
    t.Field("spring", &SpringJoint::spring);
    t.Field("damper", &SpringJoint::damper);
    t.Field("minDistance", &SpringJoint::minDistance);
    t.Field("maxDistance", &SpringJoint::maxDistance);
    t.Field("tolerance", &SpringJoint::tolerance);
    t.Field("enableCollision", &SpringJoint::enableCollision);
});
}  // namespace

SpringJoint::SpringJoint() = default;
SpringJoint::~SpringJoint() = default;

void SpringJoint::Awake() {
    world_ = &PhysicsWorld::Of(Runtime::Current());
    world_->Register();
    registered_ = true;
}

void SpringJoint::OnEnable() {
    if (world_) world_->Add(this);
}

void SpringJoint::OnDisable() {
    if (world_) world_->Remove(this);
}

void SpringJoint::OnDestroy() {
    if (!registered_) return;
    registered_ = false;
    PhysicsWorld* world = world_;
    world->Remove(this);
    world_ = nullptr;
    world->Unregister();  // may end the world
}

}  // namespace engine
