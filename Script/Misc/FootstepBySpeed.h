#pragma once

#include "engine/core/object/Component.h"
#include "engine/core/object/Ref.h"
#include "engine/feedback/FeedbackPlayer.h"

namespace Script::Misc {

// Turns its owner's speed into a rhythm of footsteps: none while standing or in the air, one
// every walkInterval at walking speed, every runInterval at running speed, interpolated in
// between. The owner writes currentSpeed and isGrounded; this component only reads them.
class FootstepBySpeed : public engine::Component {
public:
    engine::Ref<engine::FeedbackPlayer> _footFeddback;
    float currentSpeed = 0.0f;
    bool isGrounded = true;
    float minMoveSpeed = 0.1f;
    float walkSpeed = 2.5f;
    float runSpeed = 5.0f;
    float walkInterval = 0.5f;
    float runInterval = 0.33f;

    void Update() override;

    float stepTimer() const { return stepTimer_; }
    // Steps played since creation (with or without a feedback player wired).
    int stepsPlayed() const { return stepsPlayed_; }

private:
    void PlayStep();
    float stepTimer_ = 0.0f;
    int stepsPlayed_ = 0;
};

}  // namespace Script::Misc
