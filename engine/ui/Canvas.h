#pragma once

#include "engine/core/object/Component.h"

namespace engine {

// The root of a user-interface layout. Its scale factor converts layout units to pixels.
class Canvas : public Component {
public:
    float scaleFactor = 1.0f;
    int sortingOrder = 0;
};

}  // namespace engine
