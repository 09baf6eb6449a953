/*
 * Gathers mouse input: movement and scrolling add up until BeginFrame zeroes them, while position
 * and held buttons carry over.
 */
#include "engine/input/Mouse.h"

namespace engine {

void Mouse::BeginFrame() {
    delta_ = Vector2::zero();
    scroll_ = Vector2::zero();
    pressedThisFrame_.fill(false);
    releasedThisFrame_.fill(false);
}

void Mouse::Move(const Vector2& delta) {
    delta_ += delta;
    position_ += delta;
}

void Mouse::MoveTo(const Vector2& position) {
    // Must precede the new position; from x = 10, moves to 15 and 12 total 2.
    delta_ += position - position_;
    position_ = position;
}

void Mouse::SetButton(MouseButton button, bool down) {
    std::size_t i = Index(button);
    if (i >= kCount || held_[i] == down) return;
    held_[i] = down;
    (down ? pressedThisFrame_ : releasedThisFrame_)[i] = true;
}

}  // namespace engine
