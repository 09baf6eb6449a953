/*
 * Moves colliders into and out of a trigger volume and checks the enter and exit reports on both
 * sides. The fixture builds the volume with a probe, and Mover adds a moving body with a second
 * probe, so a test can compare what each object was told. Probes store plain collider pointers,
 * which the tests compare by identity.
 */
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/physics/Physics.h"

namespace engine {
namespace {

using testing::PhysicsScene;

// Records the trigger reports its object receives.
class TriggerProbe : public Component {
public:
    void OnTriggerEnter(Collider* other) override { entered.push_back(other); }
    void OnTriggerExit(Collider* other) override { exited.push_back(other); }
    std::vector<Collider*> entered;
    std::vector<Collider*> exited;
};

// The volume fills x from -1 to 1 and y from 0 to 2. It has no rigid body, so a report depends on
// the other collider having one.
class TriggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        volume = scene.Box("Volume", Vector3(0, 1, 0), Vector3(2, 2, 2));
        volume->SetIsTrigger(true);
        volumeProbe = volume->gameObject()->AddComponent<TriggerProbe>();
    }
    // A floating box at x that moves to +X at `speed` m/s.
    Rigidbody* Mover(float x, float speed) {
        Rigidbody* body = scene.DynamicBox("Mover", Vector3(x, 1, 0), 0.5f);
        body->useGravity = false;
        body->SetVelocity(Vector3(speed, 0, 0));
        // moverProbe follows the latest call; a second Mover in one test would replace the pointer
        // to the first one's probe.
        moverProbe = body->gameObject()->AddComponent<TriggerProbe>();
        return body;
    }

    PhysicsScene scene;
    BoxCollider* volume = nullptr;
    TriggerProbe* volumeProbe = nullptr;
    TriggerProbe* moverProbe = nullptr;
};

TEST_F(TriggerTest, EntryIsReportedOnceToBothSidesAndNotAgainWhileItStays) {
    Rigidbody* mover = Mover(-3.0f, 4.0f);
    Collider* moverCollider = mover->GetComponent<Collider>();
    // After 0.4 s the centre is at -3 + 1.6 = -1.4 and the front face at -1.15, just short of the
    // volume. After 0.8 s the centre is at 0.2, well inside.
    scene.StepSeconds(0.4);
    EXPECT_TRUE(volumeProbe->entered.empty());
    scene.StepSeconds(0.4);  // inside now
    mover->SetVelocity(Vector3::zero());
    scene.StepSeconds(1.0);
    ASSERT_EQ(volumeProbe->entered.size(), 1u);
    EXPECT_EQ(volumeProbe->entered[0], moverCollider);
    ASSERT_EQ(moverProbe->entered.size(), 1u);
    EXPECT_EQ(moverProbe->entered[0], volume);
    EXPECT_TRUE(volumeProbe->exited.empty());

    mover->SetVelocity(Vector3(4, 0, 0));
    scene.StepSeconds(1.0);
    EXPECT_EQ(volumeProbe->entered.size(), 1u);
    ASSERT_EQ(volumeProbe->exited.size(), 1u);
    EXPECT_EQ(volumeProbe->exited[0], moverCollider);
    EXPECT_EQ(moverProbe->exited.size(), 1u);
}

TEST_F(TriggerTest, EnteringAgainAfterLeavingIsANewEntry) {
    // The box starts inside the volume, and that first overlap already counts as an entry; the
    // return from x = 5 is the second, with the one exit between them.
    Rigidbody* mover = Mover(0.0f, 0.0f);
    scene.StepSeconds(0.1);
    mover->transform()->SetPosition(Vector3(5, 1, 0));
    scene.StepSeconds(0.1);
    mover->transform()->SetPosition(Vector3(0, 1, 0));
    scene.StepSeconds(0.1);
    EXPECT_EQ(volumeProbe->entered.size(), 2u);
    EXPECT_EQ(volumeProbe->exited.size(), 1u);
}

TEST_F(TriggerTest, ReportsGoToTheBodysObjectForAChildCollider) {
    GameObject* player = scene.Object("Player", Vector3(0, 5, 0));
    auto* body = player->AddComponent<Rigidbody>();
    body->isKinematic = true;
    auto* playerProbe = player->AddComponent<TriggerProbe>();
    auto* feet = scene.Object("Feet", Vector3(0, 5, 0), player->transform())->AddComponent<SphereCollider>();
    // At y = 5 the sphere is far above the volume's top at 2, so the only entry comes from the
    // move below.
    scene.StepSeconds(0.1);
    player->transform()->SetPosition(Vector3(0, 1, 0));
    scene.StepSeconds(0.1);
    ASSERT_EQ(playerProbe->entered.size(), 1u);
    EXPECT_EQ(playerProbe->entered[0], volume);
    ASSERT_EQ(volumeProbe->entered.size(), 1u);
    // The volume is told of the child collider itself, while the matching report goes to the
    // parent that holds the body.
    EXPECT_EQ(volumeProbe->entered[0], feet);
}

TEST_F(TriggerTest, NoReportWithoutARigidBodyOrForAnIgnoredPair) {
    // Overlaps the volume from the start, but neither of the two has a rigid body.
    BoxCollider* still = scene.Box("Still", Vector3(0, 1, 0), Vector3(1, 1, 1));
    Rigidbody* mover = Mover(5.0f, 0.0f);
    // The pair is ignored while the mover is still outside, so no entry can come first.
    Physics::IgnoreCollision(volume, mover->GetComponent<Collider>());
    scene.StepSeconds(0.1);
    mover->transform()->SetPosition(Vector3(0, 1, 0));
    scene.StepSeconds(0.5);
    EXPECT_TRUE(volumeProbe->entered.empty());
    (void)still;
}

TEST_F(TriggerTest, AHandlerMayDestroyWhatEnteredAndTheLastColliderGoesCleanly) {
    struct Destroyer : Component {
        // Destroys the other object while the report is still being delivered, so the physics code
        // must not touch that collider again afterwards.
        void OnTriggerEnter(Collider* other) override { Object::DestroyImmediate(other->gameObject()); }
    };
    volume->gameObject()->AddComponent<Destroyer>();
    Mover(0.0f, 0.0f);
    scene.StepSeconds(0.1);
    // Only the count is checked, because the stored pointer now refers to a destroyed collider.
    EXPECT_EQ(volumeProbe->entered.size(), 1u);
    Object::DestroyImmediate(volume->gameObject());
    scene.StepSeconds(0.1);
}

}  // namespace
}  // namespace engine
