/*
 * Tests a look source that listens to touch gestures and follows a single finger on the HUD's
 * trackpad. A touch that starts inside the pad makes its finger the owner, the owner's movement is
 * scaled and returned by Read for that frame, and lifting the finger or disabling the source gives
 * up ownership. The pad's rectangle and the camera used for hit tests come from the HUD objects,
 * which therefore have to exist before the source starts.
 */
#include <gtest/gtest.h>

#include "Script/Input/LookInputTouchTrackpad.h"
#include "Script/Uis/UiManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/Camera.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/platform/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchGestures.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Vector2;

// The HUD's trackpad covers x 960..1920, y 0..540 of the screen.
class TouchTrackpadTest : public ::testing::Test {
protected:
    // The HUD manager gets its pad before the look source is created, so the source can pick the
    // rectangle up by itself; no test assigns trackpadRect.
    TouchTrackpadTest() {
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* pad = engine::GameObject::Create("Trackpad", canvas->transform());
        auto* rect = pad->AddComponent<engine::RectTransform>();
        // With anchors and pivot at zero, anchoredPosition is the lower left corner of the pad.
        // The pad then runs from 960 to 960 + 960 = 1920 across and from 0 to 540 up.
        rect->anchorMin = rect->anchorMax = rect->pivot = Vector2(0, 0);
        rect->anchoredPosition = Vector2(960, 0);
        rect->sizeDelta = Vector2(960, 540);
        canvas->AddComponent<Script::Uis::UiManager>()->_trackpadImage = rect;
        // Halves finger movement, so a move of (40, -10) is read as (20, -5).
        runtime.Get<engine::TouchGestures>().SetScalingFactor(0.5f);
        look = engine::GameObject::Create("Player")->AddComponent<Script::Input::LookInputTouchTrackpad>();
        runtime.Step();
    }
    // Declared first because the input reference and the constructor body both need a live
    // runtime.
    engine::Runtime runtime;
    engine::InputSystem& input = runtime.Get<engine::InputSystem>();
    Script::Input::LookInputTouchTrackpad* look = nullptr;
};

TEST_F(TouchTrackpadTest, TheOwningFingersScaledMovementIsTheLook) {
    EXPECT_NE(look->trackpadRect.get(), nullptr);
    input.QueueTouchDown(2, Vector2(1000, 100));
    runtime.Step();
    EXPECT_EQ(look->fingerId(), 2);
    input.QueueTouchMove(2, Vector2(40, -10));
    runtime.Step();
    EXPECT_EQ(look->Read(), Vector2(20, -5));
    // Nothing is queued for this frame, so the previous movement must not be reported twice.
    runtime.Step();
    EXPECT_EQ(look->Read(), Vector2(0, 0));  // the update of a still finger
    input.QueueTouchUp(2);
    runtime.Step();
    EXPECT_EQ(look->fingerId(), -1);
    EXPECT_EQ(look->Read(), Vector2(0, 0));
}

TEST_F(TouchTrackpadTest, AFingerOutsideOrASecondFingerIsIgnored) {
    struct Case {
        Vector2 at;
        bool inside;
    };
    // The lower and left edges belong to the pad and the upper and right ones do not: x = 960 is
    // inside, x = 1920 is outside.
    const Case cases[] = {{{960, 0}, true}, {{1919.9f, 539.9f}, true}, {{1920, 100}, false}, {{1000, 540}, false}, {{959, 10}, false}};
    for (const Case& c : cases) EXPECT_EQ(look->Inside(c.at), c.inside) << c.at.x << "," << c.at.y;
    input.QueueTouchDown(0, Vector2(100, 100));  // the left half
    runtime.Step();
    EXPECT_EQ(look->fingerId(), -1);
    input.QueueTouchDown(1, Vector2(1500, 100));
    // Both fingers land inside in the same frame; the one queued first becomes the owner.
    input.QueueTouchDown(5, Vector2(1600, 100));
    runtime.Step();
    EXPECT_EQ(look->fingerId(), 1);
    // Finger 5 is inside the pad and moving, but finger 1 owns it, so the look stays zero.
    input.QueueTouchMove(5, Vector2(30, 0));
    runtime.Step();
    EXPECT_EQ(look->Read(), Vector2(0, 0));
}

TEST_F(TouchTrackpadTest, DisablingUnsubscribesAndForgetsTheFinger) {
    input.QueueTouchDown(1, Vector2(1500, 100));
    runtime.Step();
    look->SetEnabled(false);
    EXPECT_EQ(look->fingerId(), -1);
    // The finger is still on the screen, so a source that kept its subscription could pick this
    // movement up.
    input.QueueTouchMove(1, Vector2(30, 0));
    runtime.Step();
    EXPECT_EQ(look->Read(), Vector2(0, 0));
    look->mustStartInside = false;
    look->SetEnabled(true);
    // The point (10, 10) is outside the pad. It is accepted because mustStartInside is off, which
    // also shows that enabling subscribes again.
    input.QueueTouchDown(7, Vector2(10, 10));
    runtime.Step();
    EXPECT_EQ(look->fingerId(), 7);
}

// A canvas in the world is reached through its camera: the pad is the right half of a 4 x 3
// canvas 10 m in front of the camera, so the screen's centre is its left edge; an overlay
// canvas takes no camera even when one is set.
TEST(TouchTrackpadCameraTest, PointsReachAWorldCanvasThroughItsCamera) {
    engine::Runtime runtime;
    auto* eye = engine::GameObject::Create("Eye");
    auto* camera = eye->AddComponent<engine::Camera>();
    auto* canvasObject = engine::GameObject::Create("WorldCanvas");
    canvasObject->transform()->SetPosition(engine::Vector3(0, 0, 10));
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::WorldSpace;
    canvas->worldCamera = camera;
    auto* canvasRect = canvasObject->AddComponent<engine::RectTransform>();
    canvasRect->sizeDelta = Vector2(4, 3);
    auto* pad = engine::GameObject::Create("Trackpad", canvasObject->transform());
    auto* rect = pad->AddComponent<engine::RectTransform>();
    // The anchors span the right half of the canvas and sizeDelta adds nothing to them, so the pad
    // is 4 / 2 = 2 wide and the full 3 high.
    rect->anchorMin = Vector2(0.5f, 0);
    rect->anchorMax = Vector2(1, 1);
    rect->sizeDelta = Vector2(0, 0);
    canvasObject->AddComponent<Script::Uis::UiManager>()->_trackpadImage = rect;
    auto* look = engine::GameObject::Create("Player")->AddComponent<Script::Input::LookInputTouchTrackpad>();
    runtime.Step();

    EXPECT_EQ(look->uiCam(), camera);
    const float cx = engine::Screen::width() / 2.0f, cy = engine::Screen::height() / 2.0f;
    EXPECT_TRUE(look->Inside(Vector2(cx, cy)));
    EXPECT_TRUE(look->Inside(Vector2(cx + 50, cy - 50)));
    EXPECT_FALSE(look->Inside(Vector2(cx - 50, cy)));
    // This point is right of the centre like the one that hits, so only its height puts it
    // outside.
    EXPECT_FALSE(look->Inside(Vector2(cx + 50, engine::Screen::height() - 1.0f)));  // above the canvas

    canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    // The camera is chosen when the source is enabled, so a changed render mode needs an off and
    // on to take effect. worldCamera is still set at this point.
    look->SetEnabled(false);
    look->SetEnabled(true);
    EXPECT_EQ(look->uiCam(), nullptr);
}

}  // namespace
