#include "Script/Player/Player.h"

#include "Script/Levels/LevelManager.h"
#include "Script/Misc/FootstepBySpeed.h"
#include "engine/character/PlayerCharacterController.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/core/time/Time.h"
#include "engine/math/Quaternion.h"

namespace Script::Player {

void Player::Awake() { Levels::LevelManager::Instance()->SetPlayer(gameObject()); }

void Player::Update() {
    _footstepBySpeed->currentSpeed = _characterController->GetSpeed();
    _footstepBySpeed->isGrounded = _characterController->IsGrounded();
}

void Player::OnConversationStart(engine::Transform* other) {
    if (!other) return;
    if (other->gameObject()->name() == actor) return;
    StartRoutine(TurnTowards(other->position()));
}

// A look-at turn of 0.5 s about the vertical axis only, easing out (quadratic).
engine::Routine Player::TurnTowards(engine::Vector3 point) {
    constexpr float kDuration = 0.5f;
    engine::Transform* t = transform();
    engine::Vector3 to = point - t->position();
    to.y = 0.0f;
    if (to.sqrMagnitude() < 1e-8f) co_return;
    engine::Quaternion from = t->rotation();
    engine::Quaternion target = engine::Quaternion::LookRotation(to, engine::Vector3::up());
    for (float elapsed = 0.0f; elapsed < kDuration;) {
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
        float k = engine::Mathf::Clamp01(elapsed / kDuration);
        float eased = 1.0f - (1.0f - k) * (1.0f - k);
        t->SetRotation(engine::Quaternion::Slerp(from, target, eased));
    }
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
