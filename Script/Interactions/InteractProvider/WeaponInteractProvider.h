#pragma once

#include <vector>

#include "Script/Interactions/InteractProvider/InteractionProviderBase.h"
#include "engine/animation/Animator.h"
#include "engine/core/object/Camera.h"
#include "engine/core/object/Ref.h"

namespace engine {
class FeedbackPlayer;
class Transform;
}  // namespace engine

namespace Script::Player {
class Player;
}
namespace Script::Uis {
class UiManager;
}

namespace Script::Interactions::InteractProvider {

// The gun pickup. Its option puts the gun into the player's hands, shows the HUD's shoot
// button with the ammunition and fills the magazine (taken again while held: only refills).
// Each tap on the shoot button fires one ray from the centre of the view; a hit on an NPC's
// conversation actor plays its "Hit" trigger and sends "Shoot" with "Npc". The last shot puts
// the gun away, hidden under the pickup.
class WeaponInteractProvider : public InteractionProviderBase {
public:
    static constexpr int HitHash = engine::Animator::StringToHash("Hit");

    void GetOptions(const InteractionContext& ctx, std::vector<InteractionOption>& options) override;
    void Start() override;

    bool isEquip() const { return _isEquip; }
    // How many listeners this pickup has on the shoot button now (0 or 1).
    int shootListeners() const { return shootListener_ >= 0 ? 1 : 0; }

    int _maxAmmo = 10;
    engine::Ref<engine::FeedbackPlayer> _weaponFeedbackOnShot;
    engine::Ref<engine::FeedbackPlayer> _weaponFeedbackOnEquip;
    engine::Ref<engine::Transform> _weaponRuntime;
    engine::Ref<engine::Camera> _fpCamera;
    float _shootRange = 100.0f;
    int _shootMask = 0;  // no layer
    engine::Ref<Uis::UiManager> uiManager;
    engine::Ref<Player::Player> player;
    int curretAmmo = 0;
    bool _isEquip = false;

private:
    void EquipWeapon();
    void Shoot();
    void UnEquip();
    void WriteLabel();

    int shootListener_ = -1;
};

}  // namespace Script::Interactions::InteractProvider
