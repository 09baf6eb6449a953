/*
 * Checks which colliders a sphere overlap query returns: first by distance, with shapes placed a
 * millimetre inside or outside the sphere's surface, then by layer mask and trigger choice. The
 * scenes are built through PhysicsScene and queried without a step, so the query itself has to
 * take in the new colliders.
 */
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

namespace engine {
namespace {

using testing::PhysicsScene;

// Looks for the same collider object by pointer, so the tests do not depend on the order of the
// results.
bool Contains(const std::vector<Collider*>& list, const Collider* c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

// A unit sphere at the origin against colliders whose nearest surface is `gap` away from it.
TEST(OverlapSphereTest, FindsWhatItTouchesAndMissesWhatIsAMillimetreAway) {
    struct Case {
        const char* shape;
        float gap;
        bool found;
    } cases[] = {
        {"box", -0.001f, true}, {"box", 0.001f, false},
        {"sphere", -0.001f, true}, {"sphere", 0.001f, false},
        {"capsule", -0.001f, true}, {"capsule", 0.001f, false},
        {"dynamic box", -0.001f, true}, {"dynamic box", 0.001f, false},
    };
    for (const Case& c : cases) {
        // A new scene for each case keeps the previous collider out of the query.
        PhysicsScene scene;
        std::string shape = c.shape;
        Collider* other = nullptr;
        if (shape == "box" || shape == "dynamic box") {
            // Centre is sphere radius plus gap plus half the edge: a gap of -0.001 gives 1.499, so
            // the near face is at 0.999, just inside the sphere.
            other = scene.Box("Box", Vector3(1.0f + c.gap + 0.5f, 0, 0), Vector3(1, 1, 1));
            if (shape == "dynamic box") {
                auto* body = other->gameObject()->AddComponent<Rigidbody>();
                body->useGravity = false;
            }
        } else if (shape == "sphere") {
            other = scene.Sphere("Ball", Vector3(1.0f + c.gap + 0.25f, 0, 0), 0.25f);
        } else {
            // The radius of 0.3 sets the near surface only while the capsule's long axis lies
            // across X; along X its end would reach far into the sphere.
            auto* capsule = scene.Object("Pill", Vector3(1.0f + c.gap + 0.3f, 0, 0))->AddComponent<CapsuleCollider>();
            capsule->SetRadius(0.3f);
            capsule->SetHeight(2.0f);
            other = capsule;
        }
        auto found = Physics::OverlapSphere(Vector3::zero(), 1.0f);
        EXPECT_EQ(Contains(found, other), c.found) << c.shape << " gap " << c.gap;
    }
}

TEST(OverlapSphereTest, TheMaskAndTheTriggerChoiceFilter) {
    PhysicsScene scene;
    // Plain covers x from 0 to 1, Water x from -1 to 0 and Volume y from 0 to 1, so the three
    // boxes all touch the sphere at the origin.
    BoxCollider* plain = scene.Box("Plain", Vector3(0.5f, 0, 0), Vector3(1, 1, 1));
    BoxCollider* water = scene.Box("Water", Vector3(-0.5f, 0, 0), Vector3(1, 1, 1));
    water->gameObject()->SetLayer(4);
    BoxCollider* volume = scene.Box("Volume", Vector3(0, 0.5f, 0), Vector3(1, 1, 1));
    volume->SetIsTrigger(true);

    auto all = Physics::OverlapSphere(Vector3::zero(), 0.5f);
    EXPECT_EQ(all.size(), 3u);
    auto solids = Physics::OverlapSphere(Vector3::zero(), 0.5f, Physics::AllLayers, QueryTriggerInteraction::Ignore);
    EXPECT_TRUE(Contains(solids, plain) && Contains(solids, water) && !Contains(solids, volume));
    // With no trigger choice given, the trigger volume is returned; Water drops out because its
    // layer 4 is not in the mask.
    auto defaults = Physics::OverlapSphere(Vector3::zero(), 0.5f, LayerMask::GetMask("Default"));
    EXPECT_TRUE(Contains(defaults, plain) && !Contains(defaults, water) && Contains(defaults, volume));
}

}  // namespace
}  // namespace engine
