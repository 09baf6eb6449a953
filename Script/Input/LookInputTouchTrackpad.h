#pragma once

#include "Script/Input/ILookInput.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/Camera.h"
#include "engine/core/object/Ref.h"
#include "engine/input/Finger.h"
#include "engine/ui/RectTransform.h"

namespace Script::Input {

// A look source on the touch-gesture service's global finger events: the scaled movement of
// the one finger that went down inside the HUD's trackpad rectangle, in scaled pixels (no dead
// zone, no sensitivity). The service's update sets it every frame.
class LookInputTouchTrackpad : public engine::Component, public ILookInput {
public:
    engine::Ref<engine::RectTransform> trackpadRect;
    bool mustStartInside = true;

    engine::Vector2 Read() override { return _delta; }
    void OnDown(const engine::Finger& finger);
    void OnUpdate(const engine::Finger& finger);
    void OnUp(const engine::Finger& finger);
    // Inside the rectangle: x_min <= x < x_max and y_min <= y < y_max; any point without one.
    bool Inside(const engine::Vector2& screenPosition) const;

    void OnEnable() override;
    void OnDisable() override;

    int fingerId() const { return _fingerId; }
    const engine::Camera* uiCam() const { return _uiCam.get(); }

private:
    int _fingerId = -1;
    engine::Vector2 _delta;
    engine::Ref<engine::Camera> _uiCam;
    int downToken_ = 0, updateToken_ = 0, upToken_ = 0;
};

}  // namespace Script::Input
