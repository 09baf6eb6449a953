#pragma once

namespace engine {

// What a pointer did: went down, moved (dragging while down), or went up.
enum class PointerAction {
    Down,
    Move,
    Up,
};

}  // namespace engine
