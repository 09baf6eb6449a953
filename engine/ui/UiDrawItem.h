#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/ui/FillMethod.h"
#include "engine/ui/ImageType.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RenderMode.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;

// One image or text to draw, with everything a renderer needs and nothing it must look up.
// Strings point into the element and stay valid until the element changes or goes away.
struct UiDrawItem {
    enum class Kind { Image, Text };

    Kind kind = Kind::Image;
    const Graphic* graphic = nullptr;
    const GameObject* object = nullptr;
    const Canvas* canvas = nullptr;
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    // Screen pixels, origin bottom-left (a world canvas: its own layout units round its pivot).
    Rect rect;
    // The graphic's colour times its button tint, alpha times every enclosing group's alpha.
    Color color;
    // The graphic takes pointer ray casts, no canvas group above lets them through, and it has
    // a rectangle of its own (a rect transform, or it is on the canvas itself).
    bool raycastable = false;

    // Images.
    const std::string* sprite = nullptr;
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;

    // Texts; the size is in pixels (layout size times the canvas scale factor).
    const std::string* text = nullptr;
    float fontSize = 0.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

}  // namespace engine
