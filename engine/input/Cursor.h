#pragma once

#include "engine/input/CursorLockMode.h"

namespace engine {

// The mouse cursor of the current runtime: locked to the window centre and hidden while the
// desktop look reads the mouse, free and visible otherwise.
class Cursor {
public:
    static CursorLockMode lockState();
    static void SetLockState(CursorLockMode mode);
    static bool visible();
    static void SetVisible(bool visible);
};

}  // namespace engine
