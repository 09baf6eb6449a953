#pragma once

namespace engine {

// How a canvas scaler sizes its canvas: a fixed factor, or with the screen against a
// reference resolution.
enum class ScaleMode {
    ConstantPixelSize = 0,
    ScaleWithScreenSize = 1,
};

}  // namespace engine
