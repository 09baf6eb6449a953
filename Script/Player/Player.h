#pragma once

#include <string>

#include "engine/core/object/Component.h"
#include "engine/core/object/Ref.h"
#include "engine/dialogue/DialogueParticipant.h"

namespace engine {
class PlayerCharacterController;
class Transform;
}  // namespace engine

namespace Script::Misc {
class FootstepBySpeed;
}

namespace Script::Player {

// The player's root component: registers its object as the level's player, feeds the footstep
// timer with the character's speed and grounded state every frame, turns towards the other
// participant when a conversation starts, and holds the point where the gun is carried.
class Player : public engine::Component, public engine::DialogueParticipant {
public:
    std::string actor;
    engine::Ref<engine::PlayerCharacterController> _characterController;
    engine::Ref<Misc::FootstepBySpeed> _footstepBySpeed;
    engine::Ref<engine::Transform> _weaponHolder;

    engine::Transform* GetWeaponHolder() const { return _weaponHolder.get(); }

    void OnConversationStart(engine::Transform* other) override;

    void Awake() override;
    void Update() override;

private:
    bool warnedMissing_ = false;
};

}  // namespace Script::Player
