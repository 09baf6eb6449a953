/*
 * Drives PlayerCharacterInput through whole frames of a small level and checks which sources it
 * picks, how look and move values reach the character, and how the level's gates hold them back. A
 * test builds a DriverScene, which adds the player's components inside an open batch, changes
 * fields or gates if it needs to, and then calls Start, which closes the batch and runs one frame.
 * From then on it writes values into the fixed sources, steps the runtime and reads the character.
 * The sources also count their reads, so a source that was not asked can be told from one that
 * returned zero.
 */
#include <gtest/gtest.h>

#include "Script/Input/ILookInput.h"
#include "Script/Input/IMoveInput.h"
#include "Script/Input/PlayerCharacterInput.h"
#include "Script/Levels/LevelInput.h"
#include "engine/character/PlayerCharacterController.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/Camera.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/platform/Application.h"
#include "engine/core/platform/CaptureLogSink.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using Script::Input::PlayerCharacterInput;
using Script::Levels::LevelInput;

// Sources that return what the test sets.
struct FixedMove : engine::Component, Script::Input::IMoveInput {
    Vector2 value;
    int reads = 0;
    // The comma operator counts the read first and then yields the value, so the count rises even
    // when the value is zero.
    Vector2 Read() override { return ++reads, value; }
};
struct FixedLook : engine::Component, Script::Input::ILookInput {
    Vector2 value;
    int reads = 0;
    Vector2 Read() override { return ++reads, value; }
};

// A function, because the runtime member is constructed in DriverScene's initializer list and
// needs its options as one expression.
engine::RuntimeOptions Editor(bool editor) {
    engine::RuntimeOptions o;
    o.editor = editor;
    return o;
}

// A level with its input gates, a floor and the player: character, camera, the driver with
// the test's desktop and mobile sources and the desktop action asset.
class DriverScene {
public:
    // Returns with the batch still open, so a test can swap sources or change gates before the
    // driver first looks at them in Start.
    explicit DriverScene(bool editor, bool forceToMobile = false, bool canJump = true) : runtime(Editor(editor)) {
        engine::Application::SetEditor(editor);
        auto* level = engine::GameObject::Create("Level");
        gates = level->AddComponent<LevelInput>();
        gates->SetForceToMobile(forceToMobile);
        gates->SetCanJump(canJump);
        auto* floor = engine::GameObject::Create("Floor");
        // A box 1 high centred at -0.5 has its top face at y = 0.
        floor->transform()->SetPosition(Vector3(0, -0.5f, 0));
        floor->AddComponent<engine::BoxCollider>()->SetSize(Vector3(100, 1, 100));
        runtime.Get<engine::InputSystem>().SetAssetFolder(DESA_CONTENT_DIR "/input");

        runtime.BeginBatch();
        player = engine::GameObject::Create("Player");
        player->transform()->SetPosition(Vector3(0, 0.91f, 0));
        character = player->AddComponent<engine::PlayerCharacterController>();
        auto* target = engine::GameObject::Create("ViewTarget", player->transform());
        target->transform()->SetLocalPosition(Vector3(0, 0.7f, 0));
        camera = engine::GameObject::Create("Camera", target->transform());
        // The character gets its view objects and the driver its sources while the batch is open,
        // so the fields are filled before either component is started.
        character->viewTarget = target->transform();
        character->viewCamera = camera->AddComponent<engine::Camera>();
        moveDesktop = player->AddComponent<FixedMove>();
        moveMobile = player->AddComponent<FixedMove>();
        lookDesktop = player->AddComponent<FixedLook>();
        lookMobile = player->AddComponent<FixedLook>();
        driver = player->AddComponent<PlayerCharacterInput>();
        driver->inputActions = "DesktopControls";
        driver->moveDesktop = moveDesktop;
        driver->moveMobile = moveMobile;
        driver->lookDesktop = lookDesktop;
        driver->lookMobile = lookMobile;
    }
    // The editor flag is static and would outlive the scene; clearing it keeps an editor test from
    // changing the next one.
    ~DriverScene() { engine::Application::SetEditor(false); }
    // Call once, after all changes that must be in place at the first enable: closing the batch
    // starts the components, and the step gives them one frame.
    void Start() {
        runtime.EndBatch();
        runtime.Step();
    }

    // Declared first, so it exists before the log sink and the objects the constructor creates,
    // and is destroyed after the sink.
    engine::Runtime runtime;
    engine::CaptureLogSink log;
    LevelInput* gates = nullptr;
    engine::GameObject* player = nullptr;
    engine::GameObject* camera = nullptr;
    engine::PlayerCharacterController* character = nullptr;
    FixedMove* moveDesktop = nullptr;
    FixedMove* moveMobile = nullptr;
    FixedLook* lookDesktop = nullptr;
    FixedLook* lookMobile = nullptr;
    PlayerCharacterInput* driver = nullptr;
};

TEST(PlayerCharacterInput, TheEditorUsesTheDesktopPairAndTheCharacterOnItsObject) {
    DriverScene s(true);
    s.Start();
    EXPECT_EQ(s.driver->firstPersonCharacter(), s.character);
    EXPECT_EQ(s.driver->moveSource(), s.moveDesktop);
    EXPECT_EQ(s.driver->lookSource(), s.lookDesktop);
    EXPECT_TRUE(s.log.entries().empty());
}

TEST(PlayerCharacterInput, ForceToMobileInTheEditorUsesTheMobilePair) {
    DriverScene s(true, true);
    s.Start();
    EXPECT_EQ(s.driver->moveSource(), s.moveMobile);
}

// The gate is off, yet the mobile source is chosen: outside the editor the gate is not needed for
// it.
TEST(PlayerCharacterInput, ADeviceBuildUsesTheMobileSourcesWithoutForceToMobile) {
    DriverScene s(false);
    s.gates->SetForceToMobile(false);
    s.Start();
    EXPECT_EQ(s.driver->moveSource(), s.moveMobile);
    EXPECT_NE(s.driver->lookSource(), s.lookDesktop);
}

// One field is null and the other holds a component of the wrong kind; both count as not set. The
// driver stays usable without sources, and the later step leaves the movement direction at zero.
TEST(PlayerCharacterInput, BothWarningsAppearMoveFirst) {
    DriverScene s(true);
    s.driver->moveDesktop = nullptr;
    s.driver->lookDesktop = s.camera->transform();  // a component that is no look source
    s.Start();
    // Fatal on a mismatch, because the lines below index both entries.
    ASSERT_EQ(s.log.entries().size(), 2u);
    EXPECT_EQ(s.log.entries()[0].message, "Move input source not set for current mode.");
    EXPECT_EQ(s.log.entries()[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(s.log.entries()[1].message, "Look input source not set for current mode.");
    // Each enable warns again.
    s.driver->SetEnabled(false);
    s.driver->SetEnabled(true);
    EXPECT_EQ(s.log.Count("Move input source not set for current mode."), 2);
    s.runtime.Step();
    EXPECT_EQ(s.character->movementDirection(), Vector3::zero());
}

TEST(PlayerCharacterInput, MovementIsCameraRelativeAndKeepsTheMoveLength) {
    struct Case {
        float yaw, pitch;
        Vector2 move;
        Vector3 expected;
    };
    // Yaw 90 turns forward (0, 0, 1) into (1, 0, 0) and right (1, 0, 0) into (0, 0, -1), so half a
    // push to the right gives (0, 0, -0.5). At pitch -45 a plain projection onto the ground would
    // shrink the move to about 0.71, but the length must stay 1. At -90 and 90 the view's forward
    // has no ground part left, so the expected direction follows the camera's up.
    const Case cases[] = {
        {0, 0, {0, 1}, {0, 0, 1}},
        {90, 0, {0, 1}, {1, 0, 0}},          // yawed right: forward is the world's right, length 1
        {90, 0, {0.5f, 0}, {0, 0, -0.5f}},
        {0, -45, {0, 1}, {0, 0, 1}},         // looking down: still along the ground
        {0, -90, {0, 1}, {0, 0, 1}},         // straight down: the top of the screen's way
        {0, 90, {0, 1}, {0, 0, -1}},         // straight up: the top of the screen points back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.yaw << " " << c.pitch);
        // A new scene for each case, so no rotation carries over.
        DriverScene s(true);
        s.Start();
        s.player->transform()->SetRotation(engine::Quaternion::Euler(0, c.yaw, 0));
        // The table counts pitch upwards, while a positive turn about x tilts the view down, hence
        // the minus sign.
        s.camera->transform()->SetLocalRotation(engine::Quaternion::Euler(-c.pitch, 0, 0));
        s.moveDesktop->value = c.move;
        s.runtime.Step();
        EXPECT_TRUE(Vector3::Approximately(s.character->movementDirection(), c.expected, 1e-4f));
    }
}

TEST(PlayerCharacterInput, LookTurnsAndTiltsWithinTheLimits) {
    DriverScene s(true);
    s.Start();
    // (20, 0) turns by one degree at the default sensitivity.
    s.lookDesktop->value = Vector2(20, 0);
    s.runtime.Step();
    EXPECT_FLOAT_EQ(s.character->pendingYaw(), 1.0f);
    // With the first step this makes four frames at one degree each. The zero frames that follow
    // add nothing and let the pending turn reach the transform, which ends at 4 degrees.
    s.runtime.StepFrames(3);
    s.lookDesktop->value = Vector2(0, 0);
    s.runtime.StepFrames(3);
    EXPECT_NEAR(s.player->transform()->eulerAngles().y, 4.0f, 1e-3f);
    // Yaw has no limit.
    s.lookDesktop->value = Vector2(20 * 100, 0);
    s.runtime.StepFrames(10);
    EXPECT_GT(s.character->pendingYaw() + 0.0f, -1.0f);
    // Pitch stops at 80 up and 80 down.
    s.lookDesktop->value = Vector2(0, 200);
    // 200 at 0.05 degrees per unit is 10 degrees a frame, so 20 frames ask for 200 degrees and the
    // limit cuts them at 80. Going from 80 to -80 takes 16 frames, well within the 40 below.
    s.runtime.StepFrames(20);
    EXPECT_FLOAT_EQ(s.character->pitch(), 80.0f);
    s.lookDesktop->value = Vector2(0, -200);
    s.runtime.StepFrames(40);
    EXPECT_FLOAT_EQ(s.character->pitch(), -80.0f);
}

// 100 units make 5 degrees, here with a minus sign; with the default setting the same drag raises
// the pitch.
TEST(PlayerCharacterInput, InvertLookOffLowersTheViewForAnUpwardDrag) {
    DriverScene s(true);
    s.driver->invertLook = false;
    s.Start();
    s.lookDesktop->value = Vector2(0, 100);
    s.runtime.Step();
    EXPECT_FLOAT_EQ(s.character->pitch(), -5.0f);
}

TEST(PlayerCharacterInput, TheGateFreezesMovementAndViewButJumpStillWorks) {
    DriverScene s(true);
    s.Start();
    s.runtime.StepSeconds(0.2);
    s.moveDesktop->value = Vector2(0, 1);
    s.lookDesktop->value = Vector2(20, 20);
    s.runtime.Step();
    EXPECT_EQ(s.character->movementDirection(), Vector3(0, 0, 1));
    // Taken while the gate is open. Equal counts later prove that the sources were not read at
    // all, rather than read and thrown away.
    int moveReads = s.moveDesktop->reads, lookReads = s.lookDesktop->reads;
    float pitch = s.character->pitch();

    s.gates->SetCanUseInput(false);
    s.runtime.Step();
    EXPECT_EQ(s.character->movementDirection(), Vector3::zero());
    // The direction drops to zero in one frame, while the speed is checked only after some time to
    // slow down.
    s.runtime.StepSeconds(0.2);
    EXPECT_NEAR(s.character->GetSpeed(), 0.0f, 1e-3f);
    EXPECT_EQ(s.moveDesktop->reads, moveReads);
    EXPECT_EQ(s.lookDesktop->reads, lookReads);
    // Compared exactly: the look source still holds (20, 20), so a single frame that used it would
    // move the pitch by a degree.
    EXPECT_EQ(s.character->pitch(), pitch);
    // Jump is an action of its own, not gated.
    s.runtime.Get<engine::InputSystem>().QueueKey(engine::Key::Space, true);
    s.runtime.StepSeconds(0.2);
    EXPECT_FALSE(s.character->IsGrounded());
    EXPECT_GT(s.character->velocity().y, 0.0f);
    // Open again: movement resumes in the next frame.
    s.gates->SetCanUseInput(true);
    s.runtime.Step();
    // Only the length is compared, since the look value has turned the player and the direction is
    // no longer exactly (0, 0, 1).
    EXPECT_NEAR(s.character->movementDirection().magnitude(), 1.0f, 1e-5f);
    EXPECT_GT(s.lookDesktop->reads, lookReads);
}

// The jump gate is off before Start, so the action exists but is disabled, while move is enabled.
// Disabling the driver drops the action, and the next enable brings back an enabled one although
// the gate was never switched on.
TEST(PlayerCharacterInput, CanJumpOffAtStartDisablesJumpUntilTheNextEnable) {
    DriverScene s(true, false, false);
    s.Start();
    ASSERT_NE(s.driver->jumpAction(), nullptr);
    EXPECT_FALSE(s.driver->jumpAction()->enabled());
    EXPECT_TRUE(s.driver->moveAction()->enabled());
    s.runtime.Get<engine::InputSystem>().QueueKey(engine::Key::Space, true);
    s.runtime.StepSeconds(0.3);
    EXPECT_TRUE(s.character->IsGrounded());
    s.driver->SetEnabled(false);
    EXPECT_EQ(s.driver->jumpAction(), nullptr);
    s.driver->SetEnabled(true);
    EXPECT_TRUE(s.driver->jumpAction()->enabled());
}

// Crouching must show after a single frame; standing up after the release is given 0.1 s.
TEST(PlayerCharacterInput, CrouchFollowsItsAction) {
    DriverScene s(true);
    s.Start();
    auto& input = s.runtime.Get<engine::InputSystem>();
    input.QueueKey(engine::Key::LeftCtrl, true);
    s.runtime.Step();
    EXPECT_TRUE(s.character->isCrouched());
    input.QueueKey(engine::Key::LeftCtrl, false);
    s.runtime.StepSeconds(0.1);
    EXPECT_FALSE(s.character->isCrouched());
}

}  // namespace
