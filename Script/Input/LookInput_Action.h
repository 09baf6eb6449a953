#pragma once

#include <string>

#include "Script/Input/ILookInput.h"
#include "engine/core/object/Component.h"

namespace engine {
class InputAction;
}

namespace Script::Input {

// The desktop look source: an action's value ("Asset/Action", the mouse delta), read only while
// the right mouse button is held (requireRMB), with the cursor locked and hidden while it reads
// (lockCursor).
class LookInput_Action : public engine::Component, public ILookInput {
public:
    std::string lookAction;
    bool requireRMB = true;
    bool lockCursor = true;

    engine::Vector2 Read() override;
    // With lockCursor, frees the cursor and shows it.
    void ResetCursor();
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::InputAction* action_ = nullptr;
};

}  // namespace Script::Input
