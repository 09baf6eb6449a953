#pragma once

namespace engine {

// What an authored tween animates on its target.
enum class TweenMotion {
    Fade = 0,        // the target's canvas group alpha to endValue
    AnchorPosY = 1,  // the target's rectangle anchored y to endValue
    Rotate = 2,      // the target's world rotation to the Euler angles endRotation
};

}  // namespace engine
