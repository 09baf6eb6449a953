/*
 * Keeps at most one entry per finger and moves its phase along as changes arrive. Changes go
 * through Live, which passes over lifted entries, while Find still returns them until the next
 * BeginFrame.
 */
#include "engine/input/Touchscreen.h"

#include <algorithm>

namespace engine {

const Touch* Touchscreen::Find(int fingerId) const {
    for (const auto& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

Touch* Touchscreen::Live(int fingerId) {
    for (auto& t : touches_)
        if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
    return nullptr;
}

void Touchscreen::BeginFrame() {
    // Lifted touches must go before the loop, which would otherwise turn them Stationary and so
    // live again.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.delta = Vector2::zero();
    }
}

const Touch* Touchscreen::Down(int fingerId, const Vector2& position) {
    if (Live(fingerId)) return nullptr;
    // A finger lifted and put down again within one frame starts afresh.
    std::erase_if(touches_, [&](const Touch& t) { return t.fingerId == fingerId; });
    touches_.push_back(Touch{fingerId, TouchPhase::Began, position, Vector2::zero()});
    // Points into the vector, so a later Down, BeginFrame or Clear can invalidate it.
    return &touches_.back();
}

const Touch* Touchscreen::Move(int fingerId, const Vector2& delta) {
    Touch* t = Live(fingerId);
    if (!t) return nullptr;
    t->position += delta;
    t->delta += delta;
    // A finger that lands and moves in one frame stays Began, with the movement in its delta.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
    return t;
}

const Touch* Touchscreen::Up(int fingerId) {
    Touch* t = Live(fingerId);
    if (!t) return nullptr;
    t->phase = TouchPhase::Ended;
    return t;
}

}  // namespace engine
