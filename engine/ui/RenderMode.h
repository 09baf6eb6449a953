#pragma once

namespace engine {

// How a canvas is placed: over the screen, in front of a camera (drawn like the overlay here),
// or as a rectangle in the world.
enum class RenderMode {
    ScreenSpaceOverlay = 0,
    ScreenSpaceCamera = 1,
    WorldSpace = 2,
};

}  // namespace engine
