/*
 * Simulates rigid bodies in small scenes and compares their motion with values worked out by hand.
 * Most tests advance through the scene's runtime, where frames and fixed steps of 0.02 s do not
 * line up; the drag and thin-wall tests call Sync and Step on PhysicsWorld themselves, so the
 * number of steps is exact. The body's own position is the simulated one and the transform's is
 * the shown one, and the two may differ between steps.
 */
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PhysicsScene.h"
#include "engine/core/platform/CaptureLogSink.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

using testing::PhysicsScene;

TEST(RigidbodyTest, ABoxDroppedOnTheFloorComesToRestOnIt) {
    PhysicsScene scene;
    scene.Floor();
    Rigidbody* box = scene.DynamicBox("Crate", Vector3(0, 3, 0));
    scene.StepSeconds(3.0);
    // A unit box at rest has its centre half a metre above the floor, and both the shown and the
    // simulated pose must agree on that.
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.01f);
    EXPECT_NEAR(box->position().y, 0.5f, 0.01f);
    EXPECT_LT(box->velocity().magnitude(), 0.01f);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

using testing::PhysicsScene;

// A small pile: boxes dropped onto each other and a spring-held ball knocking into them.
std::vector<Vector3> RunPile() {
    // The scene is local, so each call builds a world of its own and the second run inherits
    // nothing from the first.
    PhysicsScene scene;
    scene.Floor();
    std::vector<Rigidbody*> bodies;
    // Boxes of 0.8 m start 1.1 m apart in height, which leaves a gap of 0.3 m, and each is shifted
    // sideways so that they land off centre and tumble.
    for (int i = 0; i < 6; ++i)
        bodies.push_back(scene.DynamicBox("Box" + std::to_string(i), Vector3(0.3f * i, 1.0f + 1.1f * i, 0.1f * i), 0.8f));
    bodies[2]->AddForce(Vector3(40, 0, 0), ForceMode::Impulse);
    scene.StepSeconds(3.0);
    std::vector<Vector3> out;
    // Positions are copied out by value, since the body pointers must not be used after the scene
    // ends with this function.
    for (auto* b : bodies) out.push_back(b->position());
    return out;
}

TEST(RigidbodyTest, TheSameInputsGiveTheSamePositionsInTwoRuns) {
    auto first = RunPile();
    auto second = RunPile();
    // The loop indexes both vectors by the first one's size, so a mismatch must stop the test.
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
}

TEST(RigidbodyTest, ForceModesChangeTheVelocityAsTheyShould) {
    // Mass and step length enter differently: Force gives 10 / 2 * 0.02 = 0.1 m/s, Acceleration
    // leaves out the mass and gives 0.2, Impulse leaves out the step and gives 5, and
    // VelocityChange leaves out both and gives 10.
    struct Case {
        ForceMode mode;
        float expectedSpeed;  // after one 0.02 s step, 2 kg body, vector (10, 0, 0)
    } cases[] = {
        {ForceMode::Force, 10.0f / 2.0f * 0.02f},
        {ForceMode::Acceleration, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        PhysicsScene scene;
        Rigidbody* body = scene.DynamicBox("Box", Vector3::zero());
        body->mass = 2.0f;
        body->useGravity = false;
        body->angularDrag = 0.0f;
        scene.runtime.Step();  // first frame: no fixed step yet
        body->AddForce(Vector3(10, 0, 0), c.mode);
        EXPECT_EQ(body->velocity(), Vector3::zero()) << "applied by the step, not at once";
        scene.runtime.Step();
        EXPECT_NEAR(body->velocity().x, c.expectedSpeed, 1e-4f) << static_cast<int>(c.mode);
    }
}

TEST(RigidbodyTest, DragSlowsAndGravityCanBeSwitchedOff) {
    PhysicsScene scene;
    Rigidbody* floating = scene.DynamicBox("Floating", Vector3(0, 5, 0));
    floating->useGravity = false;
    floating->drag = 6.0f;
    floating->SetVelocity(Vector3(1, 0, 0));
    Rigidbody* falling = scene.DynamicBox("Falling", Vector3(5, 5, 0));
    scene.StepSeconds(1.0);
    EXPECT_NEAR(floating->position().y, 5.0f, 1e-5f);
    // Drag 6 over one second leaves e^-6, about 0.0025 m/s: under the limit, but still moving
    // forward, since drag must not stop or reverse the body.
    EXPECT_LT(floating->velocity().x, 0.01f);
    EXPECT_GT(floating->velocity().x, 0.0f);
    // One step adds 9.81 * 0.02 = 0.196 m/s, so with a tolerance of 0.05 a single step too many or
    // too few fails. The scene has no floor to end the fall.
    EXPECT_NEAR(falling->velocity().y, -9.81f, 0.05f);
}

// Drag is a rate: alone, the speed falls as e^(-drag t), whatever the step.
TEST(RigidbodyTest, DragDecaysTheSpeedExponentially) {
    for (float drag : {0.5f, 2.0f, 6.0f}) {
        PhysicsScene scene;
        Rigidbody* body = scene.DynamicBox("Box", Vector3::zero());
        body->useGravity = false;
        body->drag = drag;
        body->angularDrag = drag;
        body->SetVelocity(Vector3(1, 0, 0));
        body->SetAngularVelocity(Vector3(0, 1, 0));
        scene.runtime.Get<PhysicsWorld>().Sync();
        // The velocities are set on both sides of Sync, so the steps start from a speed of exactly
        // 1.
        body->SetVelocity(Vector3(1, 0, 0));
        body->SetAngularVelocity(Vector3(0, 1, 0));
        // Fifty steps of 0.02 s make one second, so the expected speed is simply e^(-drag).
        for (int i = 0; i < 50; ++i) scene.runtime.Get<PhysicsWorld>().Step(0.02f);
        // The tolerance tells the exponential from a plain factor of 1 - drag * 0.02 per step: for
        // drag 2 that would leave 0.96^50 = 0.130 instead of 0.135.
        EXPECT_NEAR(body->velocity().x, std::exp(-drag), 1e-4f) << drag;
        EXPECT_NEAR(body->angularVelocity().y, std::exp(-drag), 1e-4f) << drag;
    }
}

TEST(RigidbodyTest, AKinematicBodyFollowsMovesAndItsTransformAndPushesDynamicOnes) {
    PhysicsScene scene;
    scene.Floor();
    Rigidbody* pusher = scene.DynamicBox("Pusher", Vector3(-2, 0.5f, 0));
    pusher->isKinematic = true;
    Rigidbody* crate = scene.DynamicBox("Crate", Vector3(0, 0.5f, 0));
    scene.StepSeconds(0.5);
    for (int i = 0; i < 60; ++i) {
        // Each target is counted from the simulated position, not from the previous target. The
        // pusher needs 1.8 m to get from -2 past -0.2, which is 36 moves of 0.05 m out of the 60
        // requested, so frames without a fixed step do not matter.
        pusher->MovePosition(pusher->position() + Vector3(0.05f, 0, 0));
        pusher->MoveRotation(Quaternion::identity());
        scene.runtime.Step();
    }
    EXPECT_NEAR(pusher->transform()->position().x, pusher->position().x, 1e-5f);
    EXPECT_GT(pusher->position().x, -0.2f);
    // Unit boxes that touch have their centres 1 m apart; 0.95 allows for 5 cm of overlap at the
    // contact.
    EXPECT_GT(crate->position().x, pusher->position().x + 0.95f) << "pushed ahead";

    // Writing the transform of a kinematic body moves it at once to the new place. Two frames are
    // long enough to contain a fixed step, after which the simulated position must agree.
    pusher->transform()->SetPosition(Vector3(-5, 0.5f, 0));
    scene.runtime.StepFrames(2);
    EXPECT_NEAR(pusher->position().x, -5.0f, 1e-5f);
}

TEST(RigidbodyTest, SwitchingKinematicOffLetsTheBodyFall) {
    PhysicsScene scene;
    Rigidbody* body = scene.DynamicBox("Held", Vector3(0, 5, 0));
    body->isKinematic = true;
    scene.StepSeconds(0.5);
    EXPECT_NEAR(body->position().y, 5.0f, 1e-5f);
    body->isKinematic = false;
    body->SetVelocity(Vector3::zero());
    scene.StepSeconds(0.5);
    // Half a second of free fall covers about 0.5 * 9.81 * 0.25 = 1.2 m, which takes the body from
    // 5 to about 3.8.
    EXPECT_LT(body->position().y, 4.0f);
}

// A small ball shot at 100 m/s (2 m a step) at a 5 cm wall: discrete detection misses the wall
// between two steps; every continuous mode sweeps the ball and stops it there.
TEST(RigidbodyTest, ContinuousDetectionStopsAFastBallAtAThinWall) {
    struct Case {
        CollisionDetectionMode mode;
        bool stopped;
    } cases[] = {{CollisionDetectionMode::Discrete, false},
                 {CollisionDetectionMode::Continuous, true},
                 {CollisionDetectionMode::ContinuousDynamic, true},
                 {CollisionDetectionMode::ContinuousSpeculative, true}};
    for (const Case& c : cases) {
        PhysicsScene scene;
        // The wall fills z from 4.975 to 5.025. In discrete steps the ball stands at 4 and then at
        // 6, and with a radius of 0.1 it touches the wall at neither place.
        scene.Box("Wall", Vector3(0, 0, 5), Vector3(4, 4, 0.05f));
        SphereCollider* ball = scene.Sphere("Ball", Vector3(0, 0, 0), 0.1f);
        Rigidbody* body = ball->gameObject()->AddComponent<Rigidbody>();
        body->useGravity = false;
        body->collisionDetectionMode = c.mode;
        body->SetVelocity(Vector3(0, 0, 100));
        PhysicsWorld& world = scene.runtime.Get<PhysicsWorld>();
        world.Sync();
        body->SetVelocity(Vector3(0, 0, 100));
        for (int i = 0; i < 10; ++i) world.Step(0.02f);
        // Ten steps would carry an unhindered ball to about z = 20, so the side of z = 5 it ends
        // on tells clearly whether it was stopped.
        EXPECT_EQ(body->position().z < 5.0f, c.stopped) << static_cast<int>(c.mode) << " at " << body->position().z;
    }
}

TEST(RigidbodyTest, InterpolationBlendsTheTransformBetweenSteps) {
    PhysicsScene scene;
    Rigidbody* body = scene.DynamicBox("Ball", Vector3::zero());
    body->useGravity = false;
    body->angularDrag = 0.0f;
    body->interpolation = RigidbodyInterpolation::Interpolate;
    body->SetVelocity(Vector3(1, 0, 0));
    scene.runtime.StepFrames(30);
    float shown = body->transform()->position().x;
    float simulated = body->position().x;
    EXPECT_LT(shown, simulated);
    // At 1 m/s one step is 0.02 m, the furthest the blended pose may trail the simulated one; the
    // rest is room for rounding.
    EXPECT_GT(shown, simulated - 0.02f - 1e-4f);
    // Game time 0.5 s, and the shown pose lags at most one step behind it.
    EXPECT_NEAR(shown, 0.48f, 0.021f);
}

TEST(RigidbodyTest, NonFiniteValuesNeverReachThePhysicsWorld) {
    PhysicsScene scene;
    CaptureLogSink log;
    Rigidbody* body = scene.DynamicBox("Box", Vector3(0, 1, 0));
    auto* box = body->GetComponent<BoxCollider>();
    // The body is already being simulated when the bad values arrive, so the checks cover updates
    // and not just creation.
    scene.runtime.StepFrames(3);
    float inf = std::numeric_limits<float>::infinity();
    float nan = std::nanf("");
    body->AddForce(Vector3(nan, 0, 0));
    body->SetVelocity(Vector3(0, inf, 0));
    body->MovePosition(Vector3(nan, 0, 0));
    // The three calls are refused as they are made, with one log entry each and before any step.
    EXPECT_EQ(log.entries().size(), 3u);
    // mass is a plain member that accepts any value when assigned, so the bad number can only be
    // caught later, while the frames run.
    body->mass = nan;
    box->SetSize(Vector3(inf, 1, 1));
    scene.runtime.StepFrames(3);
    // Two more entries over three frames: each bad value is reported once and replaced, so later
    // frames have nothing left to report.
    EXPECT_EQ(log.entries().size(), 5u);
    EXPECT_EQ(body->mass, 1.0f);
    EXPECT_EQ(box->size(), Vector3::one());
    EXPECT_TRUE(std::isfinite(body->position().y));
    box->transform()->SetPosition(Vector3(nan, 0, 0));  // the transform refuses it itself
    EXPECT_TRUE(std::isfinite(body->position().x));
}

TEST(RigidbodyTest, CollidersOfChildrenMakeOneBodyAndLeaveItWhenRemoved) {
    PhysicsScene scene;
    scene.Floor();
    // The root has no collider of its own; the body gets its shape from the two child spheres
    // alone.
    GameObject* root = scene.Object("Cart", Vector3(0, 2, 0));
    auto* body = root->AddComponent<Rigidbody>();
    auto* left = scene.Object("Left", Vector3(-1, 2, 0), root->transform())->AddComponent<SphereCollider>();
    auto* right = scene.Object("Right", Vector3(1, 2, 0), root->transform())->AddComponent<SphereCollider>();
    scene.StepSeconds(2.0);
    // The spheres have a radius of 0.5 and sit level with the root, so the cart rests with its
    // origin at that height.
    EXPECT_NEAR(body->position().y, 0.5f, 0.01f);
    EXPECT_EQ(left->attachedRigidbody(), body);
    EXPECT_EQ(right->attachedRigidbody(), body);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(1, 5, 0), Vector3::down(), hit, 10.0f));
    EXPECT_EQ(hit.collider.get(), right);

    // Destroy does not take effect at once, so frames must run before the colliders are checked.
    // They outlive the body and can still be hit, but now belong to no body.
    Object::Destroy(body);
    scene.runtime.StepFrames(2);
    EXPECT_EQ(right->attachedRigidbody(), nullptr);
    ASSERT_TRUE(Physics::Raycast(Vector3(1, 5, 0), Vector3::down(), hit, 10.0f));
    EXPECT_EQ(hit.rigidbody(), nullptr);
}

}  // namespace
}  // namespace engine
