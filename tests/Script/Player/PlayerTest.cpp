/*
 * Drives a Player component in the shared character scene and checks what it passes on to its
 * neighbours. The fixture adds a LevelManager and the footsteps, then wires the Player inside one
 * batch. Tests call it directly or step simulated time, and read the result from the level
 * manager, the footsteps, the transform or the log.
 */
#include <gtest/gtest.h>

#include "Script/Levels/LevelManager.h"
#include "Script/Misc/FootstepBySpeed.h"
#include "Script/Player/Player.h"
#include "engine/core/object/Transform.h"
#include "engine/core/platform/CaptureLogSink.h"
#include "tests/engine/character/CharacterScene.h"

namespace {

using engine::Vector3;

class PlayerTest : public ::testing::Test, public engine::testing::CharacterScene {
protected:
    PlayerTest() {
        engine::GameObject::Create("Level")->AddComponent<Script::Levels::LevelManager>();
        footsteps = player->AddComponent<Script::Misc::FootstepBySpeed>();
        runtime.BeginBatch();
        component = player->AddComponent<Script::Player::Player>();
        component->actor = "Player";
        component->_characterController = character;
        component->_footstepBySpeed = footsteps;
        component->_weaponHolder = player->transform();
        runtime.EndBatch();
    }
    Script::Misc::FootstepBySpeed* footsteps = nullptr;
    Script::Player::Player* component = nullptr;
};

TEST_F(PlayerTest, RegistersItsObjectAsTheLevelsPlayer) {
    EXPECT_EQ(Script::Levels::LevelManager::Instance()->Player(), player);
    EXPECT_EQ(component->GetWeaponHolder(), player->transform());
}

TEST_F(PlayerTest, FeedsSpeedAndGroundedToTheFootstepsEveryFrame) {
    StepSeconds(0.3);
    EXPECT_EQ(footsteps->currentSpeed, 0.0f);
    EXPECT_TRUE(footsteps->isGrounded);
    character->SetMovementDirection(Vector3(0, 0, 1));
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(footsteps->currentSpeed, character->GetSpeed());
    EXPECT_NEAR(footsteps->currentSpeed, 2.5f, 0.01f);
    // In the air: not grounded, and the speed still the character's.
    player->transform()->SetPosition(Vector3(0, 5, 0));
    StepSeconds(0.2);
    EXPECT_FALSE(footsteps->isGrounded);
    EXPECT_FLOAT_EQ(footsteps->currentSpeed, character->GetSpeed());
    EXPECT_GT(footsteps->currentSpeed, 2.5f);
}

TEST_F(PlayerTest, TurnsTowardsTheOtherParticipantWithinHalfASecondWithoutTilting) {
    // The target lies along +x, a yaw of 90 degrees from the starting 0, and 3 units up, which
    // must not pitch the player. An even turn would stand at 45 after 0.25 s; the second step
    // reaches 0.55 s, past the half second, so the turn has ended.
    auto* npc = Object("Ibu", Vector3(5, 3, 0));
    component->OnConversationStart(npc->transform());
    StepSeconds(0.25);
    float midway = player->transform()->eulerAngles().y;
    EXPECT_GT(midway, 45.0f);  // eased out: more than half the way after half the time
    EXPECT_LT(midway, 90.0f);
    StepSeconds(0.3);
    EXPECT_NEAR(player->transform()->eulerAngles().y, 90.0f, 0.01f);
    EXPECT_NEAR(player->transform()->up().y, 1.0f, 1e-5f);
}

TEST_F(PlayerTest, DoesNotTurnTowardsItsOwnActor) {
    // A separate object that carries the component's actor name. Turning to it would give a yaw of
    // 90, so 0 shows that it is recognised by name, not by identity.
    auto* self = Object("Player", Vector3(5, 0, 0));
    component->OnConversationStart(self->transform());
    StepSeconds(0.6);
    EXPECT_NEAR(player->transform()->eulerAngles().y, 0.0f, 1e-4f);
}

TEST_F(PlayerTest, MissingRequiredReferencesGiveOneLineInsteadOfACrash) {
    engine::CaptureLogSink log;
    // One missing reference is enough for the message, and the count stays at 1 over the whole 0.2
    // s instead of growing with the frames.
    component->_footstepBySpeed = nullptr;
    StepSeconds(0.2);
    EXPECT_EQ(log.Count("[Player] _characterController and _footstepBySpeed must both be set"), 1);
}

TEST_F(PlayerTest, AConversationWithoutAnotherParticipantTurnsNothing) {
    component->OnConversationStart(nullptr);
    StepSeconds(0.6);
    EXPECT_NEAR(player->transform()->eulerAngles().y, 0.0f, 1e-4f);
}

}  // namespace
