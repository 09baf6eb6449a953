#pragma once

namespace engine {

// The direction in which a filled image grows with its fill amount: left to right, bottom to
// top, or clockwise round the centre from the top.
enum class FillMethod {
    Horizontal = 0,
    Vertical = 1,
    Radial360 = 2,
};

}  // namespace engine
