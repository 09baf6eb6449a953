#pragma once

#include <optional>

namespace engine {

// The simulated clock. Each frame advances 1 / target frame rate of unscaled time (or what the
// host measured on the wall clock), and that times the time scale of game time.
class FrameClock {
public:
    static constexpr int kDefaultFrameRate = 60;

    long long frameCount() const { return frameCount_; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale);
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    double fixedTime() const { return fixedTime_; }

    // -1 (the default) means the platform's default, which here is 60.
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    double frameInterval() const;

    // The next frame lasts this long in unscaled seconds instead of one frame interval.
    void OverrideNextDelta(double seconds) { nextDelta_ = seconds; }

    // Called by the runtime at the start of a frame.
    void BeginFrame();
    // Called by the runtime around each fixed step.
    bool TakeFixedStep();
    void BeginFixedStep() { inFixed_ = true; }
    void EndFixedStep() { inFixed_ = false; }

private:
    long long frameCount_ = 0;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    float fixedDeltaTime_ = 0.02f;
    double fixedTime_ = 0.0;
    double fixedAccumulator_ = 0.0;
    int fixedStepsThisFrame_ = 0;
    bool inFixed_ = false;
    int targetFrameRate_ = -1;
    std::optional<double> nextDelta_;
};

}  // namespace engine
