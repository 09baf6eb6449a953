/*
 * Simulates an ad provider as a small state machine driven by Tick(). Initialize() and
 * ShowInterstitial() just record a request; Tick() completes the first and counts down the second,
 * ending it through Close(). State is updated before callbacks run, so they may call back into the
 * service.
 */
#include "engine/services/AdsService.h"

#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/core/platform/Log.h"

namespace engine {

namespace {

// Callbacks come from game code; whatever they throw stays on this side.
void RunCallback(const std::function<void()>& callback, const char* what) {
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& e) {
        Log::Error(std::string("[Ads] ") + what + " callback failed: " + e.what());
    } catch (...) {
        Log::Error(std::string("[Ads] ") + what + " callback failed");
    }
}

}  // namespace

// Needs a runtime; without one Slots() offers no slot, and Tick() is called directly.
void AdsService::Run(FramePhase) { Tick(runtime_->clock().unscaledDeltaTime()); }

void AdsService::Initialize(std::function<void()> onComplete) {
    // After initialisation the callback still waits here, and the next Tick() delivers it.
    if (onComplete) onInitialized_.push_back(std::move(onComplete));
    if (!initialized_) initializing_ = true;
}

bool AdsService::IsInterstitialReady() const { return initialized_ && interstitialLoaded_ && !showing_; }

bool AdsService::ShowInterstitial(std::function<void()> onClosed) {
    if (showing_) {
        Log::Warning("[Ads] An interstitial is already showing");
        return false;
    }
    if (!IsInterstitialReady()) {
        Log::Warning(initialized_ ? "[Ads] No interstitial is ready" : "[Ads] Not initialized; no interstitial to show");
        return false;
    }
    showing_ = true;
    // Copied, so a later SetDisplaySeconds() leaves this one alone. With 0 the interstitial closes
    // on the next Tick().
    remainingSeconds_ = displaySeconds_;
    onClosed_ = std::move(onClosed);
    Log::Info("[Ads] Interstitial shown");
    return true;
}

void AdsService::Close() {
    if (!showing_) return;
    // Clear the state first: the callback may show the next one.
    showing_ = false;
    remainingSeconds_ = 0.0f;
    // Moved to a local because a callback that shows another interstitial assigns onClosed_ while
    // this one is still running.
    std::function<void()> callback = std::move(onClosed_);
    onClosed_ = nullptr;
    Log::Info("[Ads] Interstitial closed");
    RunCallback(callback, "Interstitial closed");
}

void AdsService::SetDisplaySeconds(float seconds) {
    displaySeconds_ = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}

void AdsService::Tick(float unscaledDeltaSeconds) {
    // A negative, NaN or infinite frame time counts as 0 and cannot disturb the countdown.
    const float delta = std::isfinite(unscaledDeltaSeconds) && unscaledDeltaSeconds > 0.0f ? unscaledDeltaSeconds : 0.0f;
    // The interstitial counts down first, so one shown from a callback further down starts
    // counting on the next frame.
    if (showing_) {
        remainingSeconds_ -= delta;
        if (remainingSeconds_ <= 0.0f) Close();
    }
    if (initializing_ || (initialized_ && !onInitialized_.empty())) {
        const bool first = !initialized_;
        // Set before the callbacks, so one of them can already show an interstitial.
        initialized_ = true;
        initializing_ = false;
        if (first) Log::Info("[Ads] Initialized");
        // A callback may call Initialize() again; that adds to the emptied member, not to the list
        // being walked, and runs on the next Tick().
        std::vector<std::function<void()>> callbacks = std::move(onInitialized_);
        onInitialized_.clear();
        for (const auto& callback : callbacks) RunCallback(callback, "Initialization");
    }
}

}  // namespace engine
