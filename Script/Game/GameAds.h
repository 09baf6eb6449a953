#pragma once

#include <string>

#include "engine/core/scene/PersistentSingleton.h"
#include "engine/core/object/Ref.h"
#include "engine/core/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Script::Game {

// The gate of every level exit: with advertisements on, it makes sure the device is online
// (retrying without limit behind an offline panel), then shows an interstitial or loads the
// destination at once.
//
// A level is left once. While the gate's own hand-over is under way (its interstitial is on
// screen, or the loader runs the load it started) a request starts nothing: it only replaces
// the destination, which the interstitial's close still reads, and one log line says it was
// ignored. A request with advertisements off ends a running flow before it loads, so the flow
// cannot load a second time when the network comes back. A request during a flow only
// replaces the destination.
class GameAds : public engine::PersistentSingleton<GameAds> {
public:
    static constexpr const char* kDefaultProbeUrl = "https://connectivitycheck.gstatic.com/generate_204";

    bool CanShowAds() const { return _canShowAds; }
    void SetCanShowAds(bool value) { _canShowAds = value; }

    void TryShowIntersitial(std::string sceneName);
    void ManualTryNow();
    void CmdTry(std::string dest);
    void ToggleAds();

    void Start() override;

    // Ads Toggles
    bool _canShowAds = true;
    bool _usingAds = true;
    // UI
    engine::Ref<engine::Button> _noButton;
    engine::Ref<engine::GameObject> _noAdsManager;
    engine::Ref<engine::Text> _statusText;
    engine::Ref<engine::Text> _noButtonLabel;
    // Reconnect Settings
    float _retryInterval = 2.0f;
    int _postConnectDelay = 5;
    int _requestTimeout = 5;
    std::string _probeUrl = kDefaultProbeUrl;
    // Manual Button Cooldown
    int _manualRetryCooldown = 5;

    // Run-time state.
    std::string sceneDestination;
    engine::RoutineHandle _flowRoutine;
    bool _flowRunning = false;
    bool _lastCheckOnline = false;
    bool _manualCooldownActive = false;

private:
    // The probe's address: `_probeUrl`, unless it holds the declared default and the runtime
    // names the host's own (so a gate made on first use probes there too).
    std::string ProbeUrl() const;
    // Why a request now would leave the level a second time; "" when nothing is under way.
    std::string HandOverUnderWay();
    void LoadScene();
    void ShowInterstitialOrLoad();
    void CleanupFlow();
    void SafeSetStatus(const std::string& msg);
    void SetManualButtonInteractable(bool interactable);
    void UpdateManualButtonLabel(const std::string& text);
    void SetPanelShown(bool shown);

    engine::Routine Entry_CheckInternetThenBranch();
    engine::Routine Loop_ReconnectAndThenShow();
    engine::Routine ManualInstantCheck();
    engine::Routine ManualButtonCooldown();
    engine::Routine CheckInternetConnectionReliable();

    bool _interstitialOnScreen = false;  // the gate's own interstitial, until its close
    std::string _loadUnderWay;           // the destination of the gate's latest load
};

}  // namespace Script::Game
