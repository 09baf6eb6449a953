#pragma once

#include "engine/cutscene/ActorActionClip.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Ease.h"

namespace engine {

// The sequencer's own walk: moves the actor in a straight line from where it stands when the
// clip is entered to `targetPosition` (given in `space`) over the clip, eased, turning it to
// face its way. Backwards past the clip's start it goes back to where it stood.
class MoveActorClip : public ActorActionClip {
public:
    void OnEnter() override;
    void OnUpdate(float clipTime) override;
    void OnReverse() override;
    std::string info() const override;

    Vector3 targetPosition;
    TransformSpace space = TransformSpace::CutsceneSpace;
    Ease interpolation = Ease::InOutQuad;
    bool faceDirection = true;

private:
    Vector3 wasPosition_;
    Quaternion wasRotation_ = Quaternion::identity();
};

}  // namespace engine
