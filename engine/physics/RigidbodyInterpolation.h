#pragma once

namespace engine {

// None: the transform shows the pose of the last physics step. Interpolate: the transform is
// blended between the last two steps' poses by the time passed since the last one.
enum class RigidbodyInterpolation { None, Interpolate };

}  // namespace engine
