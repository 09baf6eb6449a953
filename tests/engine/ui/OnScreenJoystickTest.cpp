/*
 * Checks the joystick's output by setting the knob directly or by calling its pointer handlers by
 * hand, with no event system between. The tests tell apart the deflection in canvas units, the
 * value relative to the range and the normalized direction.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace engine;

class OnScreenJoystickTest : public ::testing::Test {
protected:
    // Declared first because the initialisers below create objects as soon as the fixture is
    // constructed, and they need the runtime.
    Runtime runtime;
    GameObject* canvas = GameObject::Create("Canvas");
    OnScreenJoystick* stick = GameObject::Create("Joystick", canvas->transform())->AddComponent<OnScreenJoystick>();
};

TEST_F(OnScreenJoystickTest, AnyDeflectionReadsAsAUnitVector) {
    struct Case {
        Vector2 knob;
        Vector2 normalized;
    };
    // Even a slight push gives full length, (0.25, 0) becoming (1, 0), while zero stays zero. (3,
    // 4) has length 5 and becomes (0.6, 0.8).
    const Case cases[] = {{{0.25f, 0}, {1, 0}}, {{1, 0}, {1, 0}}, {{0, -0.1f}, {0, -1}}, {{0, 0}, {0, 0}}, {{3, 4}, {0.6f, 0.8f}}};
    for (const Case& c : cases) {
        stick->SetKnob(c.knob);
        EXPECT_TRUE(Vector2::Approximately(stick->normalized(), c.normalized)) << c.knob.x << "," << c.knob.y;
    }
    // Beyond the range the knob stops at its edge.
    stick->SetKnob(Vector2(3, 4));
    // SetKnob takes fractions of the range, which is 100 units here, so (3, 4) is cut to (0.6,
    // 0.8) and deflects by (60, 80).
    EXPECT_TRUE(Vector2::Approximately(stick->deflection(), Vector2(60, 80)));
    EXPECT_NEAR(stick->value().magnitude(), 1.0f, 1e-5f);
}

TEST_F(OnScreenJoystickTest, OnePointerDragsTheKnobInCanvasUnitsAndItSpringsBack) {
    canvas->AddComponent<Canvas>()->scaleFactor = 2.0f;
    stick->OnPointerDown({Vector2(100, 100), {}, 0});
    // The delta is in screen pixels: 40 divided by the canvas scale of 2 moves the knob 20 units.
    stick->OnDrag({Vector2(140, 100), Vector2(40, 0), 0});
    EXPECT_EQ(stick->deflection(), Vector2(20, 0));
    EXPECT_EQ(stick->normalized(), Vector2(1, 0));
    // Another finger neither moves nor releases it.
    stick->OnPointerDown({Vector2(0, 0), {}, 1});
    stick->OnDrag({Vector2(0, 0), Vector2(0, 500), 1});
    stick->OnPointerUp({Vector2(0, 0), {}, 1});
    EXPECT_EQ(stick->deflection(), Vector2(20, 0));
    stick->OnDrag({Vector2(140, 100), Vector2(0, 1000), 0});
    // A vector of length 100 equals its own direction times 100, so this checks that the long drag
    // was held at the edge of the range.
    EXPECT_TRUE(Vector2::Approximately(stick->deflection().normalized() * 100.0f, stick->deflection(), 1e-3f));
    stick->OnPointerUp({Vector2(0, 0), {}, 0});
    EXPECT_EQ(stick->normalized(), Vector2(0, 0));
    EXPECT_FALSE(stick->held());
}

TEST_F(OnScreenJoystickTest, TheKnobGraphicFollowsTheDeflection) {
    auto* knob = GameObject::Create("Knob", stick->transform())->AddComponent<RectTransform>();
    stick->knob = knob;
    stick->SetKnob(Vector2(0.5f, 0));
    EXPECT_EQ(knob->anchoredPosition, Vector2(50, 0));
    stick->OnPointerDown({Vector2(0, 0), {}, 0});
    stick->OnDrag({Vector2(0, 0), Vector2(0, 300), 0});
    // Pressing discards the earlier deflection of (50, 0). Had it been kept, the clamped result
    // would lean sideways instead of being exactly (0, 100).
    EXPECT_EQ(knob->anchoredPosition, Vector2(0, 100));
    stick->OnPointerUp({Vector2(0, 0), {}, 0});
    EXPECT_EQ(knob->anchoredPosition, Vector2(0, 0));
}

}  // namespace
