/*
 * Runs a gun through two states told apart by _isEquip. EquipWeapon stores the UiManager that
 * Shoot, UnEquip and WriteLabel then work through, and shootListener_ carries the button
 * subscription from equip to unequip. Shoot counts curretAmmo down, and reaching 0 there leads to
 * UnEquip.
 */
#include "Script/Interactions/InteractProvider/WeaponInteractProvider.h"

#include <string>

#include "Script/Dialogues/NpcAktor.h"
#include "Script/Levels/LevelManager.h"
#include "Script/Player/Player.h"
#include "Script/Uis/UiManager.h"
#include "Script/Interactions/CentreRay.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/core/Runtime.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/quest/MessageBus.h"

namespace Script::Interactions::InteractProvider {

void WeaponInteractProvider::GetOptions(const InteractionContext&, std::vector<InteractionOption>& options) {
    // Offered whenever the pickup is in focus: neither CanInteract nor the distance is tested.
    InteractionOption option = TapOption();
    option.Execute = [this] { EquipWeapon(); };
    options.push_back(std::move(option));
}

// The main camera replaces whatever _fpCamera held before. Without a camera a shot still costs a
// round but casts no ray.
void WeaponInteractProvider::Start() { _fpCamera = engine::Camera::main(world()); }

void WeaponInteractProvider::EquipWeapon() {
    // Already held: refill and leave before AddListener. A second listener would make one tap fire
    // twice and overwrite the id that UnEquip needs to remove the first.
    if (_isEquip) {
        curretAmmo = _maxAmmo;
        WriteLabel();
        return;
    }
    uiManager = Uis::UiManager::Instance();
    engine::GameObject* playerObject = Levels::LevelManager::Instance()->Player();
    player = playerObject ? playerObject->GetComponent<Player::Player>() : nullptr;
    engine::Transform* holder = player ? player->GetWeaponHolder() : nullptr;
    // A missing holder, gun, button or feedback skips just its own step; the state still becomes
    // equipped.
    if (_weaponRuntime) {
        if (holder) _weaponRuntime->SetParent(holder, false);
        _weaponRuntime->gameObject()->SetActive(true);
    }
    engine::Button* button = uiManager ? uiManager->WeaponButton().ButtonShoot.get() : nullptr;
    if (button) {
        // The button may outlive this pickup, so the listener holds a Ref and tests it instead of
        // capturing a plain this.
        engine::Ref<WeaponInteractProvider> self(this);
        shootListener_ = button->onClick().AddListener([self] {
            if (self) self->Shoot();
        });
        button->gameObject()->SetActive(true);
    }
    curretAmmo = _maxAmmo;
    WriteLabel();
    if (_weaponFeedbackOnEquip) _weaponFeedbackOnEquip->PlayFeedbacks();
    _isEquip = true;
}

void WeaponInteractProvider::Shoot() {
    // Without this guard a shot at 0 would count down to -1, and the test for 0 at the end would
    // miss it.
    if (curretAmmo == 0) return;
    if (_weaponFeedbackOnShot) _weaponFeedbackOnShot->PlayFeedbacks();
    --curretAmmo;
    WriteLabel();
    if (engine::Camera* cam = _fpCamera.get()) {
        engine::RaycastHit hit;
        engine::Ray ray = Interactions::CentreRay::Of(*cam);
        if (engine::Physics::Raycast(ray, hit, _shootRange, _shootMask, engine::QueryTriggerInteraction::Ignore)) {
            // Only the hit collider's own object counts, not its parents.
            engine::Collider* collider = hit.collider.get();
            auto* npc = collider ? collider->gameObject()->GetComponent<Dialogues::NpcAktor>() : nullptr;
            if (npc) {
                // The message goes out even when the NPC has no animator.
                if (engine::Animator* animator = npc->AnimatorController()) animator->SetTrigger(HitHash);
                world().Get<engine::MessageBus>().Send(this, "Shoot", "Npc");
            }
        }
    }
    // Tested last so that the final round still gets its ray: with 1 left, the count drops to 0,
    // the label shows 0, the ray is cast, and then the gun is put away.
    if (curretAmmo == 0) UnEquip();
}

void WeaponInteractProvider::UnEquip() {
    engine::Button* button = uiManager ? uiManager->WeaponButton().ButtonShoot.get() : nullptr;
    if (button) {
        button->gameObject()->SetActive(false);
        button->onClick().RemoveListener(shootListener_);
    }
    // Reset even when the button is gone, so shootListeners() reports 0 and the next equip starts
    // with no old id.
    shootListener_ = -1;
    if (_weaponRuntime) {
        _weaponRuntime->gameObject()->SetActive(false);
        _weaponRuntime->SetParent(transform(), false);
    }
    _isEquip = false;
}

void WeaponInteractProvider::WriteLabel() {
    engine::Text* label = uiManager ? uiManager->WeaponButton().ButtonText.get() : nullptr;
    // After three shots from a magazine of 10 this reads "Tembak 7/10".
    if (label) label->SetText("Tembak " + std::to_string(curretAmmo) + "/" + std::to_string(_maxAmmo));
}

namespace {
const engine::TypeRegistration<WeaponInteractProvider> kWeaponInteractProvider("WeaponInteractProvider", [](auto& t) {
    t.template Base<InteractionProviderBase>();
    t.Field("_maxAmmo", &WeaponInteractProvider::_maxAmmo);
    t.Field("_weaponFeedbackOnShot", &WeaponInteractProvider::_weaponFeedbackOnShot);
    t.Field("_weaponFeedbackOnEquip", &WeaponInteractProvider::_weaponFeedbackOnEquip);
    t.Field("_weaponRuntime", &WeaponInteractProvider::_weaponRuntime);
    t.Field("_fpCamera", &WeaponInteractProvider::_fpCamera);
    t.Field("_shootRange", &WeaponInteractProvider::_shootRange);
    t.Field("_shootMask", &WeaponInteractProvider::_shootMask);
    t.Field("curretAmmo", &WeaponInteractProvider::curretAmmo);
    t.Field("_isEquip", &WeaponInteractProvider::_isEquip);
});
}  // namespace

}  // namespace Script::Interactions::InteractProvider
