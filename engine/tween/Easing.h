#pragma once

#include <string>
#include <vector>

#include "engine/tween/Ease.h"

namespace engine {

class Easing {
public:
    static constexpr Ease kDefault = Ease::OutQuad;
    // The eased progress for a linear progress t of 0..1 (0 and 1 map to themselves; the back
    // curves overshoot in between).
    static float Evaluate(Ease ease, float t);
    // Enum names in value order, for editor fields.
    static const std::vector<std::string>& Names();
};

}  // namespace engine
