#pragma once

#include <array>

#include "engine/input/Key.h"

namespace engine {

// The keyboard as the game reads it during a frame: which keys are held, and which went down
// or up since the previous frame.
class Keyboard {
public:
    bool IsPressed(Key key) const { return held_[Index(key)]; }
    bool WasPressedThisFrame(Key key) const { return pressedThisFrame_[Index(key)]; }
    bool WasReleasedThisFrame(Key key) const { return releasedThisFrame_[Index(key)]; }

    // Called by the input system while it gathers a frame.
    void BeginFrame();
    void Set(Key key, bool down);
    void ReleaseAll();

private:
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    static constexpr std::size_t kCount = static_cast<std::size_t>(Key::Count);
    std::array<bool, kCount> held_{};
    std::array<bool, kCount> pressedThisFrame_{};
    std::array<bool, kCount> releasedThisFrame_{};
};

}  // namespace engine
