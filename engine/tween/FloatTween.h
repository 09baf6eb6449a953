#pragma once

#include <cmath>
#include <functional>
#include <memory>

#include "engine/core/object/Object.h"
#include "engine/tween/Tween.h"

namespace engine {

// A float of a target (a group's alpha, a rectangle's anchored y, ...) from its value at the
// start to `to`; with snapping the written values are rounded to whole units.
class FloatTween : public Tween {
public:
    using Getter = std::function<float()>;
    using Setter = std::function<void(float)>;

    FloatTween(const Object* target, Getter get, Setter set, float to, float duration, bool snapping = false)
        : Tween(duration), life_(target ? target->life() : nullptr), get_(std::move(get)), set_(std::move(set)), to_(to),
          snapping_(snapping) {}

    float startValue() const { return from_; }
    float endValue() const { return to_; }

protected:
    void Startup() override { from_ = get_(); }
    void Apply(float eased) override {
        float v = from_ + (to_ - from_) * eased;
        set_(snapping_ ? std::round(v) : v);
    }
    bool TargetAlive() const override { return life_ && life_->target; }

private:
    std::shared_ptr<ObjectLife> life_;
    Getter get_;
    Setter set_;
    float from_ = 0.0f;
    float to_;
    bool snapping_;
};

}  // namespace engine
