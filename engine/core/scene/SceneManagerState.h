#pragma once

#include <span>
#include <string>

#include "engine/core/System.h"

namespace engine {

class SceneSource;

// A world's part of the SceneManager facade: where its scenes come from and the single-mode
// load asked for this frame, which runs at the start of the next frame (input phase, after the
// web poll and the ads tick, so a load asked for by an answer or a closed ad runs in that frame).
class SceneManagerState : public System {
public:
    static constexpr FrameSlot kSlots[] = {{FramePhase::Input, 30}};
    std::span<const FrameSlot> Slots() const override { return kSlots; }
    void Run(FramePhase phase) override;

    // Owned by the caller; it must outlive its use.
    SceneSource* source = nullptr;
    bool hasPending = false;
    std::string pending;
};

}  // namespace engine
