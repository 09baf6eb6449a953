/*
 * Keeps the running tweens in one list and steps them each frame, parking those added during the
 * pass in a second list so that active_ does not grow while it is walked.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace engine {

void TweenSystem::Add(std::shared_ptr<Tween> tween) {
    if (!tween) return;
    auto has = [&](const std::vector<std::shared_ptr<Tween>>& list) {
        return std::find(list.begin(), list.end(), tween) != list.end();
    };
    if (has(active_) || has(pending_)) return;
    (running_ ? pending_ : active_).push_back(std::move(tween));
}

void TweenSystem::Run(FramePhase) {
    auto& clock = world_.clock();
    float dt = clock.deltaTime();
    float unscaled = clock.unscaledDeltaTime();
    running_ = true;
    // Survivors are packed forwards in order: if the second of three tweens ends, the third moves
    // to index 1 and the list shrinks to two.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < active_.size(); ++i) {
        std::shared_ptr<Tween>& tween = active_[i];
        // A tween owned by a sequence is dropped here without being advanced.
        bool alive = !tween->inSequence() && tween->Advance(tween->unscaled() ? unscaled : dt);
        if (alive) {
            if (kept != i) active_[kept] = std::move(tween);
            ++kept;
        }
    }
    active_.resize(kept);
    running_ = false;
    for (auto& tween : pending_) active_.push_back(std::move(tween));
    pending_.clear();
}

void TweenSystem::OnRuntimeShutdown() {
    active_.clear();
    pending_.clear();
}

}  // namespace engine
