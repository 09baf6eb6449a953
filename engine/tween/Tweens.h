#pragma once

#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/AxisConstraint.h"
#include "engine/tween/FloatTween.h"
#include "engine/tween/RotationTween.h"
#include "engine/tween/Sequence.h"

namespace engine {

class CanvasGroup;
class RectTransform;
class Transform;

// The tweens the game starts, each already playing in the current world (a sequence waits for
// its Play). A null target gives a tween that does nothing.
class Tweens {
public:
    // A canvas group's alpha to `to`.
    static std::shared_ptr<FloatTween> Fade(CanvasGroup* group, float to, float duration);
    // A rectangle's anchored y to `to`, rounded to whole units when snapping.
    static std::shared_ptr<FloatTween> AnchorPosY(RectTransform* rect, float to, float duration, bool snapping = false);
    // A transform's rotation to face a world point.
    static std::shared_ptr<RotationTween> LookAt(Transform* transform, const Vector3& towards, float duration,
                                                 AxisConstraint axis = AxisConstraint::None, const Vector3& up = Vector3::up());
    // A transform's world rotation to `to`.
    static std::shared_ptr<RotationTween> Rotate(Transform* transform, const Quaternion& to, float duration);
    // A new, empty sequence, played by its Play.
    static std::shared_ptr<Sequence> NewSequence();

    // Hands a tween to the current world's tween system.
    template <class T>
    static std::shared_ptr<T> Start(std::shared_ptr<T> tween) {
        StartTween(tween);
        return tween;
    }

private:
    static void StartTween(const std::shared_ptr<Tween>& tween);
};

}  // namespace engine
