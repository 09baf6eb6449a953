/*
 * Looks up physics components and the camera by name in the type registry, then checks that a
 * field written through that data changes the simulated world. The first test goes from a type
 * name to its TypeInfo and on to each FieldInfo, and compares pointers to tell an inherited field
 * from a second registration. The second test writes a box collider's fields by name and reads the
 * effect back with raycasts.
 */
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/core/object/Camera.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SpringJoint.h"

namespace engine {
namespace {

// A field of the type or of a registered base.
const FieldInfo* FieldOf(const TypeInfo* type, const std::string& name) { return type->FindField(name); }

TEST(PhysicsRegistrationTest, EveryComponentNamesItsSceneFields) {
    // Referencing the classes links their registrations in.
    (void)sizeof(BoxCollider), (void)sizeof(MeshCollider), (void)sizeof(SpringJoint), (void)sizeof(Camera);
    const std::map<std::string, std::vector<std::string>> expected = {
        {"BoxCollider", {"center", "size", "isTrigger"}},
        {"SphereCollider", {"center", "radius", "isTrigger"}},
        {"CapsuleCollider", {"center", "radius", "height", "direction", "isTrigger"}},
        {"MeshCollider", {"vertices", "triangles", "isTrigger"}},
        {"Rigidbody", {"mass", "drag", "angularDrag", "useGravity", "isKinematic", "interpolation", "collisionDetectionMode"}},
        {"SpringJoint", {"connectedBody", "anchor", "connectedAnchor", "autoConfigureConnectedAnchor", "spring",
                         "damper", "minDistance", "maxDistance", "tolerance", "enableCollision"}},
        {"Camera", {"fieldOfView", "nearClipPlane", "farClipPlane"}},
    };
    for (const auto& [type, fields] : expected) {
        const TypeInfo* info = TypeRegistry::Instance().Find(type);
        // A missing type has to end the test here, because the next line searches through info.
        ASSERT_NE(info, nullptr) << type;
        for (const auto& field : fields) EXPECT_NE(FieldOf(info, field), nullptr) << type << "." << field;
    }
    // The common collider fields are registered once, on the abstract base.
    const TypeInfo* collider = TypeRegistry::Instance().Find("Collider");
    ASSERT_NE(collider, nullptr);
    // An abstract type registers no factory, so its create member tests as false.
    EXPECT_FALSE(collider->create);
    for (const char* type : {"BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider"}) {
        const TypeInfo* info = TypeRegistry::Instance().Find(type);
        EXPECT_EQ(info->base, collider) << type;
        EXPECT_EQ(FieldOf(info, "isTrigger"), FieldOf(collider, "isTrigger")) << type;
        // MeshCollider has no center in the list above, yet the lookup still reaches the base's
        // entry through it.
        EXPECT_EQ(FieldOf(info, "center"), FieldOf(collider, "center")) << type;
    }
    const FieldInfo* mode = FieldOf(TypeRegistry::Instance().Find("Rigidbody"), "collisionDetectionMode");
    EXPECT_EQ(mode->enumNames, (std::vector<std::string>{"Discrete", "Continuous", "ContinuousDynamic", "ContinuousSpeculative"}));
}

TEST(PhysicsRegistrationTest, AFieldSetByNameTakesEffectInTheWorld) {
    testing::PhysicsScene scene;
    BoxCollider* wall = scene.Box("Wall", Vector3(0, 0, 5), Vector3(1, 1, 1));
    const TypeInfo* info = TypeRegistry::Instance().Find("BoxCollider");
    // Depth 4 around z = 5 puts the near face at 5 - 2 = 3, where the ray ends below; the starting
    // depth of 1 would give 4.5.
    ASSERT_TRUE(FieldOf(info, "size")->set(*wall, FieldValue{Vector3(1, 1, 4)}));
    ASSERT_TRUE(FieldOf(info, "isTrigger")->set(*wall, FieldValue{true}));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 10.0f, Physics::AllLayers,
                                 QueryTriggerInteraction::Collide));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-4f);
    // The same ray finds nothing once triggers are ignored, which shows that isTrigger arrived
    // too. No step runs between the writes and the queries.
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 10.0f, Physics::AllLayers,
                                  QueryTriggerInteraction::Ignore));
}

}  // namespace
}  // namespace engine
