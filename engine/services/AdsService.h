#pragma once

#include <functional>
#include <span>
#include <vector>

#include "engine/core/System.h"

namespace engine {

class Runtime;

// The advertisement service, with a simulated provider: no ad network, an interstitial is a
// few seconds of (simulated) screen time. Main thread only.
//
// A system of the runtime: it ticks once per frame in the input phase, after the web poll, with
// the unscaled frame time; a component reaches its world's with world().Get<AdsService>(). Every callback runs
// from Tick() or Close(), never from inside the call that asked for it:
//  - Initialize(): initialisation completes on the next Tick(), which then calls each waiting
//    completion callback once.
//  - ShowInterstitial(onClosed): the interstitial stays on screen for DisplaySeconds() of
//    unscaled time (or until Close()); then onClosed is called exactly once.
class AdsService : public System {
public:
    static constexpr FrameSlot kSlots[] = {{FramePhase::Input, 20}};

    // Without a runtime it ticks only when told (tests).
    AdsService() = default;
    explicit AdsService(Runtime& runtime) : runtime_(&runtime) {}
    AdsService(const AdsService&) = delete;
    AdsService& operator=(const AdsService&) = delete;


    std::span<const FrameSlot> Slots() const override { return runtime_ ? kSlots : std::span<const FrameSlot>{}; }
    void Run(FramePhase phase) override;


    void Initialize(std::function<void()> onComplete = {});
    bool IsInitialized() const { return initialized_; }

    // Initialised, an interstitial is loaded (the simulation's setting) and none is on screen.
    bool IsInterstitialReady() const;
    // Shows one. Refused (false, a warning, onClosed never called) when none is ready or one
    // is already on screen.
    bool ShowInterstitial(std::function<void()> onClosed);
    bool IsShowing() const { return showing_; }
    // Seconds of unscaled time until the interstitial on screen closes by itself (0 when none is).
    float RemainingSeconds() const { return showing_ ? remainingSeconds_ : 0.0f; }
    // Closes the interstitial on screen now; nothing happens when none is.
    void Close();

    // The simulated provider shows no banner; this is here for the callers that hide it.
    void HideBanner() {}

    // Simulation settings.
    void SetInterstitialReady(bool ready) { interstitialLoaded_ = ready; }
    void SetDisplaySeconds(float seconds);
    float DisplaySeconds() const { return displaySeconds_; }

    void Tick(float unscaledDeltaSeconds);

private:
    static constexpr float kDefaultDisplaySeconds = 3.0f;

    Runtime* runtime_ = nullptr;

    bool initialized_ = false;
    bool initializing_ = false;
    std::vector<std::function<void()>> onInitialized_;

    bool interstitialLoaded_ = true;
    float displaySeconds_ = kDefaultDisplaySeconds;
    bool showing_ = false;
    float remainingSeconds_ = 0.0f;
    std::function<void()> onClosed_;
};

}  // namespace engine
