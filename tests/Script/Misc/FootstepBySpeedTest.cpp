#include <gtest/gtest.h>

#include <vector>

#include "Script/Misc/FootstepBySpeed.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/time/Time.h"

namespace {

using Script::Misc::FootstepBySpeed;

// A frame length that is exact in binary, so that intervals come out exact to the frame.
constexpr float kFrame = 1.0f / 1024.0f;

class FootstepBySpeedTest : public ::testing::Test {
protected:
    // Runs frames of dt seconds for `seconds` and returns the times (from the start of the run)
    // of the frames that played a step.
    std::vector<float> Run(float seconds, float dt = kFrame) {
        std::vector<float> steps;
        int frames = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 1; i <= frames; ++i) {
            int before = footsteps->stepsPlayed();
            runtime.clock().OverrideNextDelta(dt);
            runtime.Step();
            if (footsteps->stepsPlayed() != before) steps.push_back(i * dt);
        }
        return steps;
    }

    engine::Runtime runtime;
    FootstepBySpeed* footsteps = engine::GameObject::Create("Npc")->AddComponent<FootstepBySpeed>();
};

std::vector<float> Gaps(const std::vector<float>& t) {
    std::vector<float> gaps;
    for (std::size_t i = 1; i < t.size(); ++i) gaps.push_back(t[i] - t[i - 1]);
    return gaps;
}

TEST_F(FootstepBySpeedTest, StandingStillOrInTheAirMakesNoSound) {
    footsteps->currentSpeed = 0.05f;
    EXPECT_TRUE(Run(5).empty());
    footsteps->currentSpeed = 8.0f;
    footsteps->isGrounded = false;
    EXPECT_TRUE(Run(5).empty());
    EXPECT_FLOAT_EQ(footsteps->stepTimer(), 0.05f);
}

TEST_F(FootstepBySpeedTest, IntervalFollowsTheSpeed) {
    struct Case {
        float walk, run, speed, interval;
    };
    const Case cases[] = {
        {2.5f, 5.0f, 0.1f, 0.5f},    // exactly minMoveSpeed counts as moving
        {2.5f, 5.0f, 2.5f, 0.5f},    // walking speed: the walking interval
        {2.5f, 5.0f, 3.75f, 0.415f}, // halfway
        {2.5f, 5.0f, 5.0f, 0.33f},   // running speed and above: the running interval
        {2.5f, 5.0f, 9.0f, 0.33f},
        {3.0f, 3.0f, 9.0f, 0.5f},    // equal speeds: always walking
        {5.0f, 2.5f, 6.0f, 0.5f},    // walk above run: above walk reads walking
        {5.0f, 2.5f, 2.0f, 0.33f},   // at or below run reads running
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        footsteps->walkSpeed = c.walk;
        footsteps->runSpeed = c.run;
        footsteps->currentSpeed = 0.0f;
        Run(0.02f);
        footsteps->currentSpeed = c.speed;
        // The first step comes 0.05 s after setting off, then one each interval.
        std::vector<float> steps = Run(2.0f);
        ASSERT_GE(steps.size(), 3u);
        EXPECT_NEAR(steps[0], 0.05f, kFrame);
        for (float gap : Gaps(steps)) EXPECT_NEAR(gap, c.interval, kFrame);
    }
}

TEST_F(FootstepBySpeedTest, TheFirstGroundedFrameAfterCreationStepsAtOnce) {
    footsteps->currentSpeed = 2.5f;
    std::vector<float> steps = Run(0.03f);
    ASSERT_FALSE(steps.empty());
    EXPECT_FLOAT_EQ(steps[0], kFrame);
}

TEST_F(FootstepBySpeedTest, LandingWhileMovingStepsAfterFiftyMilliseconds) {
    footsteps->currentSpeed = 2.5f;
    footsteps->isGrounded = false;
    Run(0.5f);
    footsteps->isGrounded = true;
    std::vector<float> steps = Run(0.2f);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_NEAR(steps[0], 0.05f, kFrame);
}

TEST_F(FootstepBySpeedTest, ALongFramePlaysOneStepAndDropsTheOvershoot) {
    footsteps->currentSpeed = 2.5f;
    Run(kFrame);  // the first step at once; the timer is now 0.5
    std::vector<float> longFrame = Run(1.3f, 1.3f);
    EXPECT_EQ(longFrame.size(), 1u);
    EXPECT_FLOAT_EQ(footsteps->stepTimer(), 0.5f);
    std::vector<float> after = Run(0.6f);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_NEAR(after[0], 0.5f, kFrame);
}

TEST_F(FootstepBySpeedTest, AnUnwiredFeedbackKeepsTheTimerRunning) {
    footsteps->currentSpeed = 2.5f;
    EXPECT_EQ(Run(1.0f).size(), 2u);  // at once, then half a second later
    EXPECT_GT(footsteps->stepTimer(), 0.0f);
}

}  // namespace

namespace {

TEST(FootstepBySpeedFeedback, EachStepPlaysTheWiredFeedbackOnce) {
    engine::Runtime runtime;
    auto* feedback = engine::GameObject::Create("Footsteps")->AddComponent<engine::FeedbackPlayer>();
    auto* footsteps = engine::GameObject::Create("Npc")->AddComponent<Script::Misc::FootstepBySpeed>();
    footsteps->_footFeddback = feedback;
    footsteps->currentSpeed = 5.0f;
    runtime.StepSeconds(1.0);
    EXPECT_EQ(feedback->playCount(), footsteps->stepsPlayed());
    EXPECT_EQ(feedback->playCount(), 3);  // at once, then after 0.33 s (20 frames of 1/60 s) twice
}

}  // namespace
