#pragma once

#include "engine/core/object/Camera.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/Ref.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RenderMode.h"

namespace engine {

// The root of a user-interface layout. Layout units become pixels through the scale factor
// (the canvas scaler's when the object carries an enabled one). Canvases draw in order of
// sortingOrder, later ones over earlier ones; a canvas inside another belongs to the outer one.
class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    float scaleFactor = 1.0f;
    int sortingOrder = 0;
    // The camera that shows a canvas in front of it or in the world, and through which screen
    // points reach it; a screen-space overlay has none.
    Ref<Camera> worldCamera;

    float effectiveScaleFactor() const;
    // Not inside another canvas.
    bool isRootCanvas() const;
    // The canvas's own rectangle in layout units: the screen divided by the scale factor, or
    // for a world canvas the rectangle of its rect transform around its pivot.
    Rect rootRect() const;
    static Rect ScreenRootRect(float scale);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
