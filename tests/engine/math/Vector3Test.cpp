/*
 * Checks the 3D vector: its axis directions and handedness, arithmetic, indexing, normalisation,
 * projection, angles and movement. Exact == is used where the result is expected to match to the
 * last bit, and Near where rounding may differ. Zero vectors recur as input because they have no
 * direction, and the expected results stay finite for them.
 */
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/math/MathTestHelpers.h"

namespace {

using engine::Vector3;
using engine::testing::Near;

TEST(Vector3Test, DirectionsFollowTheLeftHandedYUpWorld) {
    EXPECT_EQ(Vector3::forward(), Vector3(0, 0, 1));
    EXPECT_EQ(Vector3::right(), Vector3(1, 0, 0));
    EXPECT_EQ(Vector3::up(), Vector3(0, 1, 0));
    EXPECT_EQ(Vector3::back(), -Vector3::forward());
    EXPECT_EQ(Vector3::left(), -Vector3::right());
    EXPECT_EQ(Vector3::down(), -Vector3::up());
    EXPECT_EQ(Vector3(), Vector3::zero());
    // Cross follows the same handedness: up x forward is right, right x up is forward.
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up());
}

TEST(Vector3Test, ArithmeticAndComparison) {
    const Vector3 a(1, 2, 3);
    const Vector3 b(-4, 0.5f, 2);
    EXPECT_EQ(a + b, Vector3(-3, 2.5f, 5));
    EXPECT_EQ(a - b, Vector3(5, 1.5f, 1));
    EXPECT_EQ(a * 2, Vector3(2, 4, 6));
    EXPECT_EQ(2 * a, Vector3(2, 4, 6));
    EXPECT_EQ(a / 2, Vector3(0.5f, 1, 1.5f));
    EXPECT_EQ(Vector3::Scale(a, b), Vector3(-4, 1, 6));
    EXPECT_FLOAT_EQ(Vector3::Dot(a, b), 3.0f);
    // The values run (-3, 2.5, 5), (-4, 0.5, 2), (-12, 1.5, 6) and (-8, 1, 4), the last being b *
    // 2.
    Vector3 c = a;
    c += b;
    c -= a;
    c *= 3;
    c /= 1.5f;
    EXPECT_EQ(c, b * 2);

    // == is exact; Approximately takes a distance.
    const Vector3 nudged(1, 2, 3.000001f);
    EXPECT_NE(a, nudged);
    EXPECT_TRUE(Vector3::Approximately(a, nudged));
    EXPECT_FALSE(Vector3::Approximately(a, Vector3(1, 2, 3.1f)));
    EXPECT_TRUE(Vector3::Approximately(a, Vector3(1, 2, 3.1f), 0.2f));
}

TEST(Vector3Test, IndexReadsAndWritesComponents) {
    Vector3 v(1, 2, 3);
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_EQ(v[1], 2.0f);
    EXPECT_EQ(v[2], 3.0f);
    v[1] = 7;
    EXPECT_EQ(v.y, 7.0f);
    // Reading through a const reference selects the const form of the index operator.
    const Vector3& constant = v;
    EXPECT_EQ(constant[2], 3.0f);
}

TEST(Vector3Test, LengthAndNormalization) {
    // 9 + 16 + 144 = 169, so the length is exactly 13.
    const Vector3 v(3, 4, 12);
    EXPECT_FLOAT_EQ(v.sqrMagnitude(), 169.0f);
    EXPECT_FLOAT_EQ(v.magnitude(), 13.0f);
    EXPECT_TRUE(Near(v.normalized(), Vector3(3.0f / 13, 4.0f / 13, 12.0f / 13), 1e-6f));
    // A length of 0.001 is still normalised, while 1e-6 below is treated as zero, so the cut-off
    // lies between them.
    EXPECT_FLOAT_EQ(Vector3(0, -0.001f, 0).normalized().y, -1.0f);

    // A zero (or vanishingly small) vector stays zero instead of becoming NaN.
    EXPECT_EQ(Vector3::zero().normalized(), Vector3::zero());
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero());
    Vector3 zero;
    zero.Normalize();
    EXPECT_EQ(zero, Vector3::zero());

    Vector3 inPlace(0, 0, -5);
    inPlace.Normalize();
    EXPECT_EQ(inPlace, Vector3::back());
    EXPECT_FLOAT_EQ(Vector3::Distance(Vector3(1, 1, 1), Vector3(1, 4, 5)), 5.0f);
}

TEST(Vector3Test, ProjectOnPlaneAndProject) {
    // In each row onPlane and along add up to the vector. For (2, 0, 0) and normal (1, 1, 0), the
    // dot product 2 over the squared length 2 gives a factor of 1, so along is (1, 1, 0) and (1,
    // -1, 0) remains.
    const struct {
        Vector3 vector;
        Vector3 normal;
        Vector3 onPlane;
        Vector3 along;
    } cases[] = {
        {{1, 2, 3}, Vector3::up(), {1, 0, 3}, {0, 2, 0}},
        {{1, 2, 3}, {0, 5, 0}, {1, 0, 3}, {0, 2, 0}},  // the normal need not be of unit length
        {{1, 1, 0}, {1, 1, 0}, {0, 0, 0}, {1, 1, 0}},
        {{2, 0, 0}, {1, 1, 0}, {1, -1, 0}, {1, 1, 0}},
        {{1, 2, 3}, Vector3::zero(), {1, 2, 3}, {0, 0, 0}},  // no plane: unchanged; no axis: nothing
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(Near(Vector3::ProjectOnPlane(c.vector, c.normal), c.onPlane));
        EXPECT_TRUE(Near(Vector3::Project(c.vector, c.normal), c.along));
    }
}

TEST(Vector3Test, AngleInDegrees) {
    // The tolerance is set per row because the tiny angle would pass at 1e-4 with far less
    // precision. The rows with a zero vector allow no deviation from 0.
    const struct {
        Vector3 from;
        Vector3 to;
        float degrees;
        float tolerance;
    } cases[] = {
        {Vector3::forward(), Vector3::right(), 90, 1e-4f},
        {Vector3::forward(), Vector3::back(), 180, 1e-4f},
        {Vector3::forward(), Vector3::forward() * 3, 0, 1e-4f},
        {Vector3(1, 1, 0), Vector3::right(), 45, 1e-4f},
        {Vector3(1, 1, 0), Vector3(-1, 0, 0), 135, 1e-4f},
        // Small angles stay precise (acos of the dot would give 0 here).
        {Vector3::forward(), Vector3(std::sin(0.0001f), 0, std::cos(0.0001f)), 0.0057295780f, 1e-6f},
        {Vector3::zero(), Vector3::forward(), 0, 0},
        {Vector3::forward(), Vector3::zero(), 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.degrees, c.tolerance) << "expected " << c.degrees;
    }
}

TEST(Vector3Test, LerpClampsAndMoveTowardsNeverOvershoots) {
    const Vector3 a(0, 0, 0);
    const Vector3 b(10, 0, -10);
    EXPECT_EQ(Vector3::Lerp(a, b, 0.25f), Vector3(2.5f, 0, -2.5f));
    EXPECT_EQ(Vector3::Lerp(a, b, 2), b);
    // A negative t is clamped to 0 and gives the start point.
    EXPECT_EQ(Vector3::Lerp(a, b, -1), a);

    const Vector3 target(3, 4, 0);
    EXPECT_TRUE(Near(Vector3::MoveTowards(a, target, 1), Vector3(0.6f, 0.8f, 0)));
    // The step equals the distance of 5, and the result must be the target itself, without
    // rounding error.
    EXPECT_EQ(Vector3::MoveTowards(a, target, 5), target);
    EXPECT_EQ(Vector3::MoveTowards(a, target, 100), target);
    // With no distance left there is no direction to move in, and the point stays put.
    EXPECT_EQ(Vector3::MoveTowards(target, target, 1), target);
    Vector3 current = a;
    // Five steps cover the distance of 5. The sixth takes up any remainder left by rounding, so
    // the exact comparison can hold.
    for (int frame = 0; frame < 6; ++frame) current = Vector3::MoveTowards(current, target, 1);
    EXPECT_EQ(current, target);
}

}  // namespace
