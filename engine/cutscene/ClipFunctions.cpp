/*
 * Computes clip weights, eased poses and points on a path from the arguments alone, with no state
 * kept between calls. The limits are handled first in each function, which keeps the divisions
 * further down away from zero.
 */
#include "engine/cutscene/ClipFunctions.h"

#include "engine/tween/Easing.h"

namespace engine {

float ClipFunctions::GetClipWeight(float time, float length, float blendIn, float blendOut) {
    if (time <= 0.0f) return blendIn <= 0.0f ? 1.0f : 0.0f;
    if (time >= length) return blendOut <= 0.0f ? 1.0f : 0.0f;
    // Both divisors are above 0 here, as time lies strictly between 0 and length. With length 4,
    // blend-in 1 and blend-out 2, time 0.5 gives 0.5 and time 3 gives (4 - 3) / 2 = 0.5. Where the
    // blends overlap, the blend-in wins.
    if (time < blendIn) return time / blendIn;
    if (time > length - blendOut) return (length - time) / blendOut;
    return 1.0f;
}

Vector3 ClipFunctions::Ease(engine::Ease ease, const Vector3& a, const Vector3& b, float weight) {
    // The ends return a and b exactly, without evaluating the curve.
    if (weight <= 0.0f) return a;
    if (weight >= 1.0f) return b;
    return a + (b - a) * Easing::Evaluate(ease, weight);
}

Quaternion ClipFunctions::Ease(engine::Ease ease, const Quaternion& a, const Quaternion& b, float weight) {
    if (weight <= 0.0f) return a;
    if (weight >= 1.0f) return b;
    return Quaternion::Lerp(a, b, Easing::Evaluate(ease, weight));
}

float ClipFunctions::GetPathLength(std::span<const Vector3> points) {
    float length = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) length += Vector3::Distance(points[i - 1], points[i]);
    return length;
}

Vector3 ClipFunctions::GetPointAlongPath(std::span<const Vector3> points, float fraction) {
    if (points.empty()) return Vector3();
    if (fraction <= 0.0f) return points.front();
    if (fraction >= 1.0f) return points.back();
    const float total = GetPathLength(points);
    float reached = 0.0f;  // the share of the path's length behind the current segment
    for (std::size_t i = 1; i < points.size(); ++i) {
        const float share = total > 0.0f ? Vector3::Distance(points[i - 1], points[i]) / total : 0.0f;
        // With segments of length 1 and 3 and fraction 0.5, the first share is 0.25 and the second
        // segment is entered at (0.5 - 0.25) / 0.75, a third of the way. The strict comparison
        // passes over segments of zero length, so share is never 0 in the division.
        if (reached + share > fraction) return Vector3::Lerp(points[i - 1], points[i], (fraction - reached) / share);
        reached += share;
    }
    // Reached when all points coincide, or when rounding leaves the sum of shares just short of
    // the fraction.
    return points.back();
}

}  // namespace engine
