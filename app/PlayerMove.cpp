/*
 * Moves the player by setting the input source that the player's driver reads, instead of moving
 * the body itself. Hold, Release and Body each look the driver up again through Find, so no
 * pointer into a level is kept from one call to the next.
 */
#include "app/PlayerMove.h"

#include "Script/Input/MoveInputJoystick.h"
#include "Script/Input/MoveInput_Action.h"
#include "Script/Input/PlayerCharacterInput.h"
#include "engine/character/PlayerCharacterController.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/ObjectSearch.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/OnScreenJoystick.h"

namespace app {

namespace {

struct Source {
    Script::Input::PlayerCharacterInput* driver = nullptr;
    engine::OnScreenJoystick* stick = nullptr;
    engine::InputAction* action = nullptr;
};

// A null driver means the level has no player input. A driver with both `stick` and `action` null
// has a source of another kind or none, since dynamic_cast passes null through; Hold reports the
// two cases with different reasons.
Source Find(engine::Runtime& world) {
    Source s;
    s.driver = engine::ObjectSearch::FindObjectOfType<Script::Input::PlayerCharacterInput>(world);
    if (!s.driver) return s;
    auto* source = dynamic_cast<engine::Component*>(s.driver->moveSource());
    if (auto* j = dynamic_cast<Script::Input::MoveInputJoystick*>(source)) s.stick = j->joystick.get();
    if (auto* m = dynamic_cast<Script::Input::MoveInput_Action*>(source)) s.action = m->action();
    return s;
}

}  // namespace

bool PlayerMove::Hold(engine::Runtime& world, const engine::Vector2& value, std::string* why) {
    Source s = Find(world);
    if (!s.driver) {
        if (why) *why = "there is no player input (PlayerCharacterInput)";
        return false;
    }
    if (s.stick) s.stick->SetKnob(value);
    else if (s.action) s.action->Hold(value);
    else {
        if (why) *why = "the player's move source is neither a joystick nor a move action";
        return false;
    }
    return true;
}

// Does nothing when no source is found, so it may be called without a successful Hold before it.
void PlayerMove::Release(engine::Runtime& world) {
    Source s = Find(world);
    if (s.stick) s.stick->SetKnob(engine::Vector2::zero());
    else if (s.action) s.action->ReleaseHold();
}

engine::Transform* PlayerMove::Body(engine::Runtime& world) {
    Source s = Find(world);
    return s.driver ? s.driver->transform() : nullptr;
}

}  // namespace app
