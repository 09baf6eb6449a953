/*
 * Checks what a ray cast reports and what it leaves out: layers outside the mask, ignored
 * triggers, disabled colliders, shapes around the origin, the back of a mesh and anything beyond
 * the ray's length. Most tests put thin walls across a ray running from the origin along +Z and
 * compare the collider and distance found. The hit structure belongs to the fixture and is
 * overwritten from one cast to the next. Colliders are moved or resized without stepping the
 * runtime, so the casts depend on the query syncing by itself.
 */
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/core/platform/CaptureLogSink.h"
#include "engine/core/scene/Layers.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"

namespace engine {
namespace {

using testing::PhysicsScene;

class RaycastTest : public ::testing::Test {
protected:
    // Tests here look layers up by name, so they need the built-in table whatever was loaded
    // before.
    void SetUp() override { Layers::UseDefaults(); }

    // A thin wall across the +Z ray from the origin, its near face `distance` away.
    BoxCollider* Wall(const std::string& name, float distance) {
        // The wall is 0.1 thick, so half of that is added to the centre: a distance of 1 puts the
        // centre at 1.05 and the near face at 1.
        return scene.Box(name, Vector3(0, 0, distance + 0.05f), Vector3(2, 2, 0.1f));
    }

    PhysicsScene scene;
    RaycastHit hit;
};

TEST_F(RaycastTest, ALayerOutsideTheMaskIsNotHit) {
    BoxCollider* front = Wall("Interactable", 1.0f);
    front->gameObject()->SetLayer(LayerMask::NameToLayer("Interactable"));
    BoxCollider* back = Wall("Back", 2.0f);

    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 10.0f, LayerMask::GetMask("Default")));
    EXPECT_EQ(hit.collider.get(), back);
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 10.0f, LayerMask::GetMask("Interactable")));
    EXPECT_EQ(hit.collider.get(), front);
    // Neither wall is on the Water layer, so the cast misses with both in its path.
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 10.0f, LayerMask::GetMask("Water")));
}

TEST_F(RaycastTest, IgnoreRaycastLayerIsLeftOutOnlyByTheDefaultMask) {
    BoxCollider* wall = Wall("Wall", 1.0f);
    // Layer 2 is Ignore Raycast. A cast without a mask leaves it out, while a mask that names all
    // layers still hits it.
    wall->gameObject()->SetLayer(2);
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward(), 10.0f));
    EXPECT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), 10.0f, Physics::AllLayers));
}

TEST_F(RaycastTest, ATriggerInFrontIsPassedWhenTriggersAreIgnored) {
    BoxCollider* trigger = Wall("Volume", 1.0f);
    trigger->SetIsTrigger(true);
    BoxCollider* solid = Wall("Solid", 2.0f);

    struct Case {
        QueryTriggerInteraction triggers;
        bool globalHits;
        // An explicit Ignore or Collide wins over the global setting, so the first two rows set
        // the global to the opposite; only UseGlobal follows it.
        Collider* expected;
    } cases[] = {
        {QueryTriggerInteraction::Ignore, true, solid},
        {QueryTriggerInteraction::Collide, false, trigger},
        {QueryTriggerInteraction::UseGlobal, true, trigger},
        {QueryTriggerInteraction::UseGlobal, false, solid},
    };
    for (const Case& c : cases) {
        Physics::SetQueriesHitTriggers(c.globalHits);
        ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 10.0f, Physics::AllLayers, c.triggers));
        EXPECT_EQ(hit.collider.get(), c.expected) << static_cast<int>(c.triggers) << " " << c.globalHits;
    }
    Physics::SetQueriesHitTriggers(true);
}

TEST_F(RaycastTest, TheNearerOfTwoCollidersWinsWhateverTheirOrder) {
    // The farther wall is made first, so taking the first collider created would give the wrong
    // answer.
    BoxCollider* far = Wall("Far", 2.0f);
    BoxCollider* near = Wall("Near", 1.0f);
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 10.0f));
    EXPECT_EQ(hit.collider.get(), near);
    EXPECT_NEAR(hit.distance, 1.0f, 1e-4f);
    // Disabling takes the near wall out of the next query without destroying it, and the far one
    // shows through.
    near->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 10.0f));
    EXPECT_EQ(hit.collider.get(), far);
}

TEST_F(RaycastTest, ReachEndsAtTheRayLength) {
    struct Case {
        float distance;
        bool hit;
    } cases[] = {{2.9f, true}, {3.1f, false}};
    for (const Case& c : cases) {
        // The fixture's scene stays alive but empty, so the cast has to answer for this newer
        // scene. With a length of 3, a face at 2.9 is hit and one at 3.1 is not.
        PhysicsScene local;
        local.Box("Wall", Vector3(0, 0, c.distance + 0.5f), Vector3(1, 1, 1));
        RaycastHit h;
        EXPECT_EQ(Physics::Raycast(Vector3::zero(), Vector3::forward(), h, 3.0f), c.hit) << c.distance;
        if (c.hit) {
            EXPECT_NEAR(h.distance, c.distance, 1e-4f);
        }
    }
}

TEST_F(RaycastTest, TheHitReportsPointNormalBodyAndTransform) {
    GameObject* crate = scene.Object("Crate", Vector3(0, 0, 5));
    auto* body = crate->AddComponent<Rigidbody>();
    body->isKinematic = true;
    // The lid is a child of the crate and has no body of its own, so the hit must find the body on
    // the parent. The position is in world space: the ray at height 1 meets the sphere centred at
    // z = 5.
    GameObject* part = scene.Object("Lid", Vector3(0, 1, 5), crate->transform());
    auto* lid = part->AddComponent<SphereCollider>();
    lid->SetRadius(0.5f);

    // The direction has length 2, yet the distance comes back in world units: 5 minus the radius
    // 0.5 is 4.5, not half of it.
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3(0, 1, 0), Vector3(0, 0, 2)), hit, 10.0f));
    EXPECT_EQ(hit.collider.get(), lid);
    EXPECT_EQ(hit.rigidbody(), body);
    // With a body, the hit's transform is the body's and not that of the collider that was struck.
    EXPECT_EQ(hit.transform(), crate->transform());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_TRUE(Vector3::Approximately(hit.point, Vector3(0, 1, 4.5f), 1e-3f));
    EXPECT_TRUE(Vector3::Approximately(hit.normal, Vector3::back(), 1e-3f));

    BoxCollider* wall = Wall("Wall", 1.0f);
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 10.0f));
    // The same hit structure held a body a moment ago; this cast must clear it, and the transform
    // then falls back to the collider's own.
    EXPECT_EQ(hit.rigidbody(), nullptr);
    EXPECT_EQ(hit.transform(), wall->transform());
}

TEST_F(RaycastTest, AColliderHoldingTheOriginIsNotMet) {
    // Reaches from -0.5 to 0.5 on each axis, so the ray starts inside it and passes out to the
    // wall.
    scene.Box("Around", Vector3::zero(), Vector3(1, 1, 1));
    BoxCollider* wall = Wall("Wall", 2.0f);
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 10.0f));
    EXPECT_EQ(hit.collider.get(), wall);
}

TEST_F(RaycastTest, AMovedOrResizedColliderIsSeenByTheNextQueryWithoutAStep) {
    BoxCollider* wall = Wall("Wall", 1.0f);
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 10.0f));
    // The centre at 4.05 less half the thickness, 0.05, puts the near face at 4.
    wall->transform()->SetPosition(Vector3(0, 0, 4.05f));
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 10.0f));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    // Growing the thickness to 2.1 about the same centre brings the near face to 4.05 - 1.05 = 3.
    wall->SetSize(Vector3(2, 2, 2.1f));
    Physics::SyncTransforms();  // an explicit sync takes it in as well
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 10.0f));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-4f);
    // The wall is 2 wide, so at x = 5 it covers 4 to 6 and the ray along x = 0 misses it.
    wall->transform()->SetPosition(Vector3(5, 0, 4));
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 10.0f));
}

TEST_F(RaycastTest, AMeshIsMetFromItsFrontSideOnly) {
    auto* mesh = scene.Object("Quad", Vector3(0, 0, 2))->AddComponent<MeshCollider>();
    // Clockwise seen from -Z: the front faces the ray's origin.
    mesh->SetMesh({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}}, {0, 1, 2, 0, 2, 3});
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 10.0f));
    EXPECT_EQ(hit.collider.get(), mesh);
    EXPECT_NEAR(hit.distance, 2.0f, 1e-4f);
    // Cast from behind towards -Z, this ray would meet the quad 2 away if the back side counted.
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 4), Vector3::back(), hit, 10.0f));
}

TEST_F(RaycastTest, BadInputIsRefusedWithOneLine) {
    CaptureLogSink log;
    Wall("Wall", 1.0f);
    float nan = std::nanf("");
    // The log count is read right after this one call, so it covers the NaN origin alone; the zero
    // direction and negative length below are checked only for the refusal.
    EXPECT_FALSE(Physics::Raycast(Vector3(nan, 0, 0), Vector3::forward(), hit, 10.0f));
    EXPECT_EQ(log.entries().size(), 1u);
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::zero(), hit, 10.0f));
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, -1.0f));
    EXPECT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));  // no length: unlimited
}

TEST_F(RaycastTest, NoWorldMeansNoHit) {
    // The fixture has a runtime, but this test adds no collider; both queries must still answer,
    // with a miss and an empty list.
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 10.0f));
    EXPECT_TRUE(Physics::OverlapSphere(Vector3::zero(), 1.0f).empty());
}

}  // namespace
}  // namespace engine
