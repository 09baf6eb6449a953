/*
 * Runs the HUD: at start it sets the touch widgets to match the mobile setting and ties the HUD's
 * fade to the conversation events, and on request it plays the achievement pop-up. The
 * conversation handlers added at start stay until destruction removes them. The registrations at
 * the end make the manager reachable as the achievement pop-up and bind its widgets and two of its
 * methods by name. Most widgets are optional and are tested before use.
 */
#include "Script/Uis/UiManager.h"

#include "Script/Interactions/InteractionUI.h"
#include "Script/Levels/LevelInput.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/tween/CanvasGroupFade.h"
#include "engine/tween/Tweens.h"

namespace Script::Uis {

Interactions::InteractionUI* UiManager::InteractionUI() const { return _interactionUI.get(); }

void UiManager::Start() {
    bool mobile = Levels::LevelInput::Instance()->ForceToMobile();
    if (_touchJoystick) _touchJoystick->gameObject()->SetActive(mobile);
    if (_trackpadImage) _trackpadImage->gameObject()->SetActive(mobile);
    // The handlers hold a Ref and test it at each call, so they do nothing once it no longer
    // refers to a manager; a captured bare pointer could not be tested that way.
    engine::Ref<UiManager> self(this);
    conversation_.Add(world(),
        [self] {
            if (self) self->ToogleCanvasGroup(false);
        },
        [self] {
            if (self) self->ToogleCanvasGroup(true);
        });
}

void UiManager::OnDestroy() { conversation_.Remove(); }

void UiManager::ToogleCanvasGroup(bool isActive) { engine::CanvasGroupFade::Start(_gameCanvasGrop.get(), isActive, kFadeSeconds); }

void UiManager::ShowAchievement(std::string title, std::string descriptns) {
    if (_tittleArchivement) _tittleArchivement->SetText(title);
    if (_DescitinArchiement) _DescitinArchiement->SetText(descriptns);
    // Replaced before the panel is checked: without a panel the texts are still set, and the new
    // sequence stays empty and is not played.
    ArchivementCorotine = engine::Tweens::NewSequence();
    if (!_panelArchivement) return;
    float restingY = _panelArchivement->anchoredPosition.y;
    if (_ArchevemenetFeedback) _ArchevemenetFeedback->PlayFeedbacks();
    auto in = engine::Tweens::AnchorPosY(_panelArchivement.get(), -30.0f, 0.5f, false);
    in->SetEase(engine::Ease::OutBack);
    ArchivementCorotine->Append(in);
    // The steps run one after another: 0.5 s in, 5 s at rest, 0.5 s back, so a pop-up takes 6 s in
    // all.
    ArchivementCorotine->AppendInterval(5.0f);
    ArchivementCorotine->Append(engine::Tweens::AnchorPosY(_panelArchivement.get(), restingY, 0.5f, false));
    ArchivementCorotine->Play();
}

namespace {
// The level's pop-up is the per-scene HUD manager: the current one, else a loaded one, else a new one.
const Quests::IAchievementPopUp::Registration kAchievementPopUp([](engine::Runtime& world) -> Quests::IAchievementPopUp* {
    return UiManager::InstanceIn(world);
});

const engine::TypeRegistration<UiManager> kUiManager("UiManager", [](auto& t) {
    t.Field("_touchJoystick", &UiManager::_touchJoystick);
    t.Field("_trackpadImage", &UiManager::_trackpadImage);
    t.Field("_interactionUI", &UiManager::_interactionUI);
    t.Field("_gameCanvasGrop", &UiManager::_gameCanvasGrop);
    // The button and its label sit inside the nested _weaponButton, which a pointer to a member of
    // UiManager cannot reach into, so they are bound through getter and setter pairs.
    t.Property(
        "_weaponButton.ButtonShoot", [](const UiManager& m) { return m._weaponButton.ButtonShoot; },
        [](UiManager& m, engine::Ref<engine::Button> v) { m._weaponButton.ButtonShoot = v; });
    t.Property(
        "_weaponButton.ButtonText", [](const UiManager& m) { return m._weaponButton.ButtonText; },
        [](UiManager& m, engine::Ref<engine::Text> v) { m._weaponButton.ButtonText = v; });
    t.Field("_panelArchivement", &UiManager::_panelArchivement);
    t.Field("_DescitinArchiement", &UiManager::_DescitinArchiement);
    t.Field("_tittleArchivement", &UiManager::_tittleArchivement);
    t.Field("_ArchevemenetFeedback", &UiManager::_ArchevemenetFeedback);
    t.Method("ToogleCanvasGroup", &UiManager::ToogleCanvasGroup);
    t.Method("ShowAchievement", &UiManager::ShowAchievement);
});
}  // namespace

}  // namespace Script::Uis
