#pragma once

#include "engine/core/object/Ref.h"
#include "engine/feedback/Feedback.h"

namespace engine {

// Switches an object on or off.
class SetActiveFeedback : public Feedback {
public:
    Ref<GameObject> target;
    bool active = true;
    void Play() override;
};

}  // namespace engine
