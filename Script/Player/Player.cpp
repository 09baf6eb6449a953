#include "Script/Player/Player.h"

#include "Script/Levels/LevelManager.h"
#include "Script/Misc/FootstepBySpeed.h"
#include "engine/character/PlayerCharacterController.h"
#include "engine/core/object/Transform.h"
#include "engine/core/platform/Log.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/tween/Tweens.h"

namespace Script::Player {

void Player::Awake() { Levels::LevelManager::Instance()->SetPlayer(gameObject()); }

void Player::Update() {
    // Both are required; scene data without them gets one line instead of a crash.
    if (!_characterController || !_footstepBySpeed) {
        if (!warnedMissing_)
            engine::Log::Error("[Player] _characterController and _footstepBySpeed must both be set", this);
        warnedMissing_ = true;
        return;
    }
    _footstepBySpeed->currentSpeed = _characterController->GetSpeed();
    _footstepBySpeed->isGrounded = _characterController->IsGrounded();
}

void Player::OnConversationStart(engine::Transform* other) {
    if (!other) return;
    if (other->gameObject()->name() == actor) return;
    // A turn still running is not stopped: both write, the later one last.
    engine::Tweens::LookAt(transform(), other->position(), 0.5f, engine::AxisConstraint::Y, engine::Vector3::up())
        ->SetEase(engine::Ease::OutQuad);
}

namespace {
const engine::TypeRegistration<Player> kPlayer("Player", [](auto& t) {
    t.Field("actor", &Player::actor);
    t.Field("_characterController", &Player::_characterController);
    t.Field("_footstepBySpeed", &Player::_footstepBySpeed);
    t.Field("_weaponHolder", &Player::_weaponHolder);
});
}  // namespace

}  // namespace Script::Player
