/*
 * Looks up a named input action on enable and switches it on, polls it in Read, and switches it
 * off on disable.
 */
#include "Script/Input/MoveInput_Action.h"

#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/input/InputSystem.h"

namespace Script::Input {

engine::Vector2 MoveInput_Action::Read() {
    return action_ ? action_->ReadVector2() : engine::Vector2::zero();
}

void MoveInput_Action::OnEnable() {
    // An empty name skips the lookup. With a null action Read returns zero and OnDisable does
    // nothing.
    action_ = moveAction.empty() ? nullptr : world().Get<engine::InputSystem>().FindAction(moveAction);
    if (action_) action_->Enable();
}

void MoveInput_Action::OnDisable() {
    if (action_) action_->Disable();
}

namespace {
const engine::TypeRegistration<MoveInput_Action> kMoveInputAction("MoveInput_Action", [](auto& t) {
    t.Field("moveAction", &MoveInput_Action::moveAction);
});
}  // namespace

}  // namespace Script::Input
