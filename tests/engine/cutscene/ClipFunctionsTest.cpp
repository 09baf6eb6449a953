#include <gtest/gtest.h>

#include <vector>

#include "engine/cutscene/ClipFunctions.h"

namespace {

using engine::ClipFunctions;
using engine::Ease;
using engine::Quaternion;
using engine::Vector3;

TEST(ClipFunctions, WeightRisesOverTheBlendInAndFallsOverTheBlendOut) {
    struct Case {
        float time, length, blendIn, blendOut, weight;
    };
    for (const Case& c : {
             // At or before the start: 1 only without a blend-in.
             Case{0.0f, 4.0f, 0.0f, 0.0f, 1.0f},
             Case{0.0f, 4.0f, 0.5f, 0.0f, 0.0f},
             Case{-1.0f, 4.0f, 0.5f, 0.0f, 0.0f},
             Case{-1.0f, 4.0f, 0.0f, 1.0f, 1.0f},
             // At or after the end: 1 only without a blend-out.
             Case{4.0f, 4.0f, 0.5f, 0.0f, 1.0f},
             Case{4.0f, 4.0f, 0.0f, 1.0f, 0.0f},
             Case{9.0f, 4.0f, 0.0f, 1.0f, 0.0f},
             // Inside: a ramp up, a plateau, a ramp down.
             Case{0.25f, 4.0f, 0.5f, 0.0f, 0.5f},
             Case{0.5f, 4.0f, 0.5f, 0.0f, 1.0f},
             Case{2.0f, 4.0f, 0.5f, 1.0f, 1.0f},
             Case{3.5f, 4.0f, 0.5f, 1.0f, 0.5f},
             Case{3.0f, 4.0f, 0.5f, 1.0f, 1.0f},
             // Blends that overlap: the blend-in is asked first.
             Case{1.0f, 2.0f, 1.5f, 1.5f, 1.0f / 1.5f},
         }) {
        EXPECT_FLOAT_EQ(ClipFunctions::GetClipWeight(c.time, c.length, c.blendIn, c.blendOut), c.weight)
            << "t=" << c.time << " L=" << c.length << " bi=" << c.blendIn << " bo=" << c.blendOut;
    }
}

TEST(ClipFunctions, PositionsEaseQuadraticallyInAndOutAndHoldAtTheEnds) {
    const Vector3 a(0, 0, 0), b(10, -20, 4);
    struct Case {
        float weight, eased;
    };
    for (const Case& c : {
             Case{-1.0f, 0.0f}, Case{0.0f, 0.0f}, Case{0.25f, 0.125f}, Case{0.5f, 0.5f},
             Case{0.75f, 0.875f}, Case{1.0f, 1.0f}, Case{2.0f, 1.0f},
         }) {
        Vector3 p = ClipFunctions::Ease(Ease::InOutQuad, a, b, c.weight);
        EXPECT_NEAR(p.x, 10.0f * c.eased, 1e-5f) << c.weight;
        EXPECT_NEAR(p.y, -20.0f * c.eased, 1e-5f) << c.weight;
        EXPECT_NEAR(p.z, 4.0f * c.eased, 1e-5f) << c.weight;
    }
    // Outside 0..1 the ends come back exactly, whatever the curve would give there.
    EXPECT_EQ(ClipFunctions::Ease(Ease::OutBack, a, b, 1.0f), b);
    EXPECT_EQ(ClipFunctions::Ease(Ease::OutBack, a, b, 0.0f), a);
}

TEST(ClipFunctions, RotationsEaseByANormalisedLerpOfTheEasedWeight) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_EQ(Quaternion::Angle(ClipFunctions::Ease(Ease::InOutQuad, a, b, -1.0f), a), 0.0f);
    EXPECT_EQ(Quaternion::Angle(ClipFunctions::Ease(Ease::InOutQuad, a, b, 1.0f), b), 0.0f);
    for (float w : {0.1f, 0.25f, 0.5f, 0.8f}) {
        Quaternion expected = Quaternion::Lerp(a, b, w < 0.5f ? 2 * w * w : 1 - (2 - 2 * w) * (2 - 2 * w) / 2);
        Quaternion got = ClipFunctions::Ease(Ease::InOutQuad, a, b, w);
        EXPECT_NEAR(Quaternion::Angle(got, expected), 0.0f, 1e-3f) << w;
    }
    // A quarter of the eased weight is an eighth: the yaw at w = 0.25 is well under a quarter turn.
    EXPECT_LT(ClipFunctions::Ease(Ease::InOutQuad, a, b, 0.25f).eulerAngles().y, 22.5f);
}

TEST(ClipFunctions, PathLengthSumsTheSegments) {
    struct Case {
        std::vector<Vector3> points;
        float length;
    };
    for (const Case& c : {
             Case{{}, 0.0f},
             Case{{Vector3(1, 2, 3)}, 0.0f},
             Case{{Vector3(0, 0, 0), Vector3(3, 4, 0)}, 5.0f},
             Case{{Vector3(0, 0, 0), Vector3(4, 0, 0), Vector3(4, 0, 8)}, 12.0f},
             Case{{Vector3(0, 0, 0), Vector3(0, 0, 0), Vector3(0, 2, 0)}, 2.0f},
         }) {
        EXPECT_FLOAT_EQ(ClipFunctions::GetPathLength(c.points), c.length) << c.points.size();
    }
}

TEST(ClipFunctions, PointAlongPathWalksTheSegmentsByTheirShareOfTheLength) {
    // 4 m along x, then 8 m along z: 12 m in all.
    const std::vector<Vector3> path{Vector3(0, 0, 0), Vector3(4, 0, 0), Vector3(4, 0, 8)};
    struct Case {
        float fraction;
        Vector3 point;
    };
    for (const Case& c : {
             Case{-0.5f, Vector3(0, 0, 0)},
             Case{0.0f, Vector3(0, 0, 0)},
             Case{0.125f, Vector3(1.5f, 0, 0)},
             Case{1.0f / 3.0f, Vector3(4, 0, 0)},
             Case{0.5f, Vector3(4, 0, 2)},
             Case{0.75f, Vector3(4, 0, 5)},
             Case{1.0f, Vector3(4, 0, 8)},
             Case{3.0f, Vector3(4, 0, 8)},
         }) {
        Vector3 p = ClipFunctions::GetPointAlongPath(path, c.fraction);
        EXPECT_NEAR(Vector3::Distance(p, c.point), 0.0f, 1e-5f) << c.fraction;
    }
    // A zero-length segment is stepped over; a single point or none gives what there is.
    const std::vector<Vector3> repeated{Vector3(0, 0, 0), Vector3(0, 0, 0), Vector3(2, 0, 0)};
    EXPECT_NEAR(ClipFunctions::GetPointAlongPath(repeated, 0.5f).x, 1.0f, 1e-6f);
    const std::vector<Vector3> one{Vector3(7, 1, 2)};
    EXPECT_EQ(ClipFunctions::GetPointAlongPath(one, 0.5f), Vector3(7, 1, 2));
    EXPECT_EQ(ClipFunctions::GetPointAlongPath({}, 0.5f), Vector3());
}

}  // namespace
