#pragma once

#include <functional>
#include <memory>

#include "engine/core/object/Ref.h"
#include "engine/core/object/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/AxisConstraint.h"
#include "engine/tween/Tween.h"

namespace engine {

// A transform's world rotation from where it is to a rotation, along the shortest arc. The end
// rotation is either given, or found when the tween starts: facing a world point with an up
// vector, turning only about one axis when constrained.
class RotationTween : public Tween {
public:
    RotationTween(Transform* target, Quaternion to, float duration);
    RotationTween(Transform* target, Vector3 lookAtPoint, AxisConstraint axis, Vector3 up, float duration);

    const Quaternion& endRotation() const { return to_; }

protected:
    void Startup() override;
    void Apply(float eased) override;
    bool TargetAlive() const override { return static_cast<bool>(target_); }

private:
    Ref<Transform> target_;
    Quaternion from_ = Quaternion::identity();
    Quaternion to_ = Quaternion::identity();
    bool lookAt_ = false;
    Vector3 point_;
    AxisConstraint axis_ = AxisConstraint::None;
    Vector3 up_ = Vector3::up();
};

}  // namespace engine
