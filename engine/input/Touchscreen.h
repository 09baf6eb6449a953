#pragma once

#include <vector>

#include "engine/input/Touch.h"

namespace engine {

// The fingers on the screen during a frame. A finger that went down this frame reads Began,
// one that moved Moved, one that stayed Stationary; a lifted finger reads Ended for the frame
// it was lifted in and is gone the frame after.
class Touchscreen {
public:
    Touchscreen() { touches_.reserve(16); }

    const std::vector<Touch>& touches() const { return touches_; }
    const Touch* Find(int fingerId) const;

    // Called by the input system while it gathers a frame. Each returns the finger's state
    // after the change, or null when the change does not apply (a second down of a finger
    // already on the screen, a move or lift of a finger that is not).
    void BeginFrame();
    const Touch* Down(int fingerId, const Vector2& position);
    const Touch* Move(int fingerId, const Vector2& delta);
    const Touch* Up(int fingerId);
    void Clear() { touches_.clear(); }

private:
    Touch* Live(int fingerId);
    std::vector<Touch> touches_;
};

}  // namespace engine
