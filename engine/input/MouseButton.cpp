/*
 * Compares a lower-case copy of the name with a short and a long spelling per button, so
 * "LeftButton" gives Left; other text, empty included, gives nullopt.
 */
#include "engine/input/MouseButton.h"

#include <cctype>
#include <string>

namespace engine {

std::optional<MouseButton> MouseButtonFromName(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "left" || lower == "leftbutton") return MouseButton::Left;
    if (lower == "right" || lower == "rightbutton") return MouseButton::Right;
    if (lower == "middle" || lower == "middlebutton") return MouseButton::Middle;
    return std::nullopt;
}

}  // namespace engine
