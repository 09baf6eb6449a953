/*
 * Drives the keyboard and mouse input sources, and the joystick one, through queued device events.
 * Each test queues events, steps the runtime so the input system takes them in, and then calls
 * Read on the source. Read on the look source also has a side effect: it locks or frees the
 * cursor, which is state shared by the whole program. A source whose action or joystick is not set
 * reads as zero.
 */
#include <gtest/gtest.h>

#include "Script/Input/LookInput_Action.h"
#include "Script/Input/MoveInputJoystick.h"
#include "Script/Input/MoveInput_Action.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/input/Cursor.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/OnScreenJoystick.h"

namespace {

using engine::Vector2;

class DesktopSourcesTest : public ::testing::Test {
protected:
    // The folder is set before a test names an action such as "DesktopControls/Look", which is
    // looked up in these assets.
    void SetUp() override { input.SetAssetFolder(DESA_CONTENT_DIR "/input"); }
    engine::Runtime runtime;
    // Members are initialised in the order they are declared, so the runtime has to stay above
    // this reference.
    engine::InputSystem& input = runtime.Get<engine::InputSystem>();
};

TEST_F(DesktopSourcesTest, LookReadsOnlyWhileTheRightButtonIsHeldAndLocksTheCursorMeanwhile) {
    auto* look = engine::GameObject::Create("Player")->AddComponent<Script::Input::LookInput_Action>();
    look->lookAction = "DesktopControls/Look";
    // AddComponent runs before the action name is assigned, so switching the source off and on
    // repeats its enable step with the name in place.
    look->SetEnabled(false);
    look->SetEnabled(true);
    input.QueueMouseMove(Vector2(30, -6));
    runtime.Step();
    EXPECT_EQ(look->Read(), Vector2(0, 0));
    EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::None);
    EXPECT_TRUE(engine::Cursor::visible());

    input.QueueMouseButton(engine::MouseButton::Right, true);
    input.QueueMouseMove(Vector2(30, -6));
    runtime.Step();
    EXPECT_EQ(look->Read(), Vector2(30, -6));
    EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::Locked);
    EXPECT_FALSE(engine::Cursor::visible());
    // The button is still down but nothing new was queued: the movement belongs to one frame,
    // while the lock depends on the button.
    runtime.Step();
    EXPECT_EQ(look->Read(), Vector2(0, 0));  // no movement this frame, still locked
    EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::Locked);

    // While nobody reads, the last lock stays.
    input.QueueMouseButton(engine::MouseButton::Right, false);
    runtime.StepFrames(3);
    EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::Locked);
    // The release was taken in by the steps above, yet only this Read acts on it and frees the
    // cursor.
    look->Read();
    EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::None);
    EXPECT_TRUE(engine::Cursor::visible());

    // Disabling frees the cursor.
    input.QueueMouseButton(engine::MouseButton::Right, true);
    runtime.Step();
    // This Read takes the lock again, so that the disable below has something to release.
    look->Read();
    look->SetEnabled(false);
    EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::None);
}

TEST_F(DesktopSourcesTest, WithoutTheButtonRequirementOrTheLockTheCursorIsLeftAlone) {
    auto* look = engine::GameObject::Create("Player")->AddComponent<Script::Input::LookInput_Action>();
    // With no button needed, movement alone gives a look, and with lockCursor off the same Read
    // leaves the cursor unlocked.
    look->requireRMB = false;
    look->lockCursor = false;
    look->lookAction = "DesktopControls/Look";
    look->SetEnabled(false);
    look->SetEnabled(true);
    input.QueueMouseMove(Vector2(4, 5));
    runtime.Step();
    EXPECT_EQ(look->Read(), Vector2(4, 5));
    EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::None);
}

TEST_F(DesktopSourcesTest, MissingReferencesReadZero) {
    auto* go = engine::GameObject::Create("Player");
    auto* move = go->AddComponent<Script::Input::MoveInput_Action>();
    auto* look = go->AddComponent<Script::Input::LookInput_Action>();
    // Without this the zero could come from the button not being held instead of from the missing
    // action.
    look->requireRMB = false;
    auto* stick = go->AddComponent<Script::Input::MoveInputJoystick>();
    input.QueueKey(engine::Key::W, true);
    input.QueueMouseMove(Vector2(4, 5));
    runtime.Step();
    EXPECT_EQ(move->Read(), Vector2(0, 0));
    EXPECT_EQ(look->Read(), Vector2(0, 0));
    EXPECT_EQ(stick->Read(), Vector2(0, 0));
}

TEST_F(DesktopSourcesTest, MoveReadsItsActionWhichItEnables) {
    auto* move = engine::GameObject::Create("Player")->AddComponent<Script::Input::MoveInput_Action>();
    move->moveAction = "DesktopControls/Move";
    move->SetEnabled(false);
    move->SetEnabled(true);
    // The action can be fetched once the source is enabled, and it still can after the disable
    // below, which turns the action itself off.
    ASSERT_NE(move->action(), nullptr);
    EXPECT_TRUE(move->action()->enabled());
    input.QueueKey(engine::Key::D, true);
    runtime.Step();
    EXPECT_EQ(move->Read(), Vector2(1, 0));
    move->SetEnabled(false);
    EXPECT_FALSE(move->action()->enabled());
}

TEST_F(DesktopSourcesTest, TheJoystickSourceReadsAQuarterPushAsFull) {
    auto* go = engine::GameObject::Create("Player");
    auto* source = go->AddComponent<Script::Input::MoveInputJoystick>();
    auto* stick = engine::GameObject::Create("Joystick")->AddComponent<engine::OnScreenJoystick>();
    source->joystick = stick;
    // A knob at 0.25 and a knob at 1 both read as 1, so the source passes on the direction of
    // these pushes and not their strength.
    stick->SetKnob(Vector2(0.25f, 0));
    EXPECT_EQ(source->Read(), Vector2(1, 0));
    stick->SetKnob(Vector2(1, 0));
    EXPECT_EQ(source->Read(), Vector2(1, 0));
}

}  // namespace
