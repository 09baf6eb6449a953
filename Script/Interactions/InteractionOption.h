#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Script/Interactions/InteractInputType.h"

namespace Script::Interactions {

// One thing the player can do now, as a provider offers it for one frame. An empty Label shows
// as empty text, an empty Icon (a sprite name) hides the button's icon, an empty IsAvailable
// means available and an empty Execute means a click does nothing.
//
// Options are copied onto the buttons each frame: keep what IsAvailable and Execute capture
// small (a component handle or pointer), so the copies stay cheap.
class InteractionOption {
public:
    std::string Label;
    std::string Icon;
    std::int32_t Priority = 0;
    InteractInputType InputType = InteractInputType::Tap;
    float HoldDuration = 0.0f;
    std::function<bool()> IsAvailable;
    std::function<void()> Execute;
};

}  // namespace Script::Interactions
