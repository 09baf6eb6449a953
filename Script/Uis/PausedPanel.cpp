/*
 * Steps the trackpad's live look sensitivity and keeps a text label in line with it. Opening runs
 * Init, which finds the look source and refreshes the label; the two step methods share Step, and
 * closing stores the value. Without a look source, stepping and storing do nothing.
 */
#include "Script/Uis/PausedPanel.h"

#include <algorithm>

#include "Script/Game/GameAds.h"
#include "Script/Game/StandardLoad.h"
#include "Script/Uis/UiManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/platform/SaveStore.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/math/FloatText.h"
#include "engine/services/AdsService.h"

namespace Script::Uis {

namespace {

// The look source on the HUD's trackpad image, or none.
Input::LookInputTrackpadUI* TrackpadLookSource() {
    engine::RectTransform* trackpad = UiManager::Instance()->TrackpadImage();
    return trackpad ? trackpad->gameObject()->GetComponent<Input::LookInputTrackpadUI>() : nullptr;
}

}  // namespace

void PausedPanel::Init() {
    // A source assigned beforehand is kept; the lookup only fills an empty reference.
    if (!_lookInputTrackpadUI) _lookInputTrackpadUI = TrackpadLookSource();
    // The label follows the trackpad's own value, looked up again; without one it stays as it is.
    if (Input::LookInputTrackpadUI* source = TrackpadLookSource()) WriteLabel(source->globalSensitivity);
}

void PausedPanel::IncrementSensitivity() { Step(kStep); }

void PausedPanel::DecrementSensitivity() { Step(-kStep); }

void PausedPanel::Step(float delta) {
    if (!_lookInputTrackpadUI) return;
    float s = _lookInputTrackpadUI->globalSensitivity + delta;
    // The clamp can shorten a step: 0.1 down gives -0.1 and is held at 0.1, and 9.9 up gives 10.1
    // and is held at 10.
    s = std::clamp(s, kMinSensitivity, kMaxSensitivity);
    _lookInputTrackpadUI->globalSensitivity = s;
    WriteLabel(s);
}

void PausedPanel::WriteLabel(float sensitivity) {
    if (_currectSensitivity) _currectSensitivity->SetText("Look Sensitivity: " + engine::FloatText::Format(sensitivity));
}

void PausedPanel::OpenPausedPanel() {
    // Runs before the panel is activated, so it appears with the current value on its label.
    Init();
    gameObject()->SetActive(true);
}

void PausedPanel::ClosePausedPanel() {
    gameObject()->SetActive(false);
    // Steps change only the live value; this is where it reaches the save store.
    if (_lookInputTrackpadUI)
        world().Get<engine::SaveStore>().SetFloat("GlobalSensitivity", _lookInputTrackpadUI->globalSensitivity);
}

void PausedPanel::BackToMenu() {
    auto& ads = world().Get<engine::AdsService>();
    if (ads.IsInterstitialReady() && Game::GameAds::Instance()->CanShowAds()) {
        // The menu is not loaded here but in the closed callback, so the scene change waits for
        // the ad to be closed.
        ads.ShowInterstitial(&PausedPanel::OnInterstitialClosed);
        return;
    }
    Game::StandardLoad::LoadScene("MainMenu");
}

void PausedPanel::OnInterstitialClosed() { Game::StandardLoad::LoadScene("MainMenu"); }

namespace {
const engine::TypeRegistration<PausedPanel> kPausedPanel("PausedPanel", [](auto& t) {
    t.Field("_currectSensitivity", &PausedPanel::_currectSensitivity);
    t.Field("_lookInputTrackpadUI", &PausedPanel::_lookInputTrackpadUI);
    t.Method("Init", &PausedPanel::Init);
    t.Method("IncrementSensitivity", &PausedPanel::IncrementSensitivity);
    t.Method("DecrementSensitivity", &PausedPanel::DecrementSensitivity);
    t.Method("OpenPausedPanel", &PausedPanel::OpenPausedPanel);
    t.Method("ClosePausedPanel", &PausedPanel::ClosePausedPanel);
    t.Method("BackToMenu", &PausedPanel::BackToMenu);
});
}  // namespace

}  // namespace Script::Uis
