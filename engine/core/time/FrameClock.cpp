/*
 * Advances game and unscaled time once per frame, then hands out the accumulated game time in
 * fixed steps until TakeFixedStep returns false.
 */
#include "engine/core/time/FrameClock.h"

#include <cmath>

#include "engine/core/platform/Log.h"

namespace engine {

void FrameClock::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.0f) {
        Log::Warning("Time scale must be a finite number of at least 0; kept the old value.");
        return;
    }
    timeScale_ = scale;
}

double FrameClock::frameInterval() const {
    int fps = targetFrameRate_ > 0 ? targetFrameRate_ : kDefaultFrameRate;
    return 1.0 / fps;
}

void FrameClock::BeginFrame() {
    double dt = nextDelta_ ? *nextDelta_ : frameInterval();
    nextDelta_.reset();
    // Written as a negation so that NaN, which fails every comparison, becomes 0 along with
    // negative values.
    if (!(dt >= 0.0)) dt = 0.0;
    ++frameCount_;
    unscaledDeltaTime_ = static_cast<float>(dt);
    deltaTime_ = static_cast<float>(dt * timeScale_);
    unscaledTime_ += dt;
    time_ += dt * timeScale_;
    fixedAccumulator_ += dt * timeScale_;
    fixedStepsThisFrame_ = 0;
}

bool FrameClock::TakeFixedStep() {
    // A long frame catches up with at most a few steps rather than spiralling.
    constexpr int kMaxStepsPerFrame = 8;
    constexpr double kEpsilon = 1e-9;
    if (fixedAccumulator_ + kEpsilon < fixedDeltaTime_ || fixedStepsThisFrame_ >= kMaxStepsPerFrame) {
        // After a frame of 1 s at time scale 1, eight steps of 0.02 s use 0.16 s and the remaining
        // 0.84 s is dropped, so the backlog does not carry into later frames.
        if (fixedStepsThisFrame_ >= kMaxStepsPerFrame && fixedAccumulator_ > fixedDeltaTime_)
            fixedAccumulator_ = 0.0;
        return false;
    }
    fixedAccumulator_ -= fixedDeltaTime_;
    fixedTime_ += fixedDeltaTime_;
    ++fixedStepsThisFrame_;
    return true;
}

}  // namespace engine
