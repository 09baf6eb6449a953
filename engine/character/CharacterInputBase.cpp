/*
 * Connects the named actions of an input asset to the character. Jump and crouch arrive as started
 * and canceled events, while movement is polled once per frame. Enabling the component looks the
 * actions up and adds the handlers, and disabling it removes them again, so set-up and tear-down
 * have to stay paired.
 */
#include "engine/character/CharacterInputBase.h"

#include "engine/character/PlayerCharacterController.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/input/InputSystem.h"

namespace engine {

Vector2 CharacterInputBase::GetMovementInput() const { return move_ ? move_->ReadVector2() : Vector2::zero(); }

// The character may be missing, in which case the event is dropped. Jump only leaves a request
// that the character takes up in its next fixed step.
void CharacterInputBase::OnJump(bool started) {
    if (!character) return;
    if (started) character->Jump();
    else character->StopJumping();
}

void CharacterInputBase::OnCrouch(bool started) {
    if (!character) return;
    if (started) character->Crouch();
    else character->UnCrouch();
}

// An action the asset lacks stays null and is skipped, so an asset with only "Move" still works.
// The handlers capture `this` and call virtual methods, so overrides of OnJump and OnCrouch
// receive the events.
void CharacterInputBase::SetupInput() {
    if (inputActions.empty()) return;
    asset_ = world().Get<InputSystem>().LoadAsset(inputActions);
    if (!asset_) return;
    if ((move_ = asset_->FindAction("Move"))) move_->Enable();
    if ((jump_ = asset_->FindAction("Jump"))) {
        jumpStarted_ = jump_->AddStartedHandler([this](InputAction&) { OnJump(true); });
        jumpCanceled_ = jump_->AddCanceledHandler([this](InputAction&) { OnJump(false); });
        jump_->Enable();
    }
    if ((crouch_ = asset_->FindAction("Crouch"))) {
        crouchStarted_ = crouch_->AddStartedHandler([this](InputAction&) { OnCrouch(true); });
        crouchCanceled_ = crouch_->AddCanceledHandler([this](InputAction&) { OnCrouch(false); });
        crouch_->Enable();
    }
}

// The ids are meaningful only while their action pointer is set. Nulling the pointers makes a
// second call harmless and turns GetMovementInput back to zero.
void CharacterInputBase::TearDownInput() {
    if (move_) move_->Disable();
    move_ = nullptr;
    if (jump_) {
        jump_->RemoveStartedHandler(jumpStarted_);
        jump_->RemoveCanceledHandler(jumpCanceled_);
        jump_->Disable();
    }
    jump_ = nullptr;
    if (crouch_) {
        crouch_->RemoveStartedHandler(crouchStarted_);
        crouch_->RemoveCanceledHandler(crouchCanceled_);
        crouch_->Disable();
    }
    crouch_ = nullptr;
}

void CharacterInputBase::HandleInput() {
    if (!character) return;
    Vector2 m = GetMovementInput();
    // The 2D y value becomes local z: (0, 1) means along the character's own z axis, whichever way
    // it faces. The vector is written even when it is zero, because the character keeps its last
    // direction until told otherwise.
    character->SetMovementDirection(character->transform()->TransformDirection(Vector3(m.x, 0.0f, m.y)));
}

void CharacterInputBase::Awake() {
    // A reference that is already set is kept.
    if (!character) character = GetComponent<PlayerCharacterController>();
}

void CharacterInputBase::OnEnable() { SetupInput(); }
void CharacterInputBase::OnDisable() { TearDownInput(); }
void CharacterInputBase::Update() { HandleInput(); }

namespace {
const TypeRegistration<CharacterInputBase> kCharacterInputBase("CharacterInputBase", [](auto& t) {
    t.Field("inputActions", &CharacterInputBase::inputActions);
    t.Field("character", &CharacterInputBase::character);
});
}  // namespace

}  // namespace engine
