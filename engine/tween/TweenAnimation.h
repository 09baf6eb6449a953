#pragma once

#include <memory>

#include "engine/core/object/Component.h"
#include "engine/core/object/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenMotion.h"

namespace engine {

// A tween set up in scene data. It is made on the first play (taking the target's value then
// as its start), plays forwards to its end value or backwards to its start, and stays after
// completing, so scene events can play it either way any number of times.
class TweenAnimation : public Component {
public:
    Ref<GameObject> target;
    TweenMotion motion = TweenMotion::Fade;
    float endValue = 0.0f;
    Vector3 endRotation;
    float duration = 1.0f;
    Ease ease = Ease::OutQuad;
    bool autoPlay = false;

    void PlayForward();
    void PlayBackwards();
    void Restart();
    const std::shared_ptr<Tween>& tween() const { return tween_; }

    void Start() override;
    void OnDestroy() override;

private:
    bool Made();
    std::shared_ptr<Tween> tween_;
};

}  // namespace engine
