/*
 * Turns the authored fields into one tween and plays it on request. Each play call goes through
 * Made, which builds the tween the first time and returns the stored one afterwards. The tween
 * system advances it until OnDestroy kills it.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/core/object/GameObject.h"
#include "engine/core/platform/Log.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool TweenAnimation::Made() {
    // The fields are read only below this check, so changing the target, motion or end value after
    // the first successful play has no effect.
    if (tween_) return true;
    GameObject* go = target ? target.get() : gameObject();
    switch (motion) {
        case TweenMotion::Fade:
            if (auto* group = go->GetComponent<CanvasGroup>()) tween_ = Tweens::Fade(group, endValue, duration);
            break;
        case TweenMotion::AnchorPosY:
            if (auto* rect = go->GetComponent<RectTransform>()) tween_ = Tweens::AnchorPosY(rect, endValue, duration);
            break;
        case TweenMotion::Rotate: tween_ = Tweens::Rotate(go->transform(), Quaternion::Euler(endRotation), duration); break;
    }
    // tween_ stays null here, so the next play tries again and can succeed once the component
    // exists.
    if (!tween_) {
        Log::Warning("TweenAnimation: " + go->name() + " has nothing this motion can animate.", this);
        return false;
    }
    // With auto-kill on, the system would drop the tween at its end and later plays would move
    // nothing.
    tween_->SetEase(ease).SetAutoKill(false);
    return true;
}

void TweenAnimation::Start() {
    if (autoPlay) PlayForward();
}

void TweenAnimation::PlayForward() {
    if (Made()) tween_->PlayForward();
}

void TweenAnimation::PlayBackwards() {
    if (Made()) tween_->PlayBackwards();
}

void TweenAnimation::Restart() {
    if (Made()) tween_->Restart();
}

void TweenAnimation::OnDestroy() {
    // The tween system shares ownership, so letting go of tween_ alone would not stop the
    // animation.
    if (tween_) tween_->Kill();
}

namespace {
const TypeRegistration<TweenAnimation> kTweenAnimation("TweenAnimation", [](auto& t) {
    t.Field("target", &TweenAnimation::target);
    t.Field("motion", &TweenAnimation::motion).EnumNames({"Fade", "AnchorPosY", "Rotate"});
    t.Field("endValue", &TweenAnimation::endValue);
    t.Field("endRotation", &TweenAnimation::endRotation);
    t.Field("duration", &TweenAnimation::duration);
    t.Field("ease", &TweenAnimation::ease).EnumNames(Easing::Names());
    t.Field("autoPlay", &TweenAnimation::autoPlay);
    t.Method("PlayForward", &TweenAnimation::PlayForward);
    t.Method("PlayBackwards", &TweenAnimation::PlayBackwards);
    t.Method("Restart", &TweenAnimation::Restart);
});
}  // namespace

}  // namespace engine
