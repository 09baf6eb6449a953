/*
 * Covers how two points become a swipe and which pointer gestures get reported. The first test
 * feeds start, end and duration straight to Describe. The second drives presses and releases on a
 * component and watches both outlets, the bound listener and the onSwipe event.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/input/SwipeArea.h"
#include "engine/input/SwipeListener.h"

namespace {

using namespace engine;

TEST(SwipeArea, DescribesDirectionAngleAndLength) {
    struct Case {
        Vector2 to;
        SwipeDirection direction;
        float angle;
    };
    // The larger axis picks the direction, while the angle runs counterclockwise from right in [0,
    // 360). For (-30, -100), atan2 gives about -106.7 degrees, which wraps to 253.3, and the
    // bigger y makes it Down.
    const Case cases[] = {{{100, 0}, SwipeDirection::Right, 0},   {{0, 100}, SwipeDirection::Up, 90},
                          {{-100, 0}, SwipeDirection::Left, 180}, {{0, -100}, SwipeDirection::Down, 270},
                          {{100, 100}, SwipeDirection::Right, 45}, {{-30, -100}, SwipeDirection::Down, 253.30076f}};
    for (const Case& c : cases) {
        Swipe s = SwipeArea::Describe(Vector2(10, 10), Vector2(10, 10) + c.to, 0.25f);
        EXPECT_EQ(s.direction, c.direction) << c.to.x << "," << c.to.y;
        EXPECT_NEAR(s.angle, c.angle, 1e-3f);
        EXPECT_FLOAT_EQ(s.length, c.to.magnitude());
        EXPECT_EQ(s.origin, Vector2(10, 10));
        EXPECT_EQ(s.destination, Vector2(10, 10) + c.to);
        EXPECT_EQ(s.duration, 0.25f);
    }
}

// Keeps copies, so the swipes can be inspected after the callback's reference has gone.
struct Listener : Component, SwipeListener {
    std::vector<Swipe> swipes;
    void OnSwipeEvent(const Swipe& s) override { swipes.push_back(s); }
};

TEST(SwipeArea, ReportsSwipesLongEnoughToTheBoundListener) {
    Runtime runtime;
    auto* area = GameObject::Create("Area")->AddComponent<SwipeArea>();
    auto* listener = GameObject::Create("Log")->AddComponent<Listener>();
    area->listener = listener;
    int handled = 0;
    area->onSwipe().Add([&handled](const Swipe&) { ++handled; });
    area->OnPointerDown({Vector2(0, 0), {}, 4});
    area->OnPointerDown({Vector2(500, 500), {}, 5});  // a second pointer is not followed
    runtime.StepSeconds(0.5);
    area->OnPointerUp({Vector2(0, 30), {}, 4});        // too short
    // Pointer 5 is accepted now because pointer 4 has been released.
    area->OnPointerDown({Vector2(0, 0), {}, 5});
    area->OnPointerUp({Vector2(0, 80), {}, 5});
    ASSERT_EQ(listener->swipes.size(), 1u);
    EXPECT_EQ(listener->swipes[0].direction, SwipeDirection::Up);
    // One swipe reaches both outlets: 80 units is enough, 30 was not.
    EXPECT_EQ(handled, 1);
}

}  // namespace
