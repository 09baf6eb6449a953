/*
 * Evaluates one curve at a given time, blending linearly between neighbouring keys; a curve
 * without keys gives a default Vector3.
 */
#include "engine/animation/AnimationClip.h"

namespace engine {

Vector3 AnimationClip::Sample(const Curve& curve, float time) {
    const auto& keys = curve.keys;
    if (keys.empty()) return Vector3();
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // Stops at the first key not before the time: between keys at 0 and 2, time 0.5 gives u =
        // 0.25.
        if (time > keys[i].time) continue;
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        const float span = b.time - a.time;
        const float u = span > 0.0f ? (time - a.time) / span : 1.0f;
        return a.value + (b.value - a.value) * u;
    }
    return keys.back().value;
}

}  // namespace engine
