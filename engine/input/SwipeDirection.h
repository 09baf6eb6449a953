#pragma once

namespace engine {

enum class SwipeDirection { Up, Down, Left, Right };

// "Up", "Down", "Left", "Right".
const char* SwipeDirectionName(SwipeDirection direction);

}  // namespace engine
