/*
 * Checks the exact text made for a swipe, once as a log entry and then through Describe alone,
 * with values where rounding and float error show.
 */
#include <gtest/gtest.h>

#include "Script/Input/TestInput.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/platform/CaptureLogSink.h"

namespace {

TEST(TestInput, LogsTheSwipeInItsFormat) {
    engine::Runtime runtime;
    engine::CaptureLogSink log;
    auto* test = engine::GameObject::Create("Swipes")->AddComponent<Script::Input::TestInput>();
    engine::Swipe s;
    s.direction = engine::SwipeDirection::Left;
    s.angle = 180.0f;
    // Adding 0.2f three times leaves a float just above 2.6, and the message prints it unrounded
    // as 2.6000001.
    s.length = 2.0f + 0.2f + 0.2f + 0.2f;
    s.origin = engine::Vector2(640.5f, 10.0f);
    s.destination = engine::Vector2(638.125f, 9.996f);
    s.duration = 0.1f;
    test->OnSwipeEvent(s);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, engine::LogLevel::Info);
    EXPECT_EQ(log.entries()[0].message,
              "Swipe detected: Direction=Left, Angle=180, Length=2.6000001, Origin=(640.50, 10.00), "
              "Destination=(638.13, 10.00), Duration=0.1");
}

TEST(TestInput, PointsHaveTwoDecimalsWithMidpointsAwayFromZero) {
    struct Case {
        engine::Vector2 point;
        const char* text;
    };
    // -0.125 and 0.375 are exact in binary, so they are true midpoints and become -0.13 and 0.38.
    // 9.995f is stored slightly below 9.995, so it is no midpoint and becomes 9.99.
    const Case cases[] = {{{0, 0}, "(0.00, 0.00)"},          {{-0.125f, 0.375f}, "(-0.13, 0.38)"},
                          {{9.995f, 2.5f}, "(9.99, 2.50)"}, {{99.999f, 1234567.0f}, "(100.00, 1234567.00)"}};
    for (const Case& c : cases) {
        engine::Swipe s;
        s.origin = c.point;
        std::string line = Script::Input::TestInput::Describe(s);
        // The comma in the search text pins the end of the point, so extra characters after it
        // would fail.
        EXPECT_NE(line.find(std::string("Origin=") + c.text + ","), std::string::npos) << line;
    }
}

}  // namespace
