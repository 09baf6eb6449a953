#pragma once

#include "engine/input/Swipe.h"

namespace engine {

// A component bound to a swipe area's listener field receives its swipes.
class SwipeListener {
public:
    virtual ~SwipeListener() = default;
    virtual void OnSwipeEvent(const Swipe& swipe) = 0;
};

}  // namespace engine
