#pragma once

#include <memory>

#include "engine/core/object/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Rect.h"

namespace engine {

class Camera;

// Where an interface element sits inside its parent's rectangle, in layout units:
// the anchors mark fractions of the parent (equal anchors pin a point, different ones
// stretch), the pivot is the element's own reference point, anchoredPosition moves the pivot
// from the anchors' reference point and sizeDelta is the size beyond the anchors' span.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};

    // A rect transform that fills its parent's rectangle exactly.
    static std::unique_ptr<RectTransform> FillingParent();

    // This element's rectangle for a parent rectangle, in the parent's units.
    Rect RectIn(const Rect& parent) const;
    // The rectangle in screen pixels for the current screen size and canvas scale factor;
    // an element outside any canvas measures from the whole screen.
    Rect screenRect() const;
    // A screen point and this rectangle in one space, as `camera` sees the canvas: without a
    // camera, or on a canvas that is not in the world, the point as it is and screenRect();
    // on a world canvas, where the camera's ray through the point meets the canvas's plane and
    // the rectangle in the canvas's layout units. False when the ray misses that plane.
    bool ScreenPointInRectSpace(const Vector2& screenPoint, const Camera* camera, Vector2& point, Rect& rect) const;

    // The rectangle in layout units of the canvas (or screen) above `object`, walked down
    // through the rect transforms between them; objects without one take their parent's.
    static Rect LayoutRectOf(const GameObject* object, float* scaleFactor = nullptr);
    // The same in screen pixels (a canvas: the whole screen).
    static Rect ScreenRectOf(const GameObject* object);
};

}  // namespace engine
