/*
 * With ads allowed, holds a scene change until a network probe succeeds, then puts an interstitial
 * in between if one is ready. TryShowIntersitial stores the destination and starts the entry
 * routine; an online probe leads straight to ShowInterstitialOrLoad, an offline one shows the
 * panel and hands over to the retry loop, beside which the button can start a manual check. The
 * probe returns nothing and reports through _lastCheckOnline, so its callers read that flag right
 * after awaiting it. Once a routine has shown or loaded, CleanupFlow clears _flowRunning, which
 * lets the next request start a flow.
 */
#include "Script/Game/GameAds.h"

#include <cmath>

#include "Script/Game/StandardLoad.h"
#include "engine/core/platform/DevConsole.h"
#include "engine/core/Runtime.h"
#include "engine/core/platform/Log.h"
#include "engine/core/platform/SaveStore.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/core/scene/SceneLoader.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/Network.h"
#include "engine/services/AdsService.h"

namespace Script::Game {

namespace {

std::string Int(long long n) { return std::to_string(n); }

}  // namespace

void GameAds::Start() {
    world().Get<engine::AdsService>().Initialize();
    // The listener holds a Ref instead of a bare pointer, so a click that comes after this object
    // is destroyed does nothing.
    if (_noButton) _noButton->onClick().AddListener([self = engine::Ref<GameAds>(this)] {
        if (self) self->ManualTryNow();
    });
    // The stored setting replaces the field's registered value; with nothing stored, ads are
    // allowed.
    _canShowAds = engine::SaveStore::LoadBool("CanShowAds", true);
    SetPanelShown(false);
}

void GameAds::TryShowIntersitial(std::string sceneName) {
    // Written before any check, because an interstitial already on screen reads the destination
    // only when it closes and must then see the newest one.
    sceneDestination = sceneName;
    // Asked before the ads setting is looked at, so a repeated request cannot start a second load
    // with ads off either.
    std::string underWay = HandOverUnderWay();
    if (!underWay.empty()) {
        engine::Log::Info("GameAds: request for '" + sceneName + "' ignored: " + underWay);
        return;
    }
    if (!_canShowAds) {
        if (_flowRunning) CleanupFlow();  // the load below is the exit; the flow must not load again
        LoadScene();
        return;
    }
    if (_flowRunning) return;
    _flowRunning = true;
    if (_flowRoutine.IsRunning()) StopRoutine(_flowRoutine);
    // The entry routine runs at once up to its first wait. When its probe ends without a
    // request (no network) it has already handed over to the retry loop and stored that
    // routine; its own, finished handle must not replace it.
    engine::RoutineHandle entry = StartRoutine(Entry_CheckInternetThenBranch());
    if (entry.IsRunning()) _flowRoutine = entry;
}

void GameAds::CmdTry(std::string dest) { TryShowIntersitial(dest); }

void GameAds::ToggleAds() {
    _usingAds = !_usingAds;
    engine::Log::Info(std::string("Ads are now ") + (_usingAds ? "enabled" : "disabled"));
}

void GameAds::ManualTryNow() {
    // Manual checks belong to a running flow: with none there is no exit waiting, and a check that
    // found the network would load a scene nobody asked for.
    if (!_flowRunning || _manualCooldownActive) return;
    // The cooldown goes first: it raises _manualCooldownActive before its first wait, so a further
    // click is turned away while the check is still probing. A cooldown of 0 starts no routine and
    // leaves the flag down.
    if (_manualRetryCooldown > 0) StartRoutine(ManualButtonCooldown());
    StartRoutine(ManualInstantCheck());
}

engine::Routine GameAds::CheckInternetConnectionReliable() {
    // With no network at all the probe ends without sending or waiting, so the awaiting routine
    // carries on in the same frame.
    if (engine::Network::Reachability() == engine::NetworkReachability::NotReachable) {
        _lastCheckOnline = false;
        co_return;
    }
    // The request lives in this routine's frame: it is released on every path, also when the
    // routine is stopped or its object destroyed while it waits.
    engine::HttpRequest request(engine::HttpMethod::Head, ProbeUrl());
    request.SetTimeout(_requestTimeout);
    request.Send(world().Get<engine::HttpClient>());
    co_await engine::Until(request);
    auto result = request.result();
    // Any result other than these two counts as online. A HEAD request is enough because only the
    // outcome matters, not a body.
    _lastCheckOnline = !(result == engine::HttpResult::ConnectionError || result == engine::HttpResult::ProtocolError);
}

engine::Routine GameAds::Entry_CheckInternetThenBranch() {
    co_await CheckInternetConnectionReliable();
    if (_lastCheckOnline) {
        SafeSetStatus("");
        ShowInterstitialOrLoad();
        CleanupFlow();
        co_return;
    }
    SetPanelShown(true);
    SetManualButtonInteractable(true);
    // The stop has to come before the assignment below: afterwards _flowRoutine names the retry
    // loop, and the same call would end that instead.
    if (_flowRoutine.IsRunning()) StopRoutine(_flowRoutine);  // this routine: it ends here
    _flowRoutine = StartRoutine(Loop_ReconnectAndThenShow());
}

// Probes, and when offline counts down and probes again, until a probe succeeds. Its first probe
// follows the entry routine's failed one at once, so "attempt 1" is really the second probe of the
// flow.
engine::Routine GameAds::Loop_ReconnectAndThenShow() {
    int attempt = 1;
    for (;;) {
        SafeSetStatus("Trying to connect... (attempt " + Int(attempt) + ")");
        co_await CheckInternetConnectionReliable();
        if (_lastCheckOnline) {
            // The post-connect countdown; it runs in this routine so that stopping the flow
            // stops it too.
            SetManualButtonInteractable(false);
            // One wait per step: a delay of 5 shows 5, 4, 3, 2, 1 and takes about five seconds; 0
            // or less goes straight on to the ad.
            for (int k = _postConnectDelay; k > 0; --k) {
                SafeSetStatus("Internet connected. Checking ads in " + Int(k) + "s...");
                co_await engine::WaitForSeconds(1.0f);
            }
            ShowInterstitialOrLoad();
            SetPanelShown(false);
            CleanupFlow();
            co_return;
        }
        // Waits in whole seconds and shows the remainder rounded up. An interval of 2.5 gives t =
        // 2.5, 1.5, 0.5, shown as 3, 2, 1, so it lasts three seconds rather than two and a half.
        for (float t = _retryInterval; t > 0.0f; t -= 1.0f) {
            SafeSetStatus("❌ No internet. Auto retry in " + Int(static_cast<long long>(std::ceil(t))) + "s (attempt " +
                          Int(attempt) + ")");
            co_await engine::WaitForSeconds(1.0f);
        }
        // With no retry wait and a probe that fails without a request (no network), the next
        // attempt would follow within the same frame for ever: it waits for the next frame.
        if (_retryInterval <= 0.0f) co_await engine::NextFrame();
        ++attempt;
    }
}

// Runs beside the retry loop without stopping it, and is not stored in _flowRoutine, so
// CleanupFlow does not stop it. That is why it looks at _flowRunning again after its countdown.
// When still offline it just ends, and the loop keeps retrying.
engine::Routine GameAds::ManualInstantCheck() {
    SafeSetStatus("Checking internet (manual)...");
    co_await CheckInternetConnectionReliable();
    if (!_lastCheckOnline) {
        SafeSetStatus("❌ Still offline after manual check.");
        co_return;
    }
    SetManualButtonInteractable(false);
    for (int k = _postConnectDelay; k > 0; --k) {
        SafeSetStatus("Internet connected. Checking ads in " + Int(k) + "s...");
        co_await engine::WaitForSeconds(1.0f);
    }
    if (!_flowRunning) co_return;  // the retry loop's countdown got there first
    ShowInterstitialOrLoad();
    SetPanelShown(false);
    CleanupFlow();
}

engine::Routine GameAds::ManualButtonCooldown() {
    _manualCooldownActive = true;
    SetManualButtonInteractable(false);
    for (int n = _manualRetryCooldown; n > 0; --n) {
        UpdateManualButtonLabel("Try Now (" + Int(n) + ")");
        co_await engine::WaitForSeconds(1.0f);
    }
    UpdateManualButtonLabel("Try Now");
    _manualCooldownActive = false;
    bool panelShown = _noAdsManager && _noAdsManager->activeInHierarchy();
    // The button comes back only while it has a use: the flow still waits, the panel is visible
    // and the last probe failed. After a successful probe the countdown has disabled it, and it
    // must stay so.
    if (_flowRunning && panelShown && !_lastCheckOnline) SetManualButtonInteractable(true);
}

void GameAds::ShowInterstitialOrLoad() {
    SetPanelShown(false);
    auto& ads = world().Get<engine::AdsService>();
    if (_canShowAds && ads.IsInterstitialReady()) {
        engine::Log::Info("Interstitial available → showing");
        // The scene loads from the close callback, so the destination is read at that moment and
        // not when the ad opens. If the gate is gone by then, the callback does nothing.
        bool shown = ads.ShowInterstitial([self = engine::Ref<GameAds>(this)] {
            if (self) self->LoadScene();
        });
        _interstitialOnScreen = shown;
        // A service that refuses after saying it was ready would leave the player stuck.
        if (!shown) LoadScene();
        return;
    }
    if (_canShowAds) {
        engine::Log::Info("No interstitial available → loading scene directly");
        LoadScene();
        return;
    }
    // Reached when ads were switched off through SetCanShowAds while the flow was waiting: the
    // player still gets to the destination, without an ad.
    LoadScene();
}

void GameAds::LoadScene() {
    _interstitialOnScreen = false;
    // Recorded only when the loader accepts. HandOverUnderWay later compares this name with the
    // loader's own destination, so a refused request must not be noted as a load of the gate.
    if (StandardLoad::LoadScene(sceneDestination)) _loadUnderWay = sceneDestination;
    SetPanelShown(false);
}

std::string GameAds::ProbeUrl() const {
    const std::string& worldProbe = world().options().probeUrl;
    // Compared by content, so a field explicitly set to the same text as the default also gives
    // way to the runtime's address. Any other value in the field wins.
    if (_probeUrl == kDefaultProbeUrl && !worldProbe.empty()) return worldProbe;
    return _probeUrl;
}

// Also tidies up: a flag or name that the ads service or the loader no longer confirms is cleared
// here, so a dropped callback or a finished load cannot block later exits.
std::string GameAds::HandOverUnderWay() {
    // A service reset drops its callbacks, so the gate's own flag counts only while one shows.
    if (_interstitialOnScreen && world().Get<engine::AdsService>().IsShowing())
        return "the interstitial is on screen; it closes into '" + sceneDestination + "'";
    _interstitialOnScreen = false;
    const auto& loader = engine::SceneLoader::status();
    // All three must hold. If the gate last loaded "Pasar" but the loader is now busy with
    // "Sungai", that load is not the gate's and the request goes ahead.
    if (!_loadUnderWay.empty() && engine::SceneLoader::IsLoading() && loader.destination == _loadUnderWay)
        return "the load of '" + _loadUnderWay + "' is under way";
    _loadUnderWay.clear();
    return {};
}

// Returns the gate to idle, and may be called from within the flow routine itself, which then has
// nothing left to do but return. It leaves sceneDestination alone, since an interstitial on screen
// still needs it.
void GameAds::CleanupFlow() {
    _flowRunning = false;
    if (_flowRoutine.IsRunning()) StopRoutine(_flowRoutine);
    _flowRoutine = {};
    SetManualButtonInteractable(false);
    _manualCooldownActive = false;
    UpdateManualButtonLabel("Try Now");
    SafeSetStatus("");
}

// This and the three setters below test their reference first, so the gate also works with part or
// all of its UI unassigned.
void GameAds::SafeSetStatus(const std::string& msg) {
    if (_statusText) _statusText->SetText(msg);
}

void GameAds::SetManualButtonInteractable(bool interactable) {
    if (_noButton) _noButton->SetInteractable(interactable);
}

void GameAds::UpdateManualButtonLabel(const std::string& text) {
    if (_noButtonLabel) _noButtonLabel->SetText(text);
}

void GameAds::SetPanelShown(bool shown) {
    if (_noAdsManager) _noAdsManager->SetActive(shown);
}

namespace {

const engine::TypeRegistration<GameAds> kGameAds("GameAds", [](auto& t) {
    t.Field("_canShowAds", &GameAds::_canShowAds).Header("Ads Toggles");
    t.Field("_usingAds", &GameAds::_usingAds);
    t.Field("_noButton", &GameAds::_noButton).Header("UI");
    t.Field("_noAdsManager", &GameAds::_noAdsManager);
    t.Field("_statusText", &GameAds::_statusText);
    t.Field("_noButtonLabel", &GameAds::_noButtonLabel);
    t.Field("_retryInterval", &GameAds::_retryInterval).Header("Reconnect Settings");
    t.Field("_postConnectDelay", &GameAds::_postConnectDelay);
    t.Field("_requestTimeout", &GameAds::_requestTimeout);
    t.Field("_probeUrl", &GameAds::_probeUrl);
    t.Field("_manualRetryCooldown", &GameAds::_manualRetryCooldown).Header("Manual Button Cooldown");
    t.Field("sceneDestination", &GameAds::sceneDestination);
    t.Field("_flowRunning", &GameAds::_flowRunning);
    t.Field("_lastCheckOnline", &GameAds::_lastCheckOnline);
    t.Field("_manualCooldownActive", &GameAds::_manualCooldownActive);
    t.Method("TryShowIntersitial", &GameAds::TryShowIntersitial);
    t.Method("ManualTryNow", &GameAds::ManualTryNow);
    t.Method("ToggleAds", &GameAds::ToggleAds);
});

const bool kCommands = [] {
    auto& console = engine::DevConsole::Instance();
    // Both handlers fetch the instance when the command runs, not here, as this code executes
    // during static initialisation.
    console.Register("ToggleAds", "Flips the ads toggle", {},
                     [](const std::vector<std::string>&) { GameAds::Instance()->ToggleAds(); });
    console.Register("ads.try", "Runs the level-exit gate towards a scene",
                     {engine::DevConsole::ArgumentSpec{"dest", {}}},
                     [](const std::vector<std::string>& args) { GameAds::Instance()->CmdTry(args.at(0)); });
    return true;
}();

}  // namespace
}  // namespace Script::Game
