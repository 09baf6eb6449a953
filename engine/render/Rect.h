#pragma once

namespace engine {

// A rectangle in screen pixels, origin bottom-left, y up.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
};

// A colour with alpha, each 0..1.
struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
};

}  // namespace engine
