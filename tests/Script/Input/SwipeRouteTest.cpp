/*
 * Queues raw touch events in a running interface and checks the text that TestInput logs at the
 * far end, so a break anywhere along the route fails the test.
 */
#include <gtest/gtest.h>

#include "Script/Input/TestInput.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/platform/CaptureLogSink.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SwipeArea.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Vector2;

// A finger on a swipe area goes through the input system and the interface's event system to
// the area, which hands the swipe to its bound TestInput.
TEST(SwipeRoute, AFingerSwipeOnTheAreaReachesTheBoundListener) {
    engine::Runtime runtime;
    engine::CaptureLogSink log;
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* areaObject = engine::GameObject::Create("SwipeArea", canvas->transform());
    auto* rect = areaObject->AddComponent<engine::RectTransform>();
    // Corner anchors with a zero size delta stretch the area over its whole parent, so the touch
    // point needs no match with a layout.
    rect->anchorMin = Vector2(0, 0);
    rect->anchorMax = Vector2(1, 1);
    rect->sizeDelta = Vector2(0, 0);
    areaObject->AddComponent<engine::Image>();
    auto* area = areaObject->AddComponent<engine::SwipeArea>();
    area->listener = engine::GameObject::Create("Swipes")->AddComponent<Script::Input::TestInput>();
    runtime.Step();

    auto& input = runtime.Get<engine::InputSystem>();
    input.QueueTouchDown(0, Vector2(800, 500));
    runtime.Step();
    // The move is an offset from the last point, not a position: (800 - 150, 500 + 20) gives the
    // logged destination (650, 520).
    input.QueueTouchMove(0, Vector2(-150, 20));
    runtime.StepFrames(5);
    input.QueueTouchUp(0);
    runtime.Step();
    ASSERT_TRUE(log.Contains("Swipe detected: Direction=Left, Angle="));
    // The duration grows with the frames between down and up. The text ends at 0.1 without a
    // closing character, so further digits are accepted.
    EXPECT_TRUE(log.Contains(", Origin=(800.00, 500.00), Destination=(650.00, 520.00), Duration=0.1"));
}

}  // namespace
