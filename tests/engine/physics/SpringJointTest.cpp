#include "engine/physics/SpringJoint.h"

#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

#include <cmath>
#include <vector>

namespace engine {
namespace {

using testing::PhysicsScene;

// A 1 kg ball hanging on a stiff spring from a kinematic anchor without colliders, set up as a
// held object is: connected anchor at the anchor's origin, no rest length.
class SpringJointTest : public ::testing::Test {
protected:
    void SetUp() override {
        anchor = scene.Object("Anchor", Vector3(0, 2, 0))->AddComponent<Rigidbody>();
        anchor->isKinematic = true;
        anchor->collisionDetectionMode = CollisionDetectionMode::ContinuousSpeculative;
        ball = scene.Sphere("Ball", Vector3(0.5f, 1.5f, 0), 0.25f);
        body = ball->gameObject()->AddComponent<Rigidbody>();
        joint = ball->gameObject()->AddComponent<SpringJoint>();
        joint->connectedBody = anchor;
        joint->autoConfigureConnectedAnchor = false;
        joint->connectedAnchor = Vector3::zero();
        joint->spring = 800.0f;
        joint->damper = 55.0f;
        joint->minDistance = 0.0f;
        joint->maxDistance = 0.0f;
        joint->tolerance = 0.01f;
        joint->enableCollision = false;
        body->drag = 6.0f;
        body->angularDrag = 2.0f;
    }

    // Walks the anchor to `target` at 3 m/s, moving it after each frame as a grabber does, and
    // holds it there until `seconds` have passed.
    void HoldAt(const Vector3& target, double seconds) {
        Vector3 at = anchor->position();
        for (double t = 0; t < seconds; t += 1.0 / 60.0) {
            at = Vector3::MoveTowards(at, target, 3.0f / 60.0f);
            anchor->MovePosition(at);
            scene.runtime.Step();
        }
    }

    PhysicsScene scene;
    Rigidbody* anchor = nullptr;
    SphereCollider* ball = nullptr;
    Rigidbody* body = nullptr;
    SpringJoint* joint = nullptr;
};

TEST_F(SpringJointTest, TheBodySettlesNearTheAnchorAndFollowsIt) {
    scene.StepSeconds(2.0);
    EXPECT_LT(Vector3::Distance(body->position(), anchor->position()), 0.05f);
    EXPECT_LT(body->velocity().magnitude(), 0.05f);

    HoldAt(Vector3(3, 2, 1), 2.0);
    EXPECT_TRUE(Vector3::Approximately(anchor->transform()->position(), Vector3(3, 2, 1), 1e-4f));
    EXPECT_LT(Vector3::Distance(body->position(), Vector3(3, 2, 1)), 0.05f);
}

// The grab's spring on a free 1 kg body 1 m from its anchor: the distance follows the implicit
// step of x'' = -(k/m) x - (c/m) x' (see SpringConstraint) and is within 1 cm when it predicts.
TEST_F(SpringJointTest, A1kgBodyOnSpring800Damper55SettlesWhenTheEquationsSay) {
    body->useGravity = false;
    body->drag = 0.0f;
    body->angularDrag = 0.0f;
    joint->tolerance = 0.0f;  // the equations alone, without a slack band
    ball->transform()->SetPosition(Vector3(1, 2, 0));
    PhysicsWorld& world = scene.runtime.Get<PhysicsWorld>();
    const float h = 0.02f, k = 800.0f, c = 55.0f, m = 1.0f;

    // The equations, stepped as the solver steps them; `settle` the first step after which the
    // distance stays under 1 cm.
    std::vector<float> predicted;
    float x = 1.0f, v = 0.0f;
    for (int n = 0; n < 50; ++n) {
        v = (v - h * (k / m) * x) / (1.0f + h * c / m + h * h * k / m);
        x += h * v;
        predicted.push_back(x);
    }
    int settle = 0;
    for (int n = 49; n >= 0 && std::fabs(predicted[static_cast<std::size_t>(n)]) < 0.01f; --n) settle = n;
    // The exact motion stays within 1 cm from 0.22 s on; the implicit step, a little more damped,
    // from its 14th step (0.28 s).
    EXPECT_EQ(settle, 13);

    for (int n = 0; n < 50; ++n) {
        world.Step(h);
        float distance = Vector3::Distance(body->position(), anchor->position());
        ASSERT_NEAR(distance, std::fabs(predicted[static_cast<std::size_t>(n)]), 1e-3f) << "step " << n;
        if (n >= settle) {
            ASSERT_LT(distance, 0.01f) << "step " << n;
        }
    }
    EXPECT_GT(body->position().x, 0.0f) << "it came in along the line, without overshooting";
}

TEST_F(SpringJointTest, WithCollisionsAgainstAWallSwitchedOffItPassesTheWall) {
    scene.StepSeconds(1.0);
    BoxCollider* wall = scene.Box("Wall", Vector3(1.5f, 2, 0), Vector3(0.4f, 4, 4));

    Physics::IgnoreCollision(ball, wall);
    EXPECT_TRUE(Physics::GetIgnoreCollision(wall, ball));
    HoldAt(Vector3(3, 2, 0), 2.0);
    EXPECT_GT(body->position().x, 2.9f) << "passed through the wall";

    Physics::IgnoreCollision(ball, wall, false);
    EXPECT_FALSE(Physics::GetIgnoreCollision(ball, wall));
    HoldAt(Vector3(0, 2, 0), 2.0);
    EXPECT_GT(body->position().x, 1.7f + 0.25f - 0.02f) << "stopped by the wall";
    EXPECT_LT(body->position().x, 1.7f + 0.25f + 0.05f);
}

TEST_F(SpringJointTest, WithoutAConnectedBodyItAnchorsToAWorldPoint) {
    joint->connectedBody = nullptr;
    joint->connectedAnchor = Vector3(-2, 1, 0);
    scene.StepSeconds(2.0);
    EXPECT_LT(Vector3::Distance(body->position(), Vector3(-2, 1, 0)), 0.05f);
}

TEST_F(SpringJointTest, AutomaticConfigurationKeepsTheStartingOffset) {
    joint->autoConfigureConnectedAnchor = true;
    body->useGravity = false;
    scene.StepSeconds(1.0);
    EXPECT_TRUE(Vector3::Approximately(joint->connectedAnchor, Vector3(0.5f, -0.5f, 0), 1e-4f));
    EXPECT_TRUE(Vector3::Approximately(body->position(), Vector3(0.5f, 1.5f, 0), 1e-3f));
    HoldAt(Vector3(0, 4, 0), 2.0);
    EXPECT_LT(Vector3::Distance(body->position(), Vector3(0.5f, 3.5f, 0)), 0.05f);
}

TEST_F(SpringJointTest, AMaximumDistanceLeavesTheBodyFreeInsideIt) {
    joint->maxDistance = 1.0f;
    body->useGravity = false;
    body->drag = 0.0f;
    scene.StepSeconds(1.0);
    // 0.71 m from the anchor: inside the range, nothing pulls.
    EXPECT_TRUE(Vector3::Approximately(body->position(), Vector3(0.5f, 1.5f, 0), 1e-4f));
}

TEST_F(SpringJointTest, DestroyingTheJointLetsTheBodyFall) {
    scene.StepSeconds(1.0);
    Object::Destroy(joint);
    scene.StepSeconds(1.0);
    EXPECT_LT(body->position().y, 1.0f);
}

}  // namespace
}  // namespace engine
