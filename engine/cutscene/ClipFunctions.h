#pragma once

#include <span>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"

namespace engine {

// The sequencer's functions that clips build on: how much a clip weighs at a time of its own,
// easing between two poses, and walking a list of points.
class ClipFunctions {
public:
    // The weight of a clip of `length` seconds at clip time `time`, with its blend-in and
    // blend-out: 0 to 1 over the blend-in, 1 to 0 over the blend-out, 1 between. At or before
    // the start it is 1 only without a blend-in; at or after the end only without a blend-out.
    static float GetClipWeight(float time, float length, float blendIn, float blendOut);

    // a at weight 0 or less, b at 1 or more, otherwise a + (b - a) * the eased weight.
    static Vector3 Ease(engine::Ease ease, const Vector3& a, const Vector3& b, float weight);
    // The same with a normalised linear interpolation of the two rotations.
    static Quaternion Ease(engine::Ease ease, const Quaternion& a, const Quaternion& b, float weight);

    // The sum of the distances between consecutive points (0 for fewer than two).
    static float GetPathLength(std::span<const Vector3> points);
    // The point at `fraction` of the way along the path, by length: the first point at 0 or
    // less, the last at 1 or more. The zero vector for an empty list.
    static Vector3 GetPointAlongPath(std::span<const Vector3> points, float fraction);
};

}  // namespace engine
