#include "engine/physics/SpringJoint.h"

#include "engine/core/Runtime.h"
#include "engine/core/reflection/TypeBuilder.h"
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


}  // namespace engine
