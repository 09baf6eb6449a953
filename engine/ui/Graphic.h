#pragma once

#include "engine/core/object/Component.h"
#include "engine/math/Color.h"

namespace engine {

// Something drawn on the interface (an image or a text): its colour and whether pointer ray
// casts can hit it. A button on the same element tints it through `tint` (run-time only).
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    // The colour as drawn before canvas groups: colour times the button tint.
    Color drawColor() const { return color * tint; }
    Color tint = Color::white();
};

}  // namespace engine
