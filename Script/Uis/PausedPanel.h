#pragma once

#include "Script/Input/LookInputTrackpadUI.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/Ref.h"
#include "engine/ui/Text.h"

namespace Script::Uis {

// The in-level pause panel: shows and steps the look sensitivity (0.2 a step within
// [0.1, 10]), saves it as "GlobalSensitivity" when closed, and leads back to the main menu
// (through an interstitial when one is ready and ads are allowed). Opening it pauses nothing.
class PausedPanel : public engine::Component {
public:
    static constexpr float kStep = 0.2f;
    static constexpr float kMinSensitivity = 0.1f;
    static constexpr float kMaxSensitivity = 10.0f;

    void Init();
    void IncrementSensitivity();
    void DecrementSensitivity();
    void OpenPausedPanel();
    void ClosePausedPanel();
    void BackToMenu();

    engine::Ref<engine::Text> _currectSensitivity;
    engine::Ref<Input::LookInputTrackpadUI> _lookInputTrackpadUI;

private:
    void Step(float delta);
    void WriteLabel(float sensitivity);
    // The interstitial's closed callback: the same for every panel, holding nothing.
    static void OnInterstitialClosed();
};

}  // namespace Script::Uis
