/*
 * Turns a transform's world rotation from a start to an end quaternion. Startup must run before
 * Apply, as it captures the start and works out a look-at's end, which then stays fixed even if
 * the target moves.
 */
#include "engine/tween/RotationTween.h"

namespace engine {

RotationTween::RotationTween(Transform* target, Quaternion to, float duration)
    : Tween(duration), target_(target), to_(to) {}

RotationTween::RotationTween(Transform* target, Vector3 lookAtPoint, AxisConstraint axis, Vector3 up, float duration)
    : Tween(duration), target_(target), lookAt_(true), point_(lookAtPoint), axis_(axis), up_(up) {}

void RotationTween::Startup() {
    if (!target_) return;
    from_ = target_->rotation();
    if (!lookAt_) return;
    Vector3 direction = point_ - target_->position();
    // A target already at the point has no direction to face, so it keeps its rotation.
    if (direction.sqrMagnitude() < 1e-12f) {
        to_ = from_;
        return;
    }
    Quaternion look = Quaternion::LookRotation(direction, up_);
    if (axis_ == AxisConstraint::None) {
        to_ = look;
        return;
    }
    // Keep the current angles of the two other axes.
    Vector3 now = from_.eulerAngles();
    Vector3 wanted = look.eulerAngles();
    if (axis_ == AxisConstraint::X) to_ = Quaternion::Euler(wanted.x, now.y, now.z);
    else if (axis_ == AxisConstraint::Y) to_ = Quaternion::Euler(now.x, wanted.y, now.z);
    else to_ = Quaternion::Euler(now.x, now.y, wanted.z);
}

void RotationTween::Apply(float eased) {
    // Unclamped, so an eased value above 1 from a back curve turns past the end.
    if (target_) target_->SetRotation(Quaternion::SlerpUnclamped(from_, to_, eased));
}

}  // namespace engine
