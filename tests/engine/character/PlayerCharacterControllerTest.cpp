/*
 * Steps a physics scene holding a floor and one character, and checks where the character ends up,
 * how fast it goes and whether it is grounded. Most tests first step briefly so that it settles on
 * the floor, then give an input, step again and read the result. Tests that run several obstacles
 * build a separate scene for each. Angle clamping is checked on its own, without a scene.
 */
#include <gtest/gtest.h>

#include "engine/core/object/Camera.h"
#include "tests/engine/character/CharacterScene.h"

namespace {

using engine::PlayerCharacterController;
using engine::Quaternion;
using engine::Vector3;

// Inheriting the scene gives each test its own world and lets it use character, player and the
// stepping calls directly.
class PlayerCharacterControllerTest : public ::testing::Test, public engine::testing::CharacterScene {};

TEST_F(PlayerCharacterControllerTest, StandsOnTheFloor) {
    StepSeconds(1);
    EXPECT_TRUE(character->IsGrounded());
    // The capsule is 1.8 m tall, so its centre rests at 0.9. It starts at 0.91 and has 1 cm to
    // settle.
    EXPECT_NEAR(Position().y, 0.9f, 0.02f);
    EXPECT_NEAR(character->GetSpeed(), 0.0f, 1e-3f);
}

TEST_F(PlayerCharacterControllerTest, FallsOntoTheFloorFromAbove) {
    player->transform()->SetPosition(Vector3(0, 3, 0));
    StepSeconds(0.1);
    EXPECT_FALSE(character->IsGrounded());
    // No direction is set, so this speed is the fall itself: GetSpeed includes vertical motion.
    EXPECT_GT(character->GetSpeed(), 0.5f);
    StepSeconds(1.5);
    EXPECT_TRUE(character->IsGrounded());
    EXPECT_NEAR(Position().y, 0.9f, 0.02f);
}

TEST_F(PlayerCharacterControllerTest, WalksAlongItsDirectionAtItsSpeed) {
    StepSeconds(0.2);
    character->SetMovementDirection(Vector3(0, 0, 1));
    StepSeconds(1);
    EXPECT_NEAR(Position().z, 2.5f, 0.1f);
    EXPECT_NEAR(character->GetSpeed(), 2.5f, 0.01f);
    EXPECT_TRUE(character->IsGrounded());
    // Half a direction is half the speed.
    character->SetMovementDirection(Vector3(0.5f, 0, 0));
    StepSeconds(0.5);
    EXPECT_NEAR(character->GetSpeed(), 1.25f, 0.01f);
}

TEST_F(PlayerCharacterControllerTest, StopsAtAWallAndSlidesAlongIt) {
    // The wall's near face is at 2.1 - 0.1 = 2.0, so a capsule of radius 0.3 stops with its centre
    // at 1.7. Two seconds at 2.5 m/s would otherwise carry it 5 m.
    Block("Wall", Vector3(0, 1.5f, 2.1f), Vector3(10, 3, 0.2f));
    StepSeconds(0.2);
    character->SetMovementDirection(Vector3(0, 0, 1));
    StepSeconds(2);
    EXPECT_NEAR(Position().z, 2.0f - 0.3f, 0.03f);
    EXPECT_NEAR(character->GetSpeed(), 0.0f, 0.05f);
    // Pushing diagonally into it slides sideways along it.
    character->SetMovementDirection(Vector3(0.7071f, 0, 0.7071f));
    StepSeconds(1);
    // The sideways part of the push is 0.7071 * 2.5 = 1.77 m/s, so 1.5 m in one second leaves
    // little room for the wall to slow it.
    EXPECT_GT(Position().x, 1.5f);
    EXPECT_LT(Position().z, 2.0f - 0.25f);
}

TEST_F(PlayerCharacterControllerTest, ClimbsAStepNoTallerThanItsStepOffset) {
    struct Case {
        float step;
        bool climbs;
    };
    for (Case c : {Case{0.2f, true}, Case{0.28f, true}, Case{0.45f, false}}) {
        SCOPED_TRACE(c.step);
        engine::testing::CharacterScene scene;
        // The box's centre is at half its height, so it stands on the floor with its top at
        // c.step, and its near face is at z = 4 - 2 = 2. A blocked character therefore stays near
        // 1.7.
        scene.Block("Step", Vector3(0, c.step * 0.5f, 4.0f), Vector3(4, c.step, 4));
        scene.StepSeconds(0.2);
        scene.character->SetMovementDirection(Vector3(0, 0, 1));
        scene.StepSeconds(2);
        if (c.climbs) {
            EXPECT_NEAR(scene.Position().y, c.step + 0.9f, 0.03f);
            EXPECT_GT(scene.Position().z, 3.0f);
            EXPECT_TRUE(scene.character->IsGrounded());
        } else {
            EXPECT_NEAR(scene.Position().y, 0.9f, 0.03f);
            EXPECT_LT(scene.Position().z, 2.0f - 0.25f);
        }
    }
}

TEST_F(PlayerCharacterControllerTest, WalksUpAGentleSlopeButNotASteepOne) {
    struct Case {
        float degrees;
        bool climbs;
    };
    for (Case c : {Case{25.0f, true}, Case{60.0f, false}}) {
        SCOPED_TRACE(c.degrees);
        engine::testing::CharacterScene scene;
        // The ramp is 6 m long, so at 25 degrees it rises about 2.5 m. Its foot is at z = 1, which
        // the character's centre must not reach when the slope is too steep.
        scene.Ramp(c.degrees, 1.0f);
        scene.StepSeconds(0.2);
        scene.character->SetMovementDirection(Vector3(0, 0, 1));
        scene.StepSeconds(3);
        if (c.climbs) {
            EXPECT_GT(scene.Position().y, 1.5f);
        } else {
            EXPECT_LT(scene.Position().y, 0.9f + 0.05f);
            EXPECT_LT(scene.Position().z, 1.0f);
        }
    }
}

TEST_F(PlayerCharacterControllerTest, JumpsAndLands) {
    StepSeconds(0.2);
    character->Jump();
    float highest = 0;
    bool leftGround = false;
    for (int i = 0; i < 120; ++i) {
        runtime.Step();
        // The peak falls somewhere between the start and the end, so height and ground contact are
        // sampled after every step. By the last one the character has landed again.
        highest = std::max(highest, Position().y);
        leftGround = leftGround || !character->IsGrounded();
    }
    EXPECT_TRUE(leftGround);
    EXPECT_NEAR(highest, 0.9f + character->jumpHeight, 0.1f);
    EXPECT_TRUE(character->IsGrounded());
    EXPECT_NEAR(Position().y, 0.9f, 0.02f);
}

TEST_F(PlayerCharacterControllerTest, AJumpInTheAirDoesNothing) {
    player->transform()->SetPosition(Vector3(0, 5, 0));
    StepSeconds(0.1);
    character->Jump();
    StepSeconds(0.1);
    // Still moving down: an accepted jump would have turned the velocity upwards.
    EXPECT_LT(character->velocity().y, 0.0f);
}

TEST_F(PlayerCharacterControllerTest, YawIsAppliedAtTheNextStepAndCleared) {
    character->AddYawInput(90);
    EXPECT_EQ(character->pendingYaw(), 90.0f);
    // Several steps may fit in this time, so a yaw that was not cleared would turn the character
    // past +x.
    StepSeconds(0.05);
    EXPECT_EQ(character->pendingYaw(), 0.0f);
    EXPECT_TRUE(Vector3::Approximately(player->transform()->forward(), Vector3::right(), 1e-4f));
}

TEST_F(PlayerCharacterControllerTest, PitchTurnsTheViewTargetAndZeroDoesNothing) {
    character->AddPitchInput(30, -80, 80);
    EXPECT_FLOAT_EQ(character->pitch(), 30.0f);
    // Positive pitch raises the view.
    Vector3 f = character->viewTarget->forward();
    // Pitch reaches the view target at once, without a step, unlike yaw. The sine of 30 degrees is
    // 0.5.
    EXPECT_GT(f.y, 0.49f);
    // Turns the view target back behind the controller's back while its own pitch is still 30. A
    // zero input must leave that rotation alone and not write the stored pitch again.
    character->viewTarget->SetLocalRotation(Quaternion::identity());
    character->AddPitchInput(0, -80, 80);
    EXPECT_EQ(Quaternion::Dot(character->viewTarget->localRotation(), Quaternion::identity()), 1.0f);
}

TEST(PlayerCharacterControllerClamp, ClampsModulo360) {
    struct Case {
        float angle, min, max, expected;
    };
    // An angle outside the range goes to the limit nearer on the circle: 170 is 90 degrees from 80
    // but 110 from -80, and for 190 it is the reverse.
    const Case cases[] = {
        {50, -80, 80, 50},    {90, -80, 80, 80},   {-95, -80, 80, -80}, {370, -80, 80, 10},
        {270, -80, 80, -80},  // -90 on the circle: nearer the lower limit
        {170, -80, 80, 80},   // nearer the upper limit
        {190, -80, 80, -80},  // -170: nearer the lower limit
        {-720, -80, 80, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(PlayerCharacterController::ClampAngle(c.angle, c.min, c.max), c.expected, 1e-4f) << c.angle;
}

TEST_F(PlayerCharacterControllerTest, CrouchSwitchesToTheCrouchedCameraAndBack) {
    auto* low = Object("CrouchCamera", Vector3(0, 0.9f, 0), character->viewTarget.get())->AddComponent<engine::Camera>();
    // Switched off first, so finding it enabled later proves that Crouch did it.
    low->SetEnabled(false);
    character->crouchedCamera = low;
    StepSeconds(0.2);
    character->Crouch();
    EXPECT_TRUE(character->isCrouched());
    EXPECT_EQ(character->GetCameraTransform(), low->transform());
    EXPECT_TRUE(low->enabled());
    EXPECT_FALSE(character->viewCamera->enabled());
    StepSeconds(0.5);
    EXPECT_TRUE(character->IsGrounded());
    character->UnCrouch();
    StepSeconds(0.1);
    EXPECT_FALSE(character->isCrouched());
    EXPECT_EQ(character->GetCameraTransform(), character->viewCamera->transform());
}

TEST_F(PlayerCharacterControllerTest, StaysCrouchedUnderALowCeiling) {
    StepSeconds(0.2);
    character->Crouch();
    StepSeconds(0.1);
    // Added only once the character is crouched, because a standing capsule reaches 1.8 m and
    // would already overlap it.
    Block("Ceiling", Vector3(0, 1.5f, 0), Vector3(4, 0.2f, 4));  // bottom at 1.4 m
    character->UnCrouch();
    StepSeconds(0.2);
    EXPECT_TRUE(character->isCrouched());
}

}  // namespace

namespace {

struct Entered : engine::Component {
    int count = 0;
    void OnTriggerEnter(engine::Collider*) override { ++count; }
};

TEST_F(PlayerCharacterControllerTest, TriggersSeeTheWalkingCharacter) {
    // The box covers z from 1.75 to 2.25, across the path. The walk is about 1.5 * 2.5 = 3.75 m,
    // so the character enters, crosses and leaves, and the count must still be 1.
    auto* trigger = Box("Trigger", Vector3(0, 1, 2), Vector3(2, 2, 0.5f));
    trigger->SetIsTrigger(true);
    auto* seen = trigger->gameObject()->AddComponent<Entered>();
    StepSeconds(0.2);
    character->SetMovementDirection(Vector3(0, 0, 1));
    StepSeconds(1.5);
    EXPECT_EQ(seen->count, 1);
    // The trigger does not stop it.
    EXPECT_GT(Position().z, 3.0f);
}

}  // namespace
