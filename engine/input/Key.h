#pragma once

#include <optional>
#include <string_view>

namespace engine {

// A keyboard key as the game sees it, whatever the backend (scenario commands, a window).
enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Space, Enter, Escape, Tab, Backspace,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Count
};

// Names as scenario commands and action assets write them: "W", "Space", "LeftCtrl", "UpArrow",
// "1"; matched without regard to case. "Up", "Down", "Left" and "Right" name the arrows.
std::optional<Key> KeyFromName(std::string_view name);
const char* KeyName(Key key);

}  // namespace engine
