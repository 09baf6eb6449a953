/*
 * Fixes the rotation conventions and the edge cases of the quaternion type. The first tests settle
 * which way each angle turns and in what order the axes apply, and later ones build on that by
 * using Euler rotations as the expected values. Comparisons go through rotated vectors or the
 * angle between rotations, because q and -q have different components but turn everything alike.
 * Zero vectors, zero quaternions, opposite directions and nearly equal rotations get their own
 * cases.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/math/MathTestHelpers.h"

namespace {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;
using engine::testing::Near;
using engine::testing::SameRotation;

TEST(QuaternionTest, RotatesVectorsWithTheGameConventions) {
    const float s10 = std::sin(10.0f * Mathf::Deg2Rad);
    const float c10 = std::cos(10.0f * Mathf::Deg2Rad);
    // Cases with two angles expose the order. With pitch and yaw of 90, pitch first sends forward
    // to down, and yaw leaves down alone. Yaw first would send forward to right, which pitch
    // leaves alone.
    const struct {
        const char* what;
        Quaternion rotation;
        Vector3 vector;
        Vector3 expected;
    } cases[] = {
        {"yaw 90 turns forward to right", Quaternion::Euler(0, 90, 0), Vector3::forward(), Vector3::right()},
        {"yaw 90 about up", Quaternion::AngleAxis(90, Vector3::up()), Vector3::forward(), Vector3::right()},
        {"yaw -90 turns forward to left", Quaternion::Euler(0, -90, 0), Vector3::forward(), Vector3::left()},
        {"yaw 90 turns right to back", Quaternion::Euler(0, 90, 0), Vector3::right(), Vector3::back()},
        {"negative pitch looks up", Quaternion::Euler(-10, 0, 0), Vector3::forward(), Vector3(0, s10, c10)},
        {"positive pitch looks down", Quaternion::Euler(10, 0, 0), Vector3::forward(), Vector3(0, -s10, c10)},
        {"roll 90 turns right to up", Quaternion::Euler(0, 0, 90), Vector3::right(), Vector3::up()},
        // Z is applied first, then X, then Y: up -> left (Z) -> left (X) -> forward (Y).
        {"order is Z, X, Y", Quaternion::Euler(0, 90, 90), Vector3::up(), Vector3::forward()},
        {"order is Z, X, Y with pitch", Quaternion::Euler(90, 90, 0), Vector3::forward(), Vector3::down()},
        {"identity", Quaternion::identity(), Vector3(1, 2, 3), Vector3(1, 2, 3)},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(Near(c.rotation * c.vector, c.expected)) << c.what;
    }
}

TEST(QuaternionTest, EulerIsYawTimesPitchTimesRoll) {
    // In a product the rightmost factor acts first, so roll, then pitch, then yaw matches the Z,
    // X, Y order of Euler.
    const Quaternion composed = Quaternion::AngleAxis(40, Vector3::up()) *
                                Quaternion::AngleAxis(-25, Vector3::right()) *
                                Quaternion::AngleAxis(70, Vector3::forward());
    EXPECT_TRUE(SameRotation(Quaternion::Euler(-25, 40, 70), composed, 1e-3f));
    EXPECT_TRUE(SameRotation(Quaternion::Euler(Vector3(-25, 40, 70)), composed, 1e-3f));
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
    // The pitches stay strictly between -90 and 90, where the same angles can be expected back.
    // Beyond that, another set of angles describes the rotation.
    const struct {
        Vector3 in;
        Vector3 out;  // the same angles wrapped into [0, 360)
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, 0, 0}, {350, 0, 0}},
        {{30, -60, 90}, {30, 300, 90}},
        {{-45, 180, -170}, {315, 180, 190}},
        {{89, 45, 10}, {89, 45, 10}},
        {{-89.5f, 300, 359}, {270.5f, 300, 359}},
        {{0, 720 + 15, 0}, {0, 15, 0}},
        {{5, 0.25f, 0}, {5, 0.25f, 0}},
    };
    for (const auto& c : cases) {
        const Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        for (int i = 0; i < 3; ++i) {
            // DeltaAngle compares around the circle: 359.9995 against 0 differs by 0.0005 and not
            // by almost a full turn.
            EXPECT_NEAR(Mathf::DeltaAngle(e[i], c.out[i]), 0.0f, 2e-3f)
                << "component " << i << " of Euler(" << c.in.x << ", " << c.in.y << ", " << c.in.z
                << ") came back as " << e[i];
        }
    }
}

// Angles outside the canonical ranges, straight up and down included, come back as another
// set of angles for the same rotation, each within [0, 360).
TEST(QuaternionTest, EulerAnglesDescribeTheSameRotationEverywhere) {
    // The step sizes are exact in binary, so the loops hit both end values and a pitch of exactly
    // 90 and -90, where yaw and roll turn about the same axis. That makes 17 * 9 * 7 = 1071
    // rotations.
    for (float x = -180; x <= 180; x += 22.5f) {
        for (float y = -180; y <= 180; y += 45) {
            for (float z = -180; z <= 180; z += 60) {
                const Quaternion q = Quaternion::Euler(x, y, z);
                const Vector3 e = q.eulerAngles();
                for (int i = 0; i < 3; ++i) {
                    ASSERT_GE(e[i], 0.0f);
                    ASSERT_LT(e[i], 360.0f);
                }
                ASSERT_TRUE(SameRotation(Quaternion::Euler(e), q, 1e-2f)) << x << " " << y << " " << z;
            }
        }
    }
    // A pitch of 120 tips forward past straight down. The same pose is a pitch of 60 seen from
    // behind and upside down, hence yaw 180 and roll 180.
    const Vector3 e = Quaternion::Euler(120, 0, 0).eulerAngles();
    EXPECT_TRUE(Near(e, Vector3(60, 180, 180), 1e-3f));
}

TEST(QuaternionTest, EulerAnglesNeverReturn360) {
    // In float, -1e-9 + 360 rounds to exactly 360, which is outside [0, 360), so a plain wrap of a
    // tiny negative angle is not enough.
    const Vector3 e = Quaternion::AngleAxis(-1e-9f, Vector3::up()).eulerAngles();
    EXPECT_LT(e.y, 360.0f);
    // Both 0 and a value just under 360 are acceptable here.
    EXPECT_NEAR(Mathf::DeltaAngle(e.y, 0.0f), 0.0f, 1e-4f);
}

TEST(QuaternionTest, LookRotationFacesTheGivenDirectionUpright) {
    // The directions have different lengths, so the result must depend on direction alone. The
    // last one points almost straight down but is not parallel to up, so upright still has a
    // meaning.
    const Vector3 directions[] = {Vector3::forward(), Vector3::back(), Vector3::right(), Vector3::left(),
                                  Vector3(1, 2, 3), Vector3(-0.3f, 0.1f, -5), Vector3(0, -1, 0.01f)};
    for (const Vector3& d : directions) {
        const Quaternion q = Quaternion::LookRotation(d);
        EXPECT_TRUE(Near(q * Vector3::forward(), d.normalized())) << d.x << " " << d.y << " " << d.z;
        // Upright: no roll, so the local right stays level and the local up points upwards.
        EXPECT_NEAR((q * Vector3::right()).y, 0.0f, 1e-5f);
        EXPECT_GE((q * Vector3::up()).y, 0.0f);
    }
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0), 1e-3f));
    // (0, 1, 1) rises at 45 degrees, and looking up is a negative pitch.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3(0, 1, 1)), Quaternion::Euler(-45, 0, 0), 1e-3f));
}

TEST(QuaternionTest, LookRotationEdgeCases) {
    // A given up vector sets the roll.
    const Quaternion rolled = Quaternion::LookRotation(Vector3::forward(), Vector3::right());
    EXPECT_TRUE(Near(rolled * Vector3::forward(), Vector3::forward()));
    // The given up is already perpendicular to forward, so it can become the local up without any
    // adjustment.
    EXPECT_TRUE(Near(rolled * Vector3::up(), Vector3::right()));

    // A zero vector gives no direction to face, and the result is the identity.
    const Quaternion none = Quaternion::LookRotation(Vector3::zero());
    EXPECT_EQ(none.x, 0.0f);
    EXPECT_EQ(none.y, 0.0f);
    EXPECT_EQ(none.z, 0.0f);
    EXPECT_EQ(none.w, 1.0f);

    // Forward parallel to up, or a zero up, still faces forward.
    const Vector3 forwards[] = {Vector3::up(), Vector3::down(), Vector3(0, 5, 0)};
    for (const Vector3& f : forwards) {
        EXPECT_TRUE(Near(Quaternion::LookRotation(f) * Vector3::forward(), f.normalized()));
    }
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::left(), Vector3::zero()) * Vector3::forward(),
                     Vector3::left()));
}

TEST(QuaternionTest, FromToRotationTurnsOneDirectionOntoTheOther) {
    // Besides ordinary pairs, the table holds parallel vectors of different length and three
    // opposite pairs. For opposite vectors the cross product is zero and names no axis, so one has
    // to be chosen another way.
    const struct {
        Vector3 from;
        Vector3 to;
    } cases[] = {
        {Vector3::forward(), Vector3::right()}, {Vector3(1, 2, 3), Vector3(-2, 0.5f, 1)},
        {Vector3::forward(), Vector3::forward() * 4}, {Vector3::forward(), Vector3::back()},
        {Vector3::up(), Vector3::down()},          {Vector3(1, 1, 0), Vector3(-1, -1, 0)},
    };
    for (const auto& c : cases) {
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        // A rotation has unit length whatever the lengths of from and to.
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized()))
            << c.from.x << " " << c.from.y << " " << c.from.z << " -> " << c.to.x << " " << c.to.y << " " << c.to.z;
    }
    // Turning around is a half turn about up, not a somersault.
    EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::forward(), Vector3::back()) * Vector3::up(), Vector3::up()));
    // Without a direction to start from there is nothing to turn, so the identity comes back.
    EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity()));
}

TEST(QuaternionTest, Slerp) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0), a, 1e-3f));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 1), b, 1e-3f));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0), 1e-3f));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 22.5f, 0), 1e-3f));
    // t is clamped; the unclamped form keeps going.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2), b, 1e-3f));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, -1), a, 1e-3f));
    // The arc from a to b is 90 degrees, so t = 2 reaches 180.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2), Quaternion::Euler(0, 180, 0), 1e-2f));
    // The shorter arc is taken even when b's sign is flipped.
    const Quaternion flipped(-b.x, -b.y, -b.z, -b.w);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, flipped, 0.5f), Quaternion::Euler(0, 45, 0), 1e-3f));
    // Nearly equal rotations do not divide by zero.
    const Quaternion close = Quaternion::Euler(0, 0.001f, 0);
    const Quaternion mid = Quaternion::Slerp(a, close, 0.5f);
    EXPECT_FALSE(std::isnan(mid.w));
    EXPECT_NEAR(Quaternion::Dot(mid, mid), 1.0f, 1e-5f);
}

TEST(QuaternionTest, LerpIsNormalisedAndClamped) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    const Quaternion mid = Quaternion::Lerp(a, b, 0.5f);
    EXPECT_NEAR(Quaternion::Dot(mid, mid), 1.0f, 1e-6f);
    // A normalised straight blend meets the arc at its midpoint, so Slerp's 45 degrees can be
    // expected at t = 0.5. At t = 0.25 such a blend would give about 21.6 degrees instead of 22.5.
    EXPECT_TRUE(SameRotation(mid, Quaternion::Euler(0, 45, 0), 1e-3f));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 3), b, 1e-3f));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, Quaternion(-b.x, -b.y, -b.z, -b.w), 0.5f),
                             Quaternion::Euler(0, 45, 0), 1e-3f));
}

TEST(QuaternionTest, Angle) {
    // The angle is the shorter one, so 270 about up counts as 90. For 0.01 degrees the cosine of
    // the half angle rounds to 1 in float, and an acos of it would give 0. The last row is the
    // negated form of a yaw of 90, hence 0.
    const struct {
        Quaternion a;
        Quaternion b;
        float degrees;
    } cases[] = {
        {Quaternion::identity(), Quaternion::identity(), 0},
        {Quaternion::identity(), Quaternion::Euler(0, 90, 0), 90},
        {Quaternion::Euler(0, 30, 0), Quaternion::Euler(0, -30, 0), 60},
        {Quaternion::identity(), Quaternion::Euler(0, 180, 0), 180},
        {Quaternion::identity(), Quaternion::AngleAxis(270, Vector3::up()), 90},
        {Quaternion::identity(), Quaternion::AngleAxis(0.01f, Vector3(1, 1, 0)), 0.01f},
        {Quaternion::Euler(10, 0, 0), Quaternion::Euler(10, 0, 0) * Quaternion::Euler(0, 0, 45), 45},
        {Quaternion::Euler(0, 90, 0), Quaternion(-0.0f, -std::sqrt(0.5f), -0.0f, -std::sqrt(0.5f)), 0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Quaternion::Angle(c.a, c.b), c.degrees, 1e-3f) << "expected " << c.degrees;
    }
}

TEST(QuaternionTest, InverseUndoesTheRotation) {
    const Quaternion q = Quaternion::Euler(20, -130, 75);
    const Vector3 v(1, -2, 3);
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v, 1e-5f));
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity(), 1e-3f));
    EXPECT_TRUE(SameRotation(Quaternion::Inverse(Quaternion::Euler(0, 90, 0)), Quaternion::Euler(0, -90, 0), 1e-3f));
    // Multiplying all four components by 2 keeps the rotation but makes the length 2, so this
    // covers input that is not normalised.
    const Quaternion scaled(q.x * 2, q.y * 2, q.z * 2, q.w * 2);
    EXPECT_TRUE(SameRotation(scaled * Quaternion::Inverse(scaled), Quaternion::identity(), 1e-3f));
    // The squared length is 0 and cannot be divided by, so the identity is returned.
    const Quaternion zeroInverse = Quaternion::Inverse(Quaternion(0, 0, 0, 0));
    EXPECT_EQ(zeroInverse.w, 1.0f);
}

TEST(QuaternionTest, ProductAppliesTheRightHandSideFirst) {
    const Quaternion a = Quaternion::Euler(0, 90, 0);
    const Quaternion b = Quaternion::Euler(90, 0, 0);
    const Vector3 v(0.3f, -1, 2);
    EXPECT_TRUE(Near((a * b) * v, a * (b * v), 1e-5f));
    // forward -> down (b) -> down (a), whereas b after a gives forward -> right -> right.
    EXPECT_TRUE(Near((a * b) * Vector3::forward(), Vector3::down()));
    EXPECT_TRUE(Near((b * a) * Vector3::forward(), Vector3::right()));
}

TEST(QuaternionTest, NormalizeAndAngleAxisFallBackToIdentity) {
    const Quaternion n = Quaternion(0, 0, 0, 0).normalized();
    EXPECT_EQ(n.w, 1.0f);
    // The length is 5, which gives 3 / 5 = 0.6 and 4 / 5 = 0.8.
    Quaternion q(0, 3, 0, 4);
    q.Normalize();
    EXPECT_FLOAT_EQ(q.y, 0.6f);
    EXPECT_FLOAT_EQ(q.w, 0.8f);
    const Quaternion aroundNothing = Quaternion::AngleAxis(45, Vector3::zero());
    EXPECT_EQ(aroundNothing.w, 1.0f);
    // The axis length does not affect the angle.
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(90, Vector3(0, 7, 0)), Quaternion::Euler(0, 90, 0), 1e-3f));
}

TEST(QuaternionTest, RotateTowardsStepsWithoutOvershoot) {
    const Quaternion from = Quaternion::identity();
    const Quaternion to = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 30), Quaternion::Euler(0, 30, 0), 1e-3f));
    // A step larger than the 90 degrees left ends on the target.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 500), to, 1e-4f));
    // Start and target coincide, so the angle between them is 0 and must not spoil the result as a
    // divisor.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(to, to, 5), to, 1e-4f));

    Quaternion current = from;
    // Nine steps of 10 cover the 90 degrees, and the tenth shows that the rotation stays there.
    for (int frame = 0; frame < 10; ++frame) current = Quaternion::RotateTowards(current, to, 10);
    EXPECT_NEAR(Quaternion::Angle(current, to), 0.0f, 1e-2f);
}

}  // namespace
