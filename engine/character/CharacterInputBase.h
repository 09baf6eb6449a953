#pragma once

#include <string>

#include "engine/core/object/Component.h"
#include "engine/core/object/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class InputAction;
class InputActionAsset;
class PlayerCharacterController;

// The character's input component: an action asset (a name under content/input) whose "Move",
// "Jump" and "Crouch" actions drive the character on the same object. While enabled it listens
// to them: "Jump" starting makes the character jump and its cancel stops the jump, "Crouch"
// crouches and uncrouches. Each frame it hands the "Move" value to the character, in the
// character's own frame. Derived inputs replace the per-frame handling.
class CharacterInputBase : public Component {
public:
    std::string inputActions;                 // asset name; empty: no actions
    Ref<PlayerCharacterController> character;  // found on the same object when empty

    InputActionAsset* asset() const { return asset_; }
    InputAction* moveAction() const { return move_; }
    InputAction* jumpAction() const { return jump_; }
    InputAction* crouchAction() const { return crouch_; }

    // In slot order: the "Move" value, the jump and crouch handlers, set-up, tear-down and the
    // per-frame handling, then the engine's moments.
    virtual Vector2 GetMovementInput() const;
    virtual void OnJump(bool started);
    virtual void OnCrouch(bool started);
    virtual void SetupInput();
    virtual void TearDownInput();
    virtual void HandleInput();
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    InputActionAsset* asset_ = nullptr;
    InputAction* move_ = nullptr;
    InputAction* jump_ = nullptr;
    InputAction* crouch_ = nullptr;
    int jumpStarted_ = 0, jumpCanceled_ = 0, crouchStarted_ = 0, crouchCanceled_ = 0;
};

}  // namespace engine
