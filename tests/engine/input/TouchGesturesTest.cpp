/*
 * Queues touches on the input system, steps the runtime and compares the finger events that come
 * out, in order. Handlers write each event as a line of text, so one vector comparison checks
 * kind, finger, position, scaled delta and sequence together. Queued input shows up in the events
 * of the next step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchGestures.h"

namespace {

using namespace engine;

TEST(TouchGestures, GlobalFingerEventsWithTheScaledDelta) {
    Runtime runtime;
    auto& input = runtime.Get<InputSystem>();
    auto& gestures = runtime.Get<TouchGestures>();
    gestures.SetScalingFactor(0.5f);
    std::vector<std::string> seen;
    // Builds a handler that appends "what index x scaledDeltaX" to seen, with the floats cut to
    // whole numbers. It holds seen by reference, so seen must outlive the steps.
    auto record = [&seen](const char* what) {
        return [&seen, what](const Finger& f) {
            seen.push_back(std::string(what) + " " + std::to_string(f.index) + " " + std::to_string(int(f.screenPosition.x)) +
                           " " + std::to_string(int(f.scaledDelta.x)));
        };
    };
    gestures.onFingerDown().Add(record("down"));
    int update = gestures.onFingerUpdate().Add(record("update"));
    gestures.onFingerUp().Add(record("up"));

    input.QueueTouchDown(0, Vector2(100, 0));
    runtime.Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"down 0 100 0", "update 0 100 0"}));
    seen.clear();
    input.QueueTouchDown(1, Vector2(500, 0));
    input.QueueTouchMove(0, Vector2(40, 0));
    runtime.Step();
    // Finger 0 moves from 100 by 40 to 140, and its delta is 40 * 0.5 = 20.
    EXPECT_EQ(seen, (std::vector<std::string>{"down 1 500 0", "update 0 140 20", "update 1 500 0"}));
    seen.clear();
    // Every finger on the screen is updated each frame, moving or not.
    runtime.Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"update 0 140 0", "update 1 500 0"}));
    seen.clear();
    input.QueueTouchUp(0);
    runtime.Step();
    // A lifted finger still gets its update in that frame, before its up event.
    EXPECT_EQ(seen, (std::vector<std::string>{"update 0 140 0", "update 1 500 0", "up 0 140 0"}));
    seen.clear();
    gestures.onFingerUpdate().Remove(update);
    runtime.Step();
    EXPECT_TRUE(seen.empty());
}

TEST(TouchGestures, RefusesAScalingFactorThatIsNotPositive) {
    Runtime runtime;
    auto& gestures = runtime.Get<TouchGestures>();
    gestures.SetScalingFactor(0.0f);
    gestures.SetScalingFactor(-2.0f);
    // Both refused calls leave the initial factor of 1 in place.
    EXPECT_EQ(gestures.scalingFactor(), 1.0f);
}

}  // namespace
