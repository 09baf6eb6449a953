#pragma once

#include <array>

#include "engine/input/MouseButton.h"
#include "engine/math/Vector2.h"

namespace engine {

// The mouse as the game reads it during a frame: position in screen pixels (origin
// bottom-left), the movement and wheel scrolling gathered since the previous frame, buttons.
class Mouse {
public:
    const Vector2& position() const { return position_; }
    const Vector2& delta() const { return delta_; }
    const Vector2& scroll() const { return scroll_; }
    bool IsPressed(MouseButton button) const { return held_[Index(button)]; }
    bool WasPressedThisFrame(MouseButton button) const { return pressedThisFrame_[Index(button)]; }
    bool WasReleasedThisFrame(MouseButton button) const { return releasedThisFrame_[Index(button)]; }
    bool leftButton() const { return IsPressed(MouseButton::Left); }
    bool rightButton() const { return IsPressed(MouseButton::Right); }

    // Called by the input system while it gathers a frame.
    void BeginFrame();
    void Move(const Vector2& delta);
    void MoveTo(const Vector2& position);
    void Scroll(const Vector2& amount) { scroll_ += amount; }
    void SetButton(MouseButton button, bool down);

private:
    static std::size_t Index(MouseButton b) { return static_cast<std::size_t>(b); }
    static constexpr std::size_t kCount = static_cast<std::size_t>(MouseButton::Count);
    Vector2 position_;
    Vector2 delta_;
    Vector2 scroll_;
    std::array<bool, kCount> held_{};
    std::array<bool, kCount> pressedThisFrame_{};
    std::array<bool, kCount> releasedThisFrame_{};
};

}  // namespace engine
