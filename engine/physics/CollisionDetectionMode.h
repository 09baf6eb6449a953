#pragma once

namespace engine {

// Discrete tests overlaps at the step's end only; the continuous modes also sweep a fast
// moving body so that it does not pass through thin colliders.
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

}  // namespace engine
