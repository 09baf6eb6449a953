/*
 * Records key changes as edges against the held state, which outlives the frame while the edge
 * flags do not.
 */
#include "engine/input/Keyboard.h"

namespace engine {

void Keyboard::BeginFrame() {
    pressedThisFrame_.fill(false);
    releasedThisFrame_.fill(false);
}

void Keyboard::Set(Key key, bool down) {
    std::size_t i = Index(key);
    // A repeated down makes no second press.
    if (i >= kCount || held_[i] == down) return;
    held_[i] = down;
    (down ? pressedThisFrame_ : releasedThisFrame_)[i] = true;
}

void Keyboard::ReleaseAll() {
    for (std::size_t i = 0; i < kCount; ++i) Set(static_cast<Key>(i), false);
}

}  // namespace engine
