#pragma once

#include "engine/core/object/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/ScaleMode.h"

namespace engine {

// Sets its canvas's scale factor. With ScaleWithScreenSize a layout made for the reference
// resolution fits any screen: matchWidthOrHeight 0 follows the width, 1 the height, values in
// between blend the two on a logarithmic scale, as phone interfaces do.
class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{800.0f, 600.0f};
    float matchWidthOrHeight = 0.0f;

    // For the current screen size.
    float ScaleFactor() const;
};

}  // namespace engine
