/*
 * Checks the scalar helpers one group at a time: constants and clamping, interpolation,
 * approximate equality, angle wrapping, rounding to int and damped motion. Most expectations are
 * exact, and a tolerance appears where rounding is part of the calculation.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::Mathf;

TEST(MathfTest, ConstantsAndBasics) {
    EXPECT_FLOAT_EQ(180.0f * Mathf::Deg2Rad, Mathf::PI);
    EXPECT_FLOAT_EQ(Mathf::PI * Mathf::Rad2Deg, 180.0f);
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    // Half of the smallest positive float rounds to zero, so this holds for that value and for no
    // larger one.
    EXPECT_EQ(Mathf::Epsilon / 2, 0.0f);

    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 2.0f), 2.0f);
    EXPECT_EQ(Mathf::Clamp(-5.0f, 0.0f, 2.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(7, 1, 3), 3);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
    // Zero counts as positive, so Sign does not return 0 here.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
    EXPECT_EQ(Mathf::Min(2.0f, -1.0f), -1.0f);
    EXPECT_EQ(Mathf::Max(2, -1), 2);
    EXPECT_EQ(Mathf::Abs(-2.5f), 2.5f);
    EXPECT_EQ(Mathf::Abs(-3), 3);
}

TEST(MathfTest, Interpolation) {
    EXPECT_EQ(Mathf::Lerp(10, 20, 0.25f), 12.5f);
    EXPECT_EQ(Mathf::Lerp(10, 20, 2), 20.0f);
    EXPECT_EQ(Mathf::Lerp(10, 20, -1), 10.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(10, 20, 2), 30.0f);
    EXPECT_EQ(Mathf::InverseLerp(10, 20, 12.5f), 0.25f);
    // A reversed range works too: (12.5 - 20) / (10 - 20) = 0.75.
    EXPECT_EQ(Mathf::InverseLerp(20, 10, 12.5f), 0.75f);
    EXPECT_EQ(Mathf::InverseLerp(10, 20, 30), 1.0f);
    EXPECT_EQ(Mathf::InverseLerp(5, 5, 5), 0.0f);  // an empty range does not divide by zero
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3.0f);
    // Only 1 is left and the step is 3, so the result stops at the target.
    EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
}

TEST(MathfTest, Approximately) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));  // relative to the size
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    // A relative tolerance shrinks with the operands, so next to zero even 1e-6 counts as
    // different.
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-6f));
}

TEST(MathfTest, AnglesWrap) {
    // Results lie in [0, length), also for negative input: -10 becomes -10 + 360 = 350.
    const struct {
        float t, length, repeated;
    } repeats[] = {{370, 360, 10}, {-10, 360, 350}, {720, 360, 0}, {2.5f, 1, 0.5f}, {-0.25f, 1, 0.75f}};
    for (const auto& c : repeats) {
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.repeated) << c.t;
    }
    // The shorter way round is taken, with its sign. From 0 to 190 is 190 - 360 = -170, while
    // exactly 180 stays positive.
    const struct {
        float current, target, delta;
    } deltas[] = {{10, 30, 20}, {350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {0, 190, -170}, {720, 45, 45}};
    for (const auto& c : deltas) {
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.delta) << c.current << " -> " << c.target;
    }
}

TEST(MathfTest, ToInt) {
    EXPECT_EQ(Mathf::FloorToInt(2.7f), 2);
    // Floor goes down, not towards zero: a plain cast of -2.2 would give -2.
    EXPECT_EQ(Mathf::FloorToInt(-2.2f), -3);
    EXPECT_EQ(Mathf::CeilToInt(2.2f), 3);
    EXPECT_EQ(Mathf::CeilToInt(-2.7f), -2);
    // Halves go to the even neighbour.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    EXPECT_EQ(Mathf::RoundToInt(-2.5f), -2);
    EXPECT_EQ(Mathf::RoundToInt(2.51f), 3);
    // Out of range and NaN saturate instead of being undefined.
    EXPECT_EQ(Mathf::RoundToInt(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::FloorToInt(-1e20f), std::numeric_limits<int>::min());
    // NaN is nearer to neither limit, so it maps to 0.
    EXPECT_EQ(Mathf::CeilToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(MathfTest, SmoothDampSettlesOnTheTargetWithoutOvershoot) {
    float value = 0.0f;
    float velocity = 0.0f;
    float previous = value;
    for (int frame = 0; frame < 120; ++frame) {
        // The velocity is passed back in each frame, as the motion's state between calls. 120
        // frames of 1/60 second make 2 seconds, well beyond the smoothing time of 0.3.
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        ASSERT_LE(value, 10.0f);
        ASSERT_GE(value, previous);
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 0.05f);

    // A speed limit caps the distance covered per second.
    value = 0.0f;
    // The old velocity belongs to the finished motion and would carry over into this one.
    velocity = 0.0f;
    value = Mathf::SmoothDamp(value, 100.0f, velocity, 0.1f, 5.0f, 0.5f);
    // At most 5 units per second for 0.5 seconds gives 2.5.
    EXPECT_LE(value, 2.5f + 1e-4f);
}

}  // namespace
