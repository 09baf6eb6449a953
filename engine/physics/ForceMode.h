#pragma once

namespace engine {

// How Rigidbody::AddForce reads its vector: a force (newtons, over the step), an acceleration
// (over the step, mass ignored), an impulse (newton-seconds, at once) or a velocity change (at once,
// mass ignored).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

}  // namespace engine
