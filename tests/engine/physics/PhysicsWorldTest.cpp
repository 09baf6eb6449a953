/*
 * Checks when the physics world copies scene changes into its own state, and that this world and
 * its settings belong to one runtime. A query is expected to sync first if something physics cares
 * about has changed, and to skip the work otherwise. The first test counts syncs around a list of
 * writes and uses the ray's hit distance to prove that the change arrived. The second runs two
 * runtimes one after the other to show that nothing carries over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PhysicsScene.h"
#include "engine/core/platform/CaptureLogSink.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Writes through the registry, as scene data and the host's `set` do.
void SetField(Component& c, const std::string& field, const FieldValue& value) {
    // A failed assertion here returns from this helper only; the calling test goes on and is
    // marked as failed.
    const FieldInfo* f = c.typeInfo()->FindField(field);
    ASSERT_NE(f, nullptr) << field;
    ASSERT_TRUE(f->set(c, value)) << field;
}

TEST(PhysicsWorldTest, AQueryResyncsOnlyAfterAChangeThatConcernsPhysics) {
    testing::PhysicsScene scene;
    CaptureLogSink log;
    BoxCollider* wall = scene.Box("Wall", Vector3(0, 0, 5), Vector3(1, 1, 1));
    auto* label = scene.Object("Label", Vector3::zero())->AddComponent<Text>();
    // Stands behind the wall with its near face at 8.5, so the ray still has something to hit once
    // the wall is a trigger.
    auto* sign = scene.Object("Sign", Vector3(0, 0, 9))->AddComponent<BoxCollider>();
    // Lets the set-up changes settle, so that the first case finds nothing left to sync.
    scene.runtime.StepFrames(2);
    PhysicsWorld* world = scene.runtime.Find<PhysicsWorld>();
    ASSERT_NE(world, nullptr);

    struct Case {
        const char* what;
        std::function<void()> write;
        bool resyncs;
        float distance;  // of the ray's hit afterwards
    };
    // The cases build on each other and must keep their order. The wall's near face is position
    // plus centre minus half the depth: 5 - 1.5 = 3.5 after the resize, 5 + 1 - 1.5 = 4.5 after
    // the centre moves, and 6 + 1 - 1.5 = 5.5 after the move. The last case turns the wall into a
    // trigger, which this ray ignores, leaving the sign at 8.5.
    const Case cases[] = {
        {"nothing", [] {}, false, 4.5f},
        {"a label's text", [&] { SetField(*label, "text", FieldValue{std::string("Desa")}); }, false, 4.5f},
        {"a label's text from code", [&] { label->SetText("Kampung"); }, false, 4.5f},
        {"a label's font size", [&] { SetField(*label, "fontSize", FieldValue{12.0f}); }, false, 4.5f},
        {"a collider's size", [&] { SetField(*wall, "size", FieldValue{Vector3(1, 1, 3)}); }, true, 3.5f},
        {"the same size again", [&] { wall->SetSize(Vector3(1, 1, 3)); }, false, 3.5f},
        {"a collider's centre", [&] { wall->SetCenter(Vector3(0, 0, 1)); }, true, 4.5f},
        {"a refused size", [&] { wall->SetSize(Vector3(1, 1, std::nanf(""))); }, false, 4.5f},
        {"a moved collider", [&] { wall->transform()->SetPosition(Vector3(0, 0, 6)); }, true, 5.5f},
        {"a collider made a trigger", [&] { SetField(*wall, "isTrigger", FieldValue{true}); }, true, 8.5f},
    };
    RaycastHit hit;
    for (const Case& c : cases) {
        // Read before the write, so a sync made by the write itself would be counted as well as
        // one made by the query.
        std::uint64_t before = world->syncCount();
        c.write();
        ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 20.0f, Physics::AllLayers,
                                     QueryTriggerInteraction::Ignore))
            << c.what;
        EXPECT_EQ(world->syncCount() - before, c.resyncs ? 1u : 0u) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.what;
        EXPECT_EQ(hit.collider.get(), c.distance > 8.0f ? static_cast<Collider*>(sign) : wall) << c.what;
    }
    EXPECT_TRUE(log.Contains("Refused a collider centre or size that is not a finite number"));
}

TEST(PhysicsWorldTest, EachRuntimeHasItsOwnWorldAndSettings) {
    std::uint64_t firstSyncs = 0;
    {
        // This block destroys the first runtime before the second is made.
        testing::PhysicsScene first;
        first.Box("Wall", Vector3(0, 0, 5), Vector3(1, 1, 1));
        Physics::SetQueriesHitTriggers(false);
        EXPECT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), 10.0f));
        firstSyncs = first.runtime.Find<PhysicsWorld>()->syncCount();
        EXPECT_GT(firstSyncs, 0u);
    }
    testing::PhysicsScene second;
    // Has to come before the first query or collider of this runtime, as the check is that no
    // world exists yet.
    EXPECT_EQ(second.runtime.Find<PhysicsWorld>(), nullptr) << "no physics made yet";
    // The first runtime switched this off; the second starts with it on again, which is also why
    // the trigger below is hit.
    EXPECT_TRUE(Physics::queriesHitTriggers());
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward(), 10.0f));
    BoxCollider* volume = second.Box("Volume", Vector3(0, 0, 3), Vector3(1, 1, 1));
    volume->SetIsTrigger(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 10.0f));
    EXPECT_EQ(hit.collider.get(), volume);
    EXPECT_EQ(second.runtime.Find<PhysicsWorld>()->colliderCount(), 1u);
}

}  // namespace
}  // namespace engine
