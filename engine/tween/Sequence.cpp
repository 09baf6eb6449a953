/*
 * Builds a timeline by stamping each appended item with the duration so far, then plays it by
 * handing every due tween its own local time and running every due callback once.
 */
#include "engine/tween/Sequence.h"

namespace engine {

void Sequence::Grow(float seconds) { duration_ += seconds > 0.0f ? seconds : 0.0f; }

Sequence& Sequence::Append(const std::shared_ptr<Tween>& tween) {
    if (!tween) return *this;
    tween->inSequence_ = true;
    // The start is taken before Grow: tweens of 0.5 and 0.25 seconds get starts 0 and 0.5, and the
    // duration ends at 0.75.
    items_.push_back({duration_, tween, {}, false});
    tweens_.push_back(tween);
    Grow(tween->duration());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    items_.push_back({duration_, nullptr, {}, false});
    Grow(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    items_.push_back({duration_, nullptr, std::move(callback), false});
    return *this;
}

void Sequence::Apply(float) {
    // Sequences run linearly; each item sees the sequence's time from its own start.
    double now = elapsed();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        Item& item = items_[i];
        if (item.done || now < item.start) continue;
        if (item.tween) {
            if (!item.tween->isKilled()) item.tween->GoTo(now - item.start);
            item.done = item.tween->isKilled() || item.tween->elapsed() >= item.tween->duration();
        } else {
            // Marked before the call, and called through a copy, because the callback may append
            // to this sequence and move the storage of items_.
            item.done = true;
            if (item.callback) {
                auto callback = item.callback;
                callback();
            }
        }
    }
}

}  // namespace engine
