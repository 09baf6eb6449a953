#pragma once

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

// A point or direction on a plane (screen, joystick, UI): right is +X, up is +Y.
struct Vector2 {
    float x;
    float y;

    constexpr Vector2() : x(0.0f), y(0.0f) {}
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }

    // Component by index: 0 is x, 1 is y. Indices outside 0..1 read the nearest end.
    constexpr float& operator[](int index) { return index <= 0 ? x : y; }
    constexpr float operator[](int index) const { return index <= 0 ? x : y; }

    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }

    // Unit vector in the same direction; a (nearly) zero vector stays zero.
    Vector2 normalized() const {
        const float length = magnitude();
        if (length > kNormalizeEpsilon) return {x / length, y / length};
        return zero();
    }
    void Normalize() { *this = normalized(); }

    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
    constexpr Vector2& operator-=(const Vector2& o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr Vector2& operator/=(float s) { return *this = *this / s; }

    // Exact comparison of the components.
    constexpr bool operator==(const Vector2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vector2& o) const { return !(*this == o); }

    // True when a and b are closer than tolerance.
    static constexpr bool Approximately(const Vector2& a, const Vector2& b, float tolerance = 1e-5f) {
        return (a - b).sqrMagnitude() <= tolerance * tolerance;
    }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    // Component-wise product.
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }

    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }

    // t is clamped to [0, 1].
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        t = Mathf::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }

    // Moves current towards target by at most maxDistanceDelta, never overshooting.
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
        const Vector2 delta = target - current;
        const float sqrDistance = delta.sqrMagnitude();
        if (sqrDistance == 0.0f ||
            (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
            return target;
        }
        return current + delta * (maxDistanceDelta / std::sqrt(sqrDistance));
    }

    // Unsigned angle between the two directions in degrees, in [0, 180]; 0 when either is zero.
    static float Angle(const Vector2& from, const Vector2& to) {
        const Vector2 a = from.normalized();
        const Vector2 b = to.normalized();
        return std::atan2(Mathf::Abs(a.x * b.y - a.y * b.x), Dot(a, b)) * Mathf::Rad2Deg;
    }

private:
    static constexpr float kNormalizeEpsilon = 1e-5f;
};

constexpr Vector2 operator*(float s, const Vector2& v) { return v * s; }

}  // namespace engine
