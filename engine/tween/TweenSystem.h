#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/core/System.h"
#include "engine/tween/Tween.h"

namespace engine {

// Advances the world's tweens once per frame, after the per-frame calls and routine waits
// (PostUpdate), in the order they were started. Tweens started while it runs advance from the
// next frame on; tweens appended to a sequence are left to the sequence.
class TweenSystem : public System {
public:
    explicit TweenSystem(Runtime& world) : world_(world) {}

    static constexpr FrameSlot kSlots[] = {{FramePhase::PostUpdate, 20}};
    std::span<const FrameSlot> Slots() const override { return kSlots; }
    void Run(FramePhase phase) override;
    void OnRuntimeShutdown() override;

    // Starts advancing `tween` (once; adding it again does nothing).
    void Add(std::shared_ptr<Tween> tween);
    std::size_t activeCount() const { return active_.size() + pending_.size(); }

private:
    Runtime& world_;
    std::vector<std::shared_ptr<Tween>> active_;
    std::vector<std::shared_ptr<Tween>> pending_;
    bool running_ = false;
};

}  // namespace engine
