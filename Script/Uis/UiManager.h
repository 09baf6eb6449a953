#pragma once

#include <memory>
#include <string>

#include "Script/Interactions/IInteractionUIHolder.h"
#include "Script/Quests/IAchievementPopUp.h"
#include "Script/Uis/WeaponButton.h"
#include "engine/core/object/Ref.h"
#include "engine/core/scene/SceneSingleton.h"
#include "engine/dialogue/ConversationHandlers.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Script::Uis {

// The HUD's manager: hands out its widgets, shows the touch controls only in mobile mode,
// fades the HUD out during conversations (and cutscenes) and in again, and shows the
// achievement pop-up. The interaction detector finds its option panel, and the achievement quest
// action its pop-up, through their interfaces.
class UiManager : public engine::SceneSingleton<UiManager>,
                  public Interactions::IInteractionUIHolder,
                  public Quests::IAchievementPopUp {
public:
    engine::OnScreenJoystick* TouchJoystick() const { return _touchJoystick.get(); }
    engine::RectTransform* TrackpadImage() const { return _trackpadImage.get(); }
    Interactions::InteractionUI* InteractionUI() const override;
    const Uis::WeaponButton& WeaponButton() const { return _weaponButton; }

    void ToogleCanvasGroup(bool isActive);
    void ShowAchievement(std::string title, std::string descriptns) override;

    void Start() override;
    void OnDestroy() override;

    engine::Ref<engine::OnScreenJoystick> _touchJoystick;
    engine::Ref<engine::RectTransform> _trackpadImage;
    engine::Ref<Interactions::InteractionUI> _interactionUI;
    engine::Ref<engine::CanvasGroup> _gameCanvasGrop;
    Uis::WeaponButton _weaponButton;
    engine::Ref<engine::RectTransform> _panelArchivement;
    engine::Ref<engine::Text> _DescitinArchiement;
    engine::Ref<engine::Text> _tittleArchivement;
    engine::Ref<engine::FeedbackPlayer> _ArchevemenetFeedback;

    // The HUD's fade, either way.
    static constexpr float kFadeSeconds = 0.5f;

    // The latest pop-up's sequence (earlier ones run on by themselves).
    std::shared_ptr<engine::Sequence> ArchivementCorotine;

private:
    engine::ConversationHandlers conversation_;
};

}  // namespace Script::Uis
