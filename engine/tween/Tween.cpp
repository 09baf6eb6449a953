/*
 * Moves a tween along its timeline: Advance turns frame time into a signed step, and GoTo clamps
 * it, writes the eased value and completes the tween on reaching its end.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

namespace engine {

void Tween::Restart() {
    backwards_ = false;
    playing_ = true;
    completed_ = false;
    GoTo(0.0);
}

bool Tween::Advance(float deltaTime) {
    if (killed_) return false;
    if (!TargetAlive()) return false;
    if (!playing_) return true;
    GoTo(backwards_ ? elapsed_ - deltaTime : elapsed_ + deltaTime);
    // The completion callback inside GoTo may have killed this tween.
    if (killed_) return false;
    if (isComplete()) {
        playing_ = false;
        return !autoKill_;
    }
    return true;
}

void Tween::GoTo(double time) {
    if (!started_) {
        started_ = true;
        Startup();
    }
    elapsed_ = std::clamp(time, 0.0, static_cast<double>(duration_));
    // A zero duration cannot be divided by, so the progress jumps to the final value.
    float progress = duration_ > 0.0f ? static_cast<float>(elapsed_ / duration_) : (backwards_ ? 0.0f : 1.0f);
    if (TargetAlive()) Apply(Easing::Evaluate(ease_, progress));
    bool atEnd = backwards_ ? elapsed_ <= 0.0 : elapsed_ >= duration_;
    if (atEnd && !completed_) Complete();
    // Leaving the end re-arms the callback for the next arrival.
    if (!atEnd) completed_ = false;
}

void Tween::Complete() {
    completed_ = true;
    if (onComplete_) {
        // The callback may start other tweens or drop the last owner of this one.
        auto keep = shared_from_this();
        auto callback = onComplete_;
        callback();
    }
}

}  // namespace engine
