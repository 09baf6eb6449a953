/*
 * Binds the chosen sources to the character controller that Awake stores. SetupInput turns
 * component references into interface pointers and keeps a Ref to the component behind each.
 * HandleInput checks both before reading, then sends movement, yaw and pitch to the controller.
 * Without a controller it returns at once.
 */
#include "Script/Input/PlayerCharacterInput.h"

#include "Script/Input/ILookInput.h"
#include "Script/Input/IMoveInput.h"
#include "Script/Input/LookInputTrackpadUI.h"
#include "Script/Levels/LevelInput.h"
#include "Script/Uis/UiManager.h"
#include "engine/character/PlayerCharacterController.h"
#include "engine/core/object/Transform.h"
#include "engine/core/platform/Application.h"
#include "engine/core/platform/Log.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/input/InputAction.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/RectTransform.h"

namespace Script::Input {

using engine::Vector2;
using engine::Vector3;

void PlayerCharacterInput::Awake() {
    CharacterInputBase::Awake();
    firstPersonCharacter_ = character.get();
}

engine::Component* PlayerCharacterInput::HudTrackpad() const {
    engine::RectTransform* pad = Uis::UiManager::Instance()->TrackpadImage();
    return pad ? pad->gameObject()->GetComponent<LookInputTrackpadUI>() : nullptr;
}

void PlayerCharacterInput::SetupInput() {
    CharacterInputBase::SetupInput();
    bool mobile = Levels::LevelInput::Instance()->ForceToMobile();
    if (!engine::Application::isEditor()) {
        // Outside the editor the HUD lookup replaces the assigned lookMobile on each setup, even
        // when it finds null.
        lookMobile = HudTrackpad();
        mobile = true;
    }
    // With mobile forced in the editor, the HUD is searched only until some look source has been
    // chosen; later setups keep lookMobile.
    if (mobile && !_lookSrc) lookMobile = HudTrackpad();

    engine::Component* move = (mobile ? moveMobile : moveDesktop).get();
    engine::Component* look = (mobile ? lookMobile : lookDesktop).get();
    // The cast goes sideways from component to interface. An unassigned reference and a component
    // of the wrong type both give null, and so end in the same warnings below.
    _moveSrc = dynamic_cast<IMoveInput*>(move);
    _lookSrc = dynamic_cast<ILookInput*>(look);
    moveSrcComponent_ = _moveSrc ? move : nullptr;
    lookSrcComponent_ = _lookSrc ? look : nullptr;
    if (!_moveSrc) engine::Log::Warning("Move input source not set for current mode.", this);
    if (!_lookSrc) engine::Log::Warning("Look input source not set for current mode.", this);
}

void PlayerCharacterInput::Start() {
    if (!Levels::LevelInput::Instance()->CanJump() && jumpAction()) jumpAction()->Disable();
}

void PlayerCharacterInput::HandleInput() {
    engine::PlayerCharacterController* c = firstPersonCharacter_.get();
    if (!c) return;
    if (!Levels::LevelInput::Instance()->CanUseInput()) {
        // Zero is sent before leaving so that the direction from an earlier frame is replaced. Yaw
        // and pitch get no input in this case.
        c->SetMovementDirection(Vector3::zero());
        return;
    }
    Vector2 m = _moveSrc && moveSrcComponent_ ? _moveSrc->Read() : Vector2::zero();
    Vector3 v(m.x, 0.0f, m.y);

    Vector3 u = c->GetUpVector();
    engine::Transform* cam = c->GetCameraTransform();
    // Removes the part of a vector that lies along u. Dividing by Dot(u, u) keeps this right for a
    // u of any non-zero length: a = (1, 2, 0) with u = (0, 2, 0) subtracts u * (4 / 4) and leaves
    // (1, 0, 0).
    auto onPlane = [&u](const Vector3& a) { return a - u * (Vector3::Dot(a, u) / Vector3::Dot(u, u)); };
    Vector3 f = onPlane(cam->forward());
    // When the camera looks along the up axis, its flattened forward is almost zero and gives no
    // heading. The camera's own up vector then lies in the plane and stands in for it.
    if (f.sqrMagnitude() < 1e-10f) f = onPlane(cam->up());
    engine::Quaternion r = engine::Quaternion::LookRotation(f, u);
    c->SetMovementDirection(r * v);

    Vector2 l = _lookSrc && lookSrcComponent_ ? _lookSrc->Read() : Vector2::zero();
    c->AddYawInput(l.x * sensitivity.x);
    float p = l.y * sensitivity.y;
    // With invertLook set, the sign passes through unchanged: l.y = 10 at sensitivity 0.05 gives
    // 0.5, and -0.5 when invertLook is false.
    if (!invertLook) p = -p;
    c->AddPitchInput(p, minPitch, maxPitch);
}

namespace {
const engine::TypeRegistration<PlayerCharacterInput> kPlayerCharacterInput("PlayerCharacterInput", [](auto& t) {
    t.template Base<engine::CharacterInputBase>();
    t.Field("moveDesktop", &PlayerCharacterInput::moveDesktop);
    t.Field("moveMobile", &PlayerCharacterInput::moveMobile);
    t.Field("lookDesktop", &PlayerCharacterInput::lookDesktop);
    t.Field("lookMobile", &PlayerCharacterInput::lookMobile);
    t.Field("invertLook", &PlayerCharacterInput::invertLook);
    t.Field("sensitivity", &PlayerCharacterInput::sensitivity);
    t.Field("minPitch", &PlayerCharacterInput::minPitch);
    t.Field("maxPitch", &PlayerCharacterInput::maxPitch);
});
}  // namespace

}  // namespace Script::Input
