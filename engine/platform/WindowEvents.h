#pragma once

#include <span>

#include "engine/core/System.h"

namespace engine {

class Runtime;
class Window;

// Takes the window's events at the start of each frame (first in the Input phase, before the
// input system reads its devices): closing the window quits, a new size becomes the screen's.
class WindowEvents : public System {
public:
    static constexpr FrameSlot kSlots[] = {{FramePhase::Input, -100}};

    WindowEvents(Runtime& runtime, Window& window) : runtime_(runtime), window_(window) {}
    std::span<const FrameSlot> Slots() const override { return kSlots; }
    void Run(FramePhase phase) override;

    long long eventsHandled() const { return eventsHandled_; }

private:
    Runtime& runtime_;
    Window& window_;
    long long eventsHandled_ = 0;
};

}  // namespace engine
