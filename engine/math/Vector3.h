#pragma once

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

// A point or direction in the world. The world is left-handed with Y up:
// right is +X, up is +Y, forward is +Z.
struct Vector3 {
    float x;
    float y;
    float z;

    constexpr Vector3() : x(0.0f), y(0.0f), z(0.0f) {}
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }

    // Component by index: 0 is x, 1 is y, 2 is z. Indices outside 0..2 read the nearest end.
    constexpr float& operator[](int index) { return index <= 0 ? x : (index == 1 ? y : z); }
    constexpr float operator[](int index) const { return index <= 0 ? x : (index == 1 ? y : z); }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }

    // Unit vector in the same direction; a (nearly) zero vector stays zero.
    Vector3 normalized() const {
        const float length = magnitude();
        if (length > kNormalizeEpsilon) return {x / length, y / length, z / length};
        return zero();
    }
    void Normalize() { *this = normalized(); }

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    constexpr Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr Vector3& operator/=(float s) { return *this = *this / s; }

    // Exact comparison of the components.
    constexpr bool operator==(const Vector3& o) const { return x == o.x && y == o.y && z == o.z; }
    constexpr bool operator!=(const Vector3& o) const { return !(*this == o); }

    // True when a and b are closer than tolerance.
    static constexpr bool Approximately(const Vector3& a, const Vector3& b, float tolerance = 1e-5f) {
        return (a - b).sqrMagnitude() <= tolerance * tolerance;
    }

    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // Component-wise product.
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }

    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }

    // t is clamped to [0, 1].
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        t = Mathf::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }

    // Moves current towards target by at most maxDistanceDelta, never overshooting.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
        const Vector3 delta = target - current;
        const float sqrDistance = delta.sqrMagnitude();
        if (sqrDistance == 0.0f ||
            (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
            return target;
        }
        return current + delta * (maxDistanceDelta / std::sqrt(sqrDistance));
    }

    // The part of vector along onNormal; zero when onNormal is (nearly) zero.
    static constexpr Vector3 Project(const Vector3& vector, const Vector3& onNormal) {
        const float sqrLength = onNormal.sqrMagnitude();
        if (sqrLength < kSqrEpsilon) return zero();
        return onNormal * (Dot(vector, onNormal) / sqrLength);
    }

    // vector without its part along planeNormal; vector itself when planeNormal is (nearly) zero.
    static constexpr Vector3 ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal) {
        const float sqrLength = planeNormal.sqrMagnitude();
        if (sqrLength < kSqrEpsilon) return vector;
        return vector - planeNormal * (Dot(vector, planeNormal) / sqrLength);
    }

    // Unsigned angle between the two directions in degrees, in [0, 180]; 0 when either is zero.
    static float Angle(const Vector3& from, const Vector3& to) {
        const Vector3 a = from.normalized();
        const Vector3 b = to.normalized();
        // atan2 keeps small and nearly opposite angles precise, where acos of the dot would not.
        return std::atan2(Cross(a, b).magnitude(), Dot(a, b)) * Mathf::Rad2Deg;
    }

private:
    static constexpr float kNormalizeEpsilon = 1e-5f;
    static constexpr float kSqrEpsilon = 1e-15f;
};

constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }

}  // namespace engine
