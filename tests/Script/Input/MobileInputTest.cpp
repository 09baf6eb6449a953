/*
 * Runs the mobile controls from queued touches to the character's movement. Touches go through the
 * input system to the on-screen joystick and the trackpad, the mobile sources read those, and the
 * player input component passes the result to the character controller. The fixture sets the
 * platform flag first and then builds level, HUD and player in one batch, so the sources find the
 * HUD complete when they are enabled. The platform flag is static and outlives a test, so it is
 * put back afterwards.
 */
#include <gtest/gtest.h>

#include "Script/Input/LookInputTrackpadUI.h"
#include "Script/Input/MoveInputJoystick.h"
#include "Script/Input/PlayerCharacterInput.h"
#include "Script/Levels/LevelInput.h"
#include "Script/Uis/UiManager.h"
#include "engine/character/PlayerCharacterController.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/Camera.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/platform/Application.h"
#include "engine/core/platform/SaveStore.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// A device build's level: the HUD (joystick on the left, trackpad over the right half of a
// 1920 x 1080 screen) and the player driven by the mobile sources, fed through the input
// system's touches and the interface's event system as a phone would.
class MobileInputTest : public ::testing::Test {
protected:
    MobileInputTest() {
        engine::SaveStore::DeleteKey("GlobalSensitivity");
        // Set before any component exists, because the choice between desktop and mobile sources
        // depends on it.
        engine::Application::SetEditor(false);
        // Components made inside the batch are enabled at EndBatch, which leaves time to set the
        // references between them, such as the HUD's joystick and trackpad.
        runtime.BeginBatch();
        engine::GameObject::Create("Level")->AddComponent<Script::Levels::LevelInput>();
        auto* floor = engine::GameObject::Create("Floor");
        // The box is 1 high and centred at -0.5, so its top, the ground, is at y = 0.
        floor->transform()->SetPosition(Vector3(0, -0.5f, 0));
        floor->AddComponent<engine::BoxCollider>()->SetSize(Vector3(100, 1, 100));

        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        pad = Element("Trackpad", canvas, 960, 0, 960, 1080)->AddComponent<Script::Input::LookInputTrackpadUI>();
        // Covers 100 to 400 on both axes, so its centre is at (250, 250), well clear of the pad
        // that begins at x = 960.
        stick = Element("Joystick", canvas, 100, 100, 300, 300)->AddComponent<engine::OnScreenJoystick>();
        auto* hud = canvas->AddComponent<Script::Uis::UiManager>();
        hud->_touchJoystick = stick;
        hud->_trackpadImage = pad->GetComponent<engine::RectTransform>();

        auto* player = engine::GameObject::Create("Player");
        player->transform()->SetPosition(Vector3(0, 0.91f, 0));
        character = player->AddComponent<engine::PlayerCharacterController>();
        auto* target = engine::GameObject::Create("ViewTarget", player->transform());
        character->viewTarget = target->transform();
        character->viewCamera = engine::GameObject::Create("Camera", target->transform())->AddComponent<engine::Camera>();
        auto* move = player->AddComponent<Script::Input::MoveInputJoystick>();
        driver = player->AddComponent<Script::Input::PlayerCharacterInput>();
        // Only the move source is handed over. The look source is left unset, and the joystick is
        // not given to the move source either; both come from the HUD.
        driver->moveMobile = move;
        runtime.EndBatch();
        runtime.StepSeconds(0.2);
    }
    // One test turns the editor flag on, and without this reset it would carry over into whatever
    // runs next in the same process.
    ~MobileInputTest() override { engine::Application::SetEditor(false); }

    // Zero anchors and pivot make x and y the lower left corner, so the numbers passed in can be
    // compared directly with touch positions.
    engine::GameObject* Element(const char* name, engine::GameObject* parent, float x, float y, float w, float h) {
        auto* go = engine::GameObject::Create(name, parent->transform());
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = Vector2(0, 0);
        rt->anchoredPosition = Vector2(x, y);
        rt->sizeDelta = Vector2(w, h);
        go->AddComponent<engine::Image>();
        return go;
    }

    testsupport::TestRuntime runtime;  // saves in a folder of its own
    engine::InputSystem& input = runtime.Get<engine::InputSystem>();
    Script::Input::LookInputTrackpadUI* pad = nullptr;
    engine::OnScreenJoystick* stick = nullptr;
    engine::PlayerCharacterController* character = nullptr;
    Script::Input::PlayerCharacterInput* driver = nullptr;
};

TEST_F(MobileInputTest, TheDeviceBuildDrivesThePlayerWithTheHudsJoystickAndTrackpad) {
    // The fixture never assigned this source, so finding the pad here proves that it was taken
    // from the HUD.
    EXPECT_EQ(driver->lookSource(), pad);
    EXPECT_NE(driver->moveSource(), nullptr);
    EXPECT_EQ(pad->globalSensitivity, 2.0f);
}

TEST_F(MobileInputTest, AFullWidthDragOnTheTrackpadTurnsTwentyFourDegrees) {
    input.QueueTouchDown(0, Vector2(1000, 500));
    runtime.Step();
    EXPECT_EQ(pad->pointerId(), 0);
    // The vector is a movement, not a position. From x = 1000 it leads past the pad's right edge
    // at 1920, and the owner's drag still counts in full.
    input.QueueTouchMove(0, Vector2(960, 0));
    runtime.Step();
    // The full width reads as 1 x 240 x 2 = 480 on the trackpad and arrives here as 24, a
    // twentieth of it. The same ratio turns 288 for the full height into 14.4.
    EXPECT_FLOAT_EQ(character->pendingYaw(), 24.0f);
    // The turn is still pending after the step that read it and reaches the transform in the
    // frames that follow. These frames have no drag, so the angle stays at 24.
    runtime.StepFrames(3);
    EXPECT_NEAR(character->transform()->eulerAngles().y, 24.0f, 1e-3f);
    // Dragging up by the full height raises the view by 14.4 degrees.
    input.QueueTouchMove(0, Vector2(0, 1080));
    runtime.Step();
    EXPECT_NEAR(character->pitch(), 14.4f, 1e-4f);
}

TEST_F(MobileInputTest, ATouchOnTheJoystickMovesThePlayerAndTheTrackpadStaysFree) {
    // The touch starts at the joystick's centre, so the movement that follows is also the knob's
    // offset: straight up.
    input.QueueTouchDown(3, Vector2(250, 250));
    input.QueueTouchMove(3, Vector2(0, 20));
    runtime.Step();
    EXPECT_TRUE(stick->held());
    EXPECT_EQ(pad->pointerId(), -1);
    // 20 px is far less than half of the 300 px element, yet it reads as a full push.
    EXPECT_EQ(stick->normalized(), Vector2(0, 1));
    runtime.StepSeconds(1);
    // About 2.5 units along z in one second of walking; the tolerance leaves room for how the
    // movement starts.
    EXPECT_NEAR(character->transform()->position().z, 2.5f, 0.15f);
    // A second finger on the pad looks while the first walks.
    input.QueueTouchDown(4, Vector2(1500, 500));
    // 96 px is a tenth of the pad's width, so a tenth of 24 degrees.
    input.QueueTouchMove(4, Vector2(96, 0));
    runtime.Step();
    EXPECT_EQ(pad->pointerId(), 4);
    EXPECT_FLOAT_EQ(character->pendingYaw(), 2.4f);
    // Only the walking finger lifts; finger 4 stays on the pad, and the player still has to come
    // to a stop.
    input.QueueTouchUp(3);
    runtime.StepSeconds(0.2);
    EXPECT_NEAR(character->GetSpeed(), 0.0f, 1e-3f);
}

TEST_F(MobileInputTest, InTheEditorForceToMobileReplacesAnEditorSetLookMobileWithTheHudTrackpad) {
    engine::Application::SetEditor(true);
    // The editor flag alone would not select the mobile sources, so the level input is told to
    // force them.
    Script::Levels::LevelInput::Instance()->SetForceToMobile(true);
    auto* other = engine::GameObject::Create("Other");
    other->AddComponent<engine::PlayerCharacterController>();
    // The batch delays the enable of the new component until the wrong reference below is in
    // place.
    runtime.BeginBatch();
    auto* second = other->AddComponent<Script::Input::PlayerCharacterInput>();
    second->lookMobile = stick;  // not a look source: replaced at the first enable
    runtime.EndBatch();
    // Both the stored reference and the source in use have to be the HUD's pad, so the replacement
    // is written back to the field.
    EXPECT_EQ(second->lookMobile.get(), pad);
    EXPECT_EQ(second->lookSource(), pad);
}

}  // namespace
