#pragma once

#include <cstdint>
#include <span>

#include "engine/core/System.h"
#include "engine/math/Vector2.h"

namespace engine {

class InputSystem;
class Runtime;
class Window;

// Takes the window's events at the start of each frame (first in the Input phase, before the
// input system applies what it was given) and feeds them to engine/input as its backend:
// keys, the mouse (position with y up, motion, buttons, wheel) and touches. In a device build
// the left mouse button acts as a finger (index 0), so the on-screen joystick and trackpad
// work with a mouse; in the editor it is the mouse. Closing the window quits; a new window
// size becomes the screen's; losing focus lets go of everything held. The cursor follows the
// input system's lock state.
class WindowEvents : public System {
public:
    static constexpr FrameSlot kSlots[] = {{FramePhase::Input, -100}};

    WindowEvents(Runtime& runtime, Window& window);
    std::span<const FrameSlot> Slots() const override { return kSlots; }
    void Run(FramePhase phase) override;

    long long eventsHandled() const { return eventsHandled_; }

private:
    static constexpr int kFingers = 10;
    Vector2 ToScreen(float x, float y) const;  // window pixels (y down) to screen pixels (y up)
    int FingerIndex(std::int64_t sdlFinger, bool make);

    Runtime& runtime_;
    Window& window_;
    long long eventsHandled_ = 0;
    bool mouseIsFinger_ = false;
    bool mouseFingerDown_ = false;
    bool cursorLocked_ = false;
    bool adWasShowing_ = false;
    std::int64_t fingers_[kFingers] = {};  // SDL finger ids by index-1 (0: free)
};

}  // namespace engine
