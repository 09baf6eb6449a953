#pragma once

#include <cmath>
#include <limits>

namespace engine {

// Scalar helpers used all over the game code. Everything is inline and allocation-free.
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive float (a denormal), as in the usual game-engine meaning of "Epsilon".
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    static constexpr float Abs(float value) { return value < 0.0f ? -value : value; }
    static constexpr int Abs(int value) { return value < 0 ? -value : value; }

    // 1 for zero and positive values, -1 for negative ones.
    static constexpr float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

    static constexpr float Clamp(float value, float min, float max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static constexpr int Clamp(int value, int min, int max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

    // Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        if (a == b) return 0.0f;
        return Clamp01((value - a) / (b - a));
    }

    // Moves current towards target by at most maxDelta, never overshooting.
    static constexpr float MoveTowards(float current, float target, float maxDelta) {
        if (Abs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }

    // True when a and b differ by less than a relative tolerance of about 1e-6.
    static constexpr bool Approximately(float a, float b) {
        return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }

    // Wraps t into [0, length).
    static float Repeat(float t, float length) {
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }

    // The shortest signed difference from current to target, in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }

    // Critically damped spring towards target that reaches it in about smoothTime seconds.
    // currentVelocity is kept by the caller between frames.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
        smoothTime = Max(0.0001f, smoothTime);
        const float omega = 2.0f / smoothTime;
        const float x = omega * deltaTime;
        const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        const float originalTarget = target;
        const float maxChange = maxSpeed * smoothTime;
        const float change = Clamp(current - target, -maxChange, maxChange);
        target = current - change;
        const float temp = (currentVelocity + omega * change) * deltaTime;
        currentVelocity = (currentVelocity - omega * temp) * exp;
        float output = target + (change + temp) * exp;
        // Never overshoot the target.
        if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
            output = originalTarget;
            currentVelocity = 0.0f;
        }
        return output;
    }

    static int FloorToInt(float value) { return ToInt(std::floor(value)); }
    static int CeilToInt(float value) { return ToInt(std::ceil(value)); }
    // Halves round to the even neighbour (2.5 -> 2, 3.5 -> 4).
    static int RoundToInt(float value) { return ToInt(std::nearbyint(value)); }

private:
    // Saturating conversion: NaN gives 0, values outside int's range give its limits.
    static int ToInt(float whole) {
        if (std::isnan(whole)) return 0;
        if (whole >= 2147483648.0f) return std::numeric_limits<int>::max();
        if (whole < -2147483648.0f) return std::numeric_limits<int>::min();
        return static_cast<int>(whole);
    }
};

}  // namespace engine
