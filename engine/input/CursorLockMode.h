#pragma once

namespace engine {

enum class CursorLockMode { None, Locked, Confined };

}  // namespace engine
