/*
 * Builds each kind of tween and passes it through Start, which registers it with the current
 * world's tween system and returns the same shared pointer for further setup.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Runtime.h"
#include "engine/core/object/Ref.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Tweens is a static front of the game's, with no object to ask: the tween system of the world
// the game runs in.
void Tweens::StartTween(const std::shared_ptr<Tween>& tween) { Runtime::Current().Get<TweenSystem>().Add(tween); }

std::shared_ptr<FloatTween> Tweens::Fade(CanvasGroup* group, float to, float duration) {
    // The lambdas run on later frames, when the group may be gone, so they hold a Ref and test it:
    // the getter then answers 0 and the setter writes nothing.
    Ref<CanvasGroup> g(group);
    return Start(std::make_shared<FloatTween>(
        group, [g] { return g ? g->alpha : 0.0f; },
        [g](float v) {
            if (g) g->alpha = v;
        },
        to, duration));
}

std::shared_ptr<FloatTween> Tweens::AnchorPosY(RectTransform* rect, float to, float duration, bool snapping) {
    Ref<RectTransform> r(rect);
    return Start(std::make_shared<FloatTween>(
        rect, [r] { return r ? r->anchoredPosition.y : 0.0f; },
        [r](float v) {
            if (r) r->anchoredPosition.y = v;
        },
        to, duration, snapping));
}

std::shared_ptr<RotationTween> Tweens::LookAt(Transform* transform, const Vector3& towards, float duration,
                                              AxisConstraint axis, const Vector3& up) {
    return Start(std::make_shared<RotationTween>(transform, towards, axis, up, duration));
}

std::shared_ptr<RotationTween> Tweens::Rotate(Transform* transform, const Quaternion& to, float duration) {
    return Start(std::make_shared<RotationTween>(transform, to, duration));
}

// Registered at once, yet the constructor leaves it paused, so Advance keeps it without moving it.
// This lets the caller append items over several frames before Play.
std::shared_ptr<Sequence> Tweens::NewSequence() { return Start(std::make_shared<Sequence>()); }

}  // namespace engine
