#pragma once

#include "engine/core/object/Component.h"

namespace engine {

// One effect of a feedback player: a component on the player's object, played in component
// order when the player plays. Switched-off effects are skipped.
class Feedback : public Component {
public:
    virtual void Play() = 0;
};

}  // namespace engine
