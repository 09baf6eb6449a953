/*
 * Passes the HUD joystick's normalized value on as the move input.
 */
#include "Script/Input/MoveInputJoystick.h"

#include "Script/Uis/UiManager.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/ui/OnScreenJoystick.h"

namespace Script::Input {

// Gives zero while no joystick is assigned, so the character gets no movement from it.
engine::Vector2 MoveInputJoystick::Read() { return joystick ? joystick->normalized() : engine::Vector2::zero(); }

// Replaces any joystick assigned through the registered field.
void MoveInputJoystick::Start() { joystick = Uis::UiManager::Instance()->TouchJoystick(); }

namespace {
const engine::TypeRegistration<MoveInputJoystick> kMoveInputJoystick("MoveInputJoystick", [](auto& t) {
    t.Field("joystick", &MoveInputJoystick::joystick);
});
}  // namespace

}  // namespace Script::Input
