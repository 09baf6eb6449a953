#pragma once

#include <span>

#include "engine/core/FramePhase.h"

namespace engine {

class Runtime;

// A per-world service owned by a Runtime (physics world, scene loading, web requests, ...).
// A system names the frame slots it runs in next to its class:
//
//     static constexpr FrameSlot kSlots[] = {{FramePhase::Input, 20}};
//     std::span<const FrameSlot> Slots() const override { return kSlots; }
//     void Run(FramePhase phase) override;
//
// A system is made by Runtime::Add or, on first use, by Runtime::Get; it lives as long as its
// runtime, and systems are destroyed in the reverse order they were added, after every object.
class System {
public:
    virtual ~System() = default;
    virtual std::span<const FrameSlot> Slots() const { return {}; }
    virtual void Run(FramePhase /*phase*/) {}
    // Called once the runtime's objects are all destroyed, before any system is.
    virtual void OnRuntimeShutdown() {}
};

}  // namespace engine
