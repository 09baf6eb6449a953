/*
 * Maps linear progress to eased progress with one closed formula for each curve.
 */
#include "engine/tween/Easing.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;  // the usual overshoot, about 10 %
}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    // Progress outside 0..1 is held at the ends, so overshoot comes only from the back curves.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        // Fast first, then slowing: 0.5 gives 0.75.
        case Ease::OutQuad: return -t * (t - 2.0f);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : (t - 1.0f) * (2.0f * t - 2.0f) * (2.0f * t - 2.0f) + 1.0f;
        case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine: return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
        // Dips below zero before rising: 0.5 gives about -0.088.
        case Ease::InBack: return t * t * ((kBack + 1.0f) * t - kBack);
        case Ease::OutBack: {
            float u = t - 1.0f;
            return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f;
        }
        case Ease::InOutBack: {
            // Each half spans half the range, which would halve the overshoot; raising the factor
            // to about 2.59 keeps it near 10 %.
            float s = kBack * 1.525f;
            float u = t * 2.0f;
            if (u < 1.0f) return 0.5f * (u * u * ((s + 1.0f) * u - s));
            u -= 2.0f;
            return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
        }
    }
    // A value outside the enumerators falls back to linear.
    return t;
}

const std::vector<std::string>& Easing::Names() {
    // A new curve needs its name here at the position of its enum value, and a case in Evaluate.
    static const std::vector<std::string> names{"Linear", "InQuad", "OutQuad", "InOutQuad", "InCubic", "OutCubic", "InOutCubic",
                                                "InSine", "OutSine", "InOutSine", "InBack", "OutBack", "InOutBack"};
    return names;
}

}  // namespace engine
