/*
 * Reads a look action on demand and handles the cursor along the way: Read locks it while the view
 * may turn and frees it otherwise, so the cursor follows the button only as long as something
 * keeps calling Read.
 */
#include "Script/Input/LookInput_Action.h"

#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/input/Cursor.h"
#include "engine/input/InputSystem.h"

namespace Script::Input {

engine::Vector2 LookInput_Action::Read() {
    auto& input = world().Get<engine::InputSystem>();
    if (requireRMB && !input.mouse().rightButton()) {
        ResetCursor();
        return engine::Vector2::zero();
    }
    if (lockCursor) {
        engine::Cursor::SetLockState(engine::CursorLockMode::Locked);
        engine::Cursor::SetVisible(false);
    }
    return action_ ? action_->ReadVector2() : engine::Vector2::zero();
}

void LookInput_Action::ResetCursor() {
    // Without lockCursor this component never touches the cursor, so a state set elsewhere stays.
    if (!lockCursor) return;
    engine::Cursor::SetLockState(engine::CursorLockMode::None);
    engine::Cursor::SetVisible(true);
}

void LookInput_Action::OnEnable() {
    // An empty name skips the lookup, and Read then returns zero.
    action_ = lookAction.empty() ? nullptr : world().Get<engine::InputSystem>().FindAction(lookAction);
    if (action_) action_->Enable();
}

void LookInput_Action::OnDisable() {
    if (action_) action_->Disable();
    // Read may not be called again after this, so a cursor it locked is freed here.
    ResetCursor();
}

namespace {
const engine::TypeRegistration<LookInput_Action> kLookInputAction("LookInput_Action", [](auto& t) {
    t.Field("lookAction", &LookInput_Action::lookAction);
    t.Field("requireRMB", &LookInput_Action::requireRMB);
    t.Field("lockCursor", &LookInput_Action::lockCursor);
});
}  // namespace

}  // namespace Script::Input
