#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

// Tweens and intervals played one after another. Appended tweens are driven by the sequence
// alone (they no longer run by themselves) and take their start values when their turn comes.
// A sequence waits for Play.
class Sequence : public Tween {
public:
    Sequence() : Tween(0.0f) { Pause(); }

    Sequence& Append(const std::shared_ptr<Tween>& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);

    const std::vector<std::shared_ptr<Tween>>& tweens() const { return tweens_; }

protected:
    void Apply(float eased) override;

private:
    struct Item {
        double start = 0.0;
        std::shared_ptr<Tween> tween;     // or
        std::function<void()> callback;   // or neither: an interval
        bool done = false;
    };
    void Grow(float seconds);

    std::vector<Item> items_;
    std::vector<std::shared_ptr<Tween>> tweens_;
};

}  // namespace engine
