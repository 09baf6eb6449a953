/*
 * Checks the 2D vector's operators, lengths, angles and movement. Inputs such as 3-4-5 triangles
 * keep expected values simple. Vector2's == compares exactly, so Approximately stands in where
 * rounding may show.
 */
#include "engine/math/Vector2.h"

#include <gtest/gtest.h>

#include "tests/engine/math/MathTestHelpers.h"

namespace {

using engine::Vector2;

TEST(Vector2Test, ArithmeticDirectionsAndIndex) {
    EXPECT_EQ(Vector2::right() + Vector2::up(), Vector2::one());
    EXPECT_EQ(Vector2::left(), -Vector2::right());
    EXPECT_EQ(Vector2::down(), -Vector2::up());
    EXPECT_EQ(Vector2(1, 2) * 2 - Vector2(0.5f, 0), Vector2(1.5f, 4));
    EXPECT_EQ(3 * Vector2(1, 2) / 2, Vector2(1.5f, 3));
    EXPECT_EQ(Vector2::Scale(Vector2(2, 3), Vector2(-1, 4)), Vector2(-2, 12));
    EXPECT_FLOAT_EQ(Vector2::Dot(Vector2(2, 3), Vector2(-1, 4)), 10.0f);
    Vector2 v(5, 6);
    v[0] = 1;
    EXPECT_EQ(v, Vector2(1, 6));
    EXPECT_EQ(v[1], 6.0f);
    // The two y values are different floats, so != holds although their gap is within the default
    // tolerance.
    EXPECT_NE(Vector2(1, 2), Vector2(1, 2.000001f));
    EXPECT_TRUE(Vector2::Approximately(Vector2(1, 2), Vector2(1, 2.000001f)));
}

TEST(Vector2Test, LengthAngleAndMovement) {
    EXPECT_FLOAT_EQ(Vector2(3, 4).magnitude(), 5.0f);
    EXPECT_EQ(Vector2(3, 4).normalized(), Vector2(0.6f, 0.8f));
    // A zero vector has no direction and stays zero, both here and in the in-place form below.
    EXPECT_EQ(Vector2::zero().normalized(), Vector2::zero());
    Vector2 zero;
    zero.Normalize();
    EXPECT_EQ(zero, Vector2::zero());
    EXPECT_FLOAT_EQ(Vector2::Distance(Vector2(1, 1), Vector2(4, 5)), 5.0f);

    EXPECT_NEAR(Vector2::Angle(Vector2::right(), Vector2::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::Angle(Vector2::right(), Vector2(-1, -1)), 135.0f, 1e-4f);
    EXPECT_NEAR(Vector2::Angle(Vector2::right(), Vector2::left()), 180.0f, 1e-4f);
    // The angle to a zero vector is reported as 0 and not as NaN.
    EXPECT_EQ(Vector2::Angle(Vector2::zero(), Vector2::up()), 0.0f);

    EXPECT_EQ(Vector2::Lerp(Vector2(0, 0), Vector2(4, 8), 0.5f), Vector2(2, 4));
    EXPECT_EQ(Vector2::Lerp(Vector2(0, 0), Vector2(4, 8), 5), Vector2(4, 8));
    // The distance is 5, so one unit covers a fifth of (3, 4).
    EXPECT_TRUE(Vector2::Approximately(Vector2::MoveTowards(Vector2(0, 0), Vector2(3, 4), 1), Vector2(0.6f, 0.8f)));
    EXPECT_EQ(Vector2::MoveTowards(Vector2(0, 0), Vector2(3, 4), 10), Vector2(3, 4));
}

}  // namespace
