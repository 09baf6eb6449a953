/*
 * Names each direction with a string literal; a value outside the enumerators falls past the
 * switch and reads "Right".
 */
#include "engine/input/SwipeDirection.h"

namespace engine {

const char* SwipeDirectionName(SwipeDirection direction) {
    switch (direction) {
        case SwipeDirection::Up: return "Up";
        case SwipeDirection::Down: return "Down";
        case SwipeDirection::Left: return "Left";
        case SwipeDirection::Right: return "Right";
    }
    return "Right";
}

}  // namespace engine
