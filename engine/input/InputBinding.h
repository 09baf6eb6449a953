#pragma once

#include "engine/input/Key.h"
#include "engine/input/MouseButton.h"

namespace engine {

// Where an action takes its value from. A 2D action reads a composite of four keys, the mouse
// delta or a stick; a button action reads a key or a mouse button.
struct InputBinding {
    enum class Kind { Composite, MouseDelta, Stick, Key, MouseButton };
    Kind kind = Kind::Key;
    engine::Key up = engine::Key::W;
    engine::Key down = engine::Key::S;
    engine::Key left = engine::Key::A;
    engine::Key right = engine::Key::D;
    engine::Key key = engine::Key::Space;
    engine::MouseButton button = engine::MouseButton::Left;
    int stick = 0;  // 0 left, 1 right
};

}  // namespace engine
