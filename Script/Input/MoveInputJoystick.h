#pragma once

#include "Script/Input/IMoveInput.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/Ref.h"

namespace engine {
class OnScreenJoystick;
}

namespace Script::Input {

// The phone's move source: the HUD joystick's normalised value, full strength whatever the
// knob's distance from the centre.
class MoveInputJoystick : public engine::Component, public IMoveInput {
public:
    engine::Ref<engine::OnScreenJoystick> joystick;

    engine::Vector2 Read() override;
    void Start() override;
};

}  // namespace Script::Input
