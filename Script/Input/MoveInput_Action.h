#pragma once

#include <string>

#include "Script/Input/IMoveInput.h"
#include "engine/core/object/Component.h"

namespace engine {
class InputAction;
}

namespace Script::Input {

// The desktop move source: the current value of an action ("Asset/Action").
class MoveInput_Action : public engine::Component, public IMoveInput {
public:
    std::string moveAction;

    engine::Vector2 Read() override;
    // The action found at the last enable, or null.
    engine::InputAction* action() const { return action_; }
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::InputAction* action_ = nullptr;
};

}  // namespace Script::Input
