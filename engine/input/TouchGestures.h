#pragma once

#include <span>

#include "engine/core/System.h"
#include "engine/input/Finger.h"
#include "engine/input/HandlerList.h"

namespace engine {

class Runtime;

// The touch-gesture service: global finger events from the touchscreen, once per frame right
// after the input system has gathered it. Finger down for each finger that touched the screen
// this frame, finger update each frame for every finger on the screen (the lifting frame
// included), finger up for each finger lifted this frame.
class TouchGestures : public System {
public:
    static constexpr FrameSlot kSlots[] = {{FramePhase::Input, 1}};
    std::span<const FrameSlot> Slots() const override { return kSlots; }
    void Run(FramePhase phase) override;

    explicit TouchGestures(Runtime& runtime) : runtime_(&runtime) {}

    using FingerEvent = HandlerList<const Finger&>;
    FingerEvent& onFingerDown() { return down_; }
    FingerEvent& onFingerUpdate() { return update_; }
    FingerEvent& onFingerUp() { return up_; }

    // Screen pixels to the game's reference density (1 on a screen of the reference density).
    float scalingFactor() const { return scaling_; }
    void SetScalingFactor(float factor);

private:
    FingerEvent down_;
    FingerEvent update_;
    FingerEvent up_;
    Runtime* runtime_;
    float scaling_ = 1.0f;
};

}  // namespace engine
