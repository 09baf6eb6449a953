/*
 * Computes one scale factor from the screen size, the reference resolution and the match weight.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/platform/Screen.h"
#include "engine/core/reflection/TypeBuilder.h"

namespace engine {

float CanvasScaler::ScaleFactor() const {
    // A reference side of 0 or less has no usable ratio, so it falls back to the fixed factor.
    if (uiScaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f)
        return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    float byWidth = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
    float byHeight = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // A 1600 by 600 screen against 800 by 600 gives logarithms 1 and 0; a match of 0.5 yields 2 to
    // the power 0.5, about 1.41.
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

namespace {
const TypeRegistration<CanvasScaler> kCanvasScaler("CanvasScaler", [](auto& t) {
    t.Field("uiScaleMode", &CanvasScaler::uiScaleMode).EnumNames({"ConstantPixelSize", "ScaleWithScreenSize"});
    t.Field("scaleFactor", &CanvasScaler::scaleFactor);
    t.Field("referenceResolution", &CanvasScaler::referenceResolution);
    t.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight).Range(0, 1);
});
}  // namespace
}  // namespace engine
