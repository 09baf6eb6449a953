/*
 * Follows a weapon pickup from being taken to its last shot. Executing its option moves the gun
 * into the player's holder and shows the shoot button; a click then spends a round, plays the shot
 * feedback and sends a ray from the camera, and the last round puts the gun back and hides the
 * button. The HUD button, its label and the player's holder belong to the scene, so the tests read
 * the provider's effects there. SetUp ends with a frame, which the provider needs to find the main
 * camera before the first shot.
 */
#include "Script/Interactions/InteractProvider/WeaponInteractProvider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/Script/Interactions/InteractionScene.h"
#include "tests/Script/Interactions/Recorders.h"
#include "Script/Dialogues/NpcAktor.h"
#include "Script/Player/Player.h"
#include "engine/animation/Animator.h"
#include "engine/core/platform/CaptureLogSink.h"
#include "engine/feedback/FeedbackPlayer.h"

namespace {

using namespace Script::Interactions;
using Script::Interactions::InteractProvider::WeaponInteractProvider;
using Script::Interactions::testing::InteractionScene;
using Script::Interactions::testing::MessageRecorder;
using Labels = std::vector<std::string>;

// A gun pickup off to the side, the player's weapon holder, the HUD's shoot button and an NPC
// 5 m straight ahead of the camera.
class WeaponTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The holder hangs under the camera, so a gun placed in it follows the view.
        auto* holder = scene.Object("WeaponHolder", engine::Vector3::zero(), scene.camera->transform());
        holder->transform()->SetLocalPosition(engine::Vector3(0.25f, -0.25f, 0.45f));
        auto* player = scene.player->AddComponent<Script::Player::Player>();
        player->_weaponHolder = holder->transform();

        auto* buttonObject = engine::GameObject::Create("ShootButton");
        shoot = buttonObject->AddComponent<engine::Button>();
        label = engine::GameObject::Create("Label", buttonObject->transform())->AddComponent<engine::Text>();
        // Starts hidden, so finding it active later proves that taking the gun showed it.
        buttonObject->SetActive(false);
        scene.hud->_weaponButton.ButtonShoot = shoot;
        scene.hud->_weaponButton.ButtonText = label;

        pickup = scene.Interactable("Pickup", 2.0f, 6.0f)->gameObject();
        gun = scene.Object("Senapan", engine::Vector3::zero(), pickup->transform());
        // An offset other than zero, so the tests can see that it survives the move from the
        // pickup to the holder.
        gun->transform()->SetLocalPosition(engine::Vector3(0.1f, 0.2f, 0.3f));
        provider = pickup->AddComponent<WeaponInteractProvider>();
        provider->interactionLabel = "Ambil senapan";
        provider->_weaponRuntime = gun->transform();
        // -1 has all bits set, so the ray accepts every layer; the default of 0 accepts none.
        provider->_shootMask = -1;
        auto* equipObject = scene.Object("EquipFeedback", engine::Vector3::zero());
        equipFeedback = equipObject->AddComponent<engine::FeedbackPlayer>();
        provider->_weaponFeedbackOnEquip = equipFeedback;
        auto* shotObject = scene.Object("ShotFeedback", engine::Vector3::zero());
        shotFeedback = shotObject->AddComponent<engine::FeedbackPlayer>();
        provider->_weaponFeedbackOnShot = shotFeedback;

        // A box 1 m deep centred at z = 5.5 has its front face at 5, in the line of the shot.
        npc = scene.Box("Warga", engine::Vector3(0, 1.6f, 5.5f), engine::Vector3(1, 1, 1))->gameObject();
        animator = npc->AddComponent<engine::Animator>();
        animator->triggers = {"Hit"};
        auto* aktor = npc->AddComponent<Script::Dialogues::NpcAktor>();
        aktor->_animator = animator;
        scene.Frame();  // everything starts: the provider takes the main camera
    }

    // Executes the option without the panel. The ASSERT leaves only this helper when it fails; the
    // calling test carries on.
    void Take() {
        std::vector<InteractionOption> options;
        provider->GetOptions(InteractionContext{}, options);
        ASSERT_EQ(options.size(), 1u);
        options[0].Execute();
    }
    bool Shoot() { return shoot->Click(); }
    bool Hit() const { return animator->GetTrigger(WeaponInteractProvider::HitHash); }

    InteractionScene scene;
    engine::CaptureLogSink log;
    engine::Button* shoot = nullptr;
    engine::Text* label = nullptr;
    engine::GameObject* pickup = nullptr;
    engine::GameObject* gun = nullptr;
    WeaponInteractProvider* provider = nullptr;
    engine::FeedbackPlayer* equipFeedback = nullptr;
    engine::FeedbackPlayer* shotFeedback = nullptr;
    engine::GameObject* npc = nullptr;
    engine::Animator* animator = nullptr;
    std::vector<std::string> lines;
    // Kept below scene and lines, which its initializer uses.
    MessageRecorder messages{scene.runtime, lines, {"Shoot", "Interact"}};
};

TEST_F(WeaponTest, TheDefaultsAndTheOption) {
    WeaponInteractProvider fresh;
    EXPECT_EQ(fresh._maxAmmo, 10);
    EXPECT_EQ(fresh._shootRange, 100.0f);
    EXPECT_EQ(fresh._shootMask, 0);
    EXPECT_EQ(fresh.curretAmmo, 0);
    EXPECT_FALSE(fresh._isEquip);
    EXPECT_EQ(WeaponInteractProvider::HitHash, engine::Animator::StringToHash("Hit"));
    EXPECT_EQ(provider->_fpCamera.get(), scene.camera) << "the main camera, taken when started";

    std::vector<InteractionOption> options;
    provider->GetOptions(InteractionContext{}, options);
    ASSERT_EQ(options.size(), 1u);
    EXPECT_EQ(options[0].Label, "Ambil senapan");
    EXPECT_EQ(options[0].Priority, 1);
    EXPECT_EQ(options[0].InputType, InteractInputType::Tap);
    EXPECT_FALSE(options[0].IsAvailable) << "always available";
}

// Unlike the use and talk providers, this one ignores the flag. The id is set so that the empty
// list cannot be explained by an empty id.
TEST_F(WeaponTest, OfferedEvenOutOfPlayAndTakingItSendsNoInteractMessage) {
    provider->SetCanInteract(false);
    provider->interactionId = "Senapan";
    Take();
    EXPECT_TRUE(provider->isEquip());
    EXPECT_TRUE(lines.empty());
}

TEST_F(WeaponTest, TenShotsEmptyTheMagazineAndPutTheGunBackUnderThePickup) {
    Take();
    EXPECT_EQ(label->text(), "Tembak 10/10");
    EXPECT_TRUE(shoot->gameObject()->activeSelf());
    EXPECT_TRUE(gun->activeSelf());
    EXPECT_EQ(gun->transform()->parent()->gameObject()->name(), "WeaponHolder");
    EXPECT_TRUE(engine::Vector3::Approximately(gun->transform()->localPosition(), engine::Vector3(0.1f, 0.2f, 0.3f), 1e-5f))
        << "the authored local offset, in the hands";
    EXPECT_EQ(equipFeedback->playCount(), 1);

    // One shot gives 9, eight more give 1, and the tenth gives 0 and puts the gun away within the
    // same click.
    ASSERT_TRUE(Shoot());
    EXPECT_EQ(label->text(), "Tembak 9/10");
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(Shoot());
    EXPECT_EQ(label->text(), "Tembak 1/10");
    EXPECT_TRUE(shoot->gameObject()->activeSelf());
    ASSERT_TRUE(Shoot());
    EXPECT_EQ(label->text(), "Tembak 0/10");
    EXPECT_FALSE(shoot->gameObject()->activeSelf());
    EXPECT_FALSE(gun->activeSelf());
    EXPECT_EQ(gun->transform()->parent(), pickup->transform());
    EXPECT_FALSE(provider->isEquip());
    // The listener is taken off with the gun; a leftover one would add up with the listener of the
    // next equip.
    EXPECT_EQ(shoot->onClick().listenerCount(), 0);
    EXPECT_EQ(shotFeedback->playCount(), 10);
    EXPECT_EQ(lines.size(), 10u) << "every shot hit the NPC ahead";
}

// Seven of ten rounds are spent, so three are left, and the refill sets the count to 10 instead of
// adding up to 13. The gun is already equipped, so the equip steps are not run again; a second
// listener would make one tap cost two rounds.
TEST_F(WeaponTest, TakingItAgainWithThreeLeftOnlyRefills) {
    Take();
    for (int i = 0; i < 7; ++i) ASSERT_TRUE(Shoot());
    EXPECT_EQ(label->text(), "Tembak 3/10");
    Take();
    EXPECT_EQ(label->text(), "Tembak 10/10");
    EXPECT_EQ(provider->curretAmmo, 10);
    EXPECT_EQ(equipFeedback->playCount(), 1) << "no equip feedback on a refill";
    EXPECT_EQ(shoot->onClick().listenerCount(), 1);
    ASSERT_TRUE(Shoot());
    EXPECT_EQ(label->text(), "Tembak 9/10") << "one shot per tap: one listener";
}

// Emptying the magazine clears the equipped state, so this take runs the equip steps once more: a
// second feedback, the gun back in the holder, and again a single listener.
TEST_F(WeaponTest, TakingItAfterItWasPutAwayEquipsInFull) {
    Take();
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(Shoot());
    Take();
    EXPECT_TRUE(gun->activeSelf());
    EXPECT_EQ(gun->transform()->parent()->gameObject()->name(), "WeaponHolder");
    EXPECT_TRUE(shoot->gameObject()->activeSelf());
    EXPECT_EQ(equipFeedback->playCount(), 2);
    EXPECT_EQ(shoot->onClick().listenerCount(), 1);
    EXPECT_EQ(label->text(), "Tembak 10/10");
}

TEST_F(WeaponTest, AHitOnTheNpcSetsItsHitTriggerThenSendsShootNpc) {
    Take();
    ASSERT_TRUE(Shoot());
    EXPECT_TRUE(Hit());
    // The message carries the fixed word "Npc", not the name of the object, which is "Warga".
    EXPECT_EQ(lines, (Labels{"Shoot Npc"}));
}

struct Blocker {
    const char* name;
    bool trigger;
    bool childOnly;  // the NPC's collider sits on a child without NpcAktor
    bool hits;
};

class WeaponRayTest : public WeaponTest, public ::testing::WithParamInterface<Blocker> {};

// A solid wall at z = 3.5 stands before the NPC's front face at 5 and takes the shot, while a
// trigger in the same place lets the ray pass. In the child case the ray meets a collider whose
// own object has no NpcAktor; the one on the parent does not count.
TEST_P(WeaponRayTest, WhatTheShotRayMeetsFirstDecides) {
    const Blocker& b = GetParam();
    if (b.childOnly) {
        // Removed at once, so that only the child's collider can be met by the shot.
        engine::Object::DestroyImmediate(npc->GetComponent<engine::BoxCollider>());
        auto* child = scene.Object("Badan", npc->transform()->position(), npc->transform());
        child->AddComponent<engine::BoxCollider>();
    } else {
        auto* wall = scene.Box(b.name, engine::Vector3(0, 1.6f, 3.5f), engine::Vector3(2, 2, 0.2f));
        wall->SetIsTrigger(b.trigger);
    }
    Take();
    ASSERT_TRUE(Shoot());
    EXPECT_EQ(Hit(), b.hits) << b.name;
    // The message and the trigger go together: a shot that counts sends one line, and any other
    // sends none.
    EXPECT_EQ(lines.size(), b.hits ? 1u : 0u) << b.name;
}

// The last argument names the tests after the blockers, so each name must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Shots, WeaponRayTest,
                         ::testing::Values(Blocker{"Wall", false, false, false}, Blocker{"Trigger", true, false, true},
                                           Blocker{"Child", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Ammunition, shot feedback and putting the gun away depend on the click alone and not on whether
// the ray hits something.
TEST_F(WeaponTest, WithNoLayerInTheMaskNothingIsHitButTheMagazineStillEmpties) {
    provider->_shootMask = 0;
    Take();
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(Shoot());
    EXPECT_FALSE(Hit());
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(shotFeedback->playCount(), 10);
    EXPECT_FALSE(provider->isEquip());
}

}  // namespace
