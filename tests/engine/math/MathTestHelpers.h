/*
 * Gives the math tests readable failure messages and comparisons with a tolerance. The PrintTo
 * overloads teach GoogleTest to print vectors and quaternions, and Near and SameRotation use that
 * printing when they fail.
 */
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// GoogleTest finds PrintTo by argument-dependent lookup, so the overloads have to sit in the
// namespace of the types they print.
inline void PrintTo(const Vector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Vector3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const Quaternion& q, std::ostream* os) {
    *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

}  // namespace engine

namespace engine::testing {

// Returns an AssertionResult instead of a bool so that EXPECT_TRUE shows both vectors and the
// tolerance on failure.
inline ::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    if (Vector3::Approximately(actual, expected, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not within " << tolerance
                                         << " of " << ::testing::PrintToString(expected);
}

// The two quaternions describe the same rotation (q and -q count as the same).
inline ::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected,
                                               float toleranceDegrees = 1e-2f) {
    const float angle = Quaternion::Angle(actual, expected);
    // A NaN angle fails this comparison and is therefore reported as a mismatch.
    if (angle <= toleranceDegrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is " << angle << " degrees from "
                                         << ::testing::PrintToString(expected);
}

}  // namespace engine::testing
