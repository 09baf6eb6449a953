#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class MouseButton { Left, Right, Middle, Count };

// "left", "right", "middle" (any case).
std::optional<MouseButton> MouseButtonFromName(std::string_view name);

}  // namespace engine
