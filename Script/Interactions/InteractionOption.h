#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Script/Interactions/InteractInputType.h"
#include "engine/core/object/Object.h"
#include "engine/core/object/Ref.h"

namespace Script::Interactions {

// One thing the player can do now, as a provider offers it for one frame. An empty Label shows
// as empty text, an empty Icon (a sprite name) hides the button's icon, an empty IsAvailable
// means available and an empty Execute means a click does nothing.
//
// Options are built and copied onto the buttons every frame. A provider's actions capture a plain
// pointer to it (and a few plain values), which std::function holds without allocating, and
// the provider names itself in Source: a button runs nothing once that provider is gone.
class InteractionOption {
public:
    std::string Label;
    std::string Icon;
    std::int32_t Priority = 0;
    InteractInputType InputType = InteractInputType::Tap;
    float HoldDuration = 0.0f;
    std::function<bool()> IsAvailable;
    std::function<void()> Execute;
    // The provider the actions point into; unset for actions that need none.
    engine::Ref<engine::Object> Source;

    // Whether a click may run Execute now: there is one, and its provider (when named) lives.
    bool CanRun() const { return Execute && !(Source.life() && !Source); }
};

}  // namespace Script::Interactions
