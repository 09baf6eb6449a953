#pragma once

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

// A rotation in the left-handed, Y-up world (right +X, up +Y, forward +Z).
//
// Sign conventions, which the game code relies on:
// - A positive yaw (about +Y) turns forward (0,0,1) towards right (+X), clockwise as seen
//   from above: AngleAxis(90, up()) * forward() == right().
// - A positive rotation about +X tips forward DOWN (towards -Y). Raising the view (a positive
//   pitch in the game's sense) is therefore a NEGATIVE x angle: Euler(-10, 0, 0) looks up.
// - A positive rotation about +Z turns right (+X) towards up (+Y).
// - Euler angles apply Z first, then X, then Y: Euler(x, y, z) == qY * qX * qZ.
//
// The default constructor gives the identity rotation.
struct Quaternion {
    float x;
    float y;
    float z;
    float w;

    constexpr Quaternion() : x(0.0f), y(0.0f), z(0.0f), w(1.0f) {}
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // The rotation that applies b first, then a.
    friend constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    constexpr Quaternion& operator*=(const Quaternion& o) { return *this = *this * o; }

    // Rotates point by q (q is expected to be of unit length).
    friend constexpr Vector3 operator*(const Quaternion& q, const Vector3& point) {
        const Vector3 axis(q.x, q.y, q.z);
        const Vector3 t = Vector3::Cross(axis, point) * 2.0f;
        return point + t * q.w + Vector3::Cross(axis, t);
    }

    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }

    // The opposite rotation; a zero quaternion gives the identity.
    static constexpr Quaternion Inverse(const Quaternion& q) {
        const float sqrLength = Dot(q, q);
        if (sqrLength <= 0.0f) return identity();
        return {-q.x / sqrLength, -q.y / sqrLength, -q.z / sqrLength, q.w / sqrLength};
    }

    // Unit-length copy; a (nearly) zero quaternion gives the identity.
    static Quaternion Normalize(const Quaternion& q) {
        const float length = std::sqrt(Dot(q, q));
        if (length < kNormalizeEpsilon) return identity();
        return {q.x / length, q.y / length, q.z / length, q.w / length};
    }
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }

    // Rotation by x degrees about X, y about Y and z about Z, applied Z first, then X, then Y.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }

    // The Euler angles of this rotation (see Euler), each in [0, 360).
    Vector3 eulerAngles() const;

    // Rotation by angle degrees about axis; a zero axis gives the identity.
    static Quaternion AngleAxis(float angle, const Vector3& axis);

    // The rotation whose forward is `forward` and whose up is as close to `upwards` as it can
    // be. A zero forward gives the identity; an up parallel to forward falls back to the
    // shortest turn from the world forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up());

    // The shortest rotation that turns direction `from` onto direction `to`.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

    // Spherical interpolation along the shorter arc; t is clamped to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);

    // Normalised linear interpolation along the shorter arc; t is clamped to [0, 1].
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);

    // The angle in degrees, in [0, 180], of the rotation that takes a to b.
    static float Angle(const Quaternion& a, const Quaternion& b);

    // Rotates from towards to by at most maxDegreesDelta degrees, never overshooting.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

private:
    static constexpr float kNormalizeEpsilon = 1e-5f;
};

}  // namespace engine
