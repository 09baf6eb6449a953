#pragma once

#include "engine/core/object/Component.h"

namespace engine {

// Plays the authored list of effects (the Feedback components on its object, in order).
// Each play counts, so scenarios can tell that it played.
class FeedbackPlayer : public Component {
public:
    void PlayFeedbacks();
    int playCount() const { return playCount_; }

private:
    int playCount_ = 0;
};

}  // namespace engine
