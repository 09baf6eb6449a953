#pragma once

#include "engine/core/object/Component.h"

namespace engine {

// Stacks the active children of its object from the top down, each below the one before,
// `spacing` apart, after `paddingTop`. A child's height is its rectangle's sizeDelta.y; the
// children are expected to be anchored and pivoted at their top. Runs after each frame.
class VerticalLayoutGroup : public Component {
public:
    float spacing = 8.0f;
    float paddingTop = 0.0f;

    void LateUpdate() override;
};

}  // namespace engine
