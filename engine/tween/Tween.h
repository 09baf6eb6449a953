#pragma once

#include <functional>
#include <memory>

#include "engine/core/object/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Easing.h"

namespace engine {

class Sequence;

// A value animated over time, advanced once per frame by the tween system (after the per-frame
// calls). A tween takes its start value when it first advances, plays forwards (or backwards)
// to its end, runs its completion callback and is then dropped, unless auto-kill is off: then
// it stays and can be played again. A tween whose target is destroyed stops silently. Starting
// a tween never stops another one on the same target; both write, the later one last.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;

    Tween& SetEase(Ease ease) {
        ease_ = ease;
        return *this;
    }
    Tween& OnComplete(std::function<void()> callback) {
        onComplete_ = std::move(callback);
        return *this;
    }
    // Real time instead of game time (runs while the game's time scale is 0).
    Tween& SetUpdateUnscaled(bool unscaled) {
        unscaled_ = unscaled;
        return *this;
    }
    Tween& SetAutoKill(bool autoKill) {
        autoKill_ = autoKill;
        return *this;
    }

    float duration() const { return duration_; }
    double elapsed() const { return elapsed_; }
    Ease ease() const { return ease_; }
    bool unscaled() const { return unscaled_; }
    bool autoKill() const { return autoKill_; }
    bool isPlaying() const { return playing_ && !killed_; }
    bool isBackwards() const { return backwards_; }
    bool isComplete() const { return backwards_ ? elapsed_ <= 0.0 && started_ : elapsed_ >= duration_; }
    bool isKilled() const { return killed_; }
    bool inSequence() const { return inSequence_; }

    void Play() { playing_ = true; }
    void Pause() { playing_ = false; }
    void PlayForward() {
        backwards_ = false;
        playing_ = true;
    }
    void PlayBackwards() {
        backwards_ = true;
        playing_ = true;
    }
    // Back to the start value, playing forwards.
    void Restart();
    // Stops it where it is; the callback does not run.
    void Kill() { killed_ = true; }

    // The tween system's step; false once the tween is to be dropped.
    bool Advance(float deltaTime);
    // Moves to a time on its own timeline (a sequence drives its tweens this way); runs the
    // callback when that reaches the end.
    void GoTo(double time);

protected:
    explicit Tween(float duration) : duration_(duration > 0.0f ? duration : 0.0f) {}
    // Takes the start value from the target.
    virtual void Startup() {}
    // Writes the value for an eased progress.
    virtual void Apply(float eased) = 0;
    virtual bool TargetAlive() const { return true; }

private:
    friend class Sequence;
    void Complete();

    float duration_;
    double elapsed_ = 0.0;
    Ease ease_ = Easing::kDefault;
    std::function<void()> onComplete_;
    bool unscaled_ = false;
    bool autoKill_ = true;
    bool playing_ = true;
    bool backwards_ = false;
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
    bool inSequence_ = false;
};

}  // namespace engine
