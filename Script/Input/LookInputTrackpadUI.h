#pragma once

#include "Script/Input/ILookInput.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/input/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace Script::Input {

// The phone's look source, on the HUD's trackpad image: the drags of the one pointer that owns
// the pad become look values in degrees (canvas-scale compensated, normalised by the pad's
// size, a dead zone per axis, per-axis factors and the user's sensitivity). A value lives from
// its drag to the end of that frame.
class LookInputTrackpadUI : public engine::Component, public engine::PointerHandler, public ILookInput {
public:
    engine::Ref<engine::RectTransform> trackpadRect;
    bool mustStartInside = true;
    bool zeroWhenNotDragging = true;
    bool compensateCanvasScale = true;
    bool normalizeByRect = true;
    engine::Vector2 degreesPerFullDrag{240.0f, 160.0f};
    float globalSensitivity = 1.0f;
    engine::Vector2 axisSensitivity{1.0f, 0.9f};
    bool invertX = false;
    bool invertY = false;
    float deadzone = 0.0025f;

    engine::Vector2 Read() override { return _frameDelta; }
    bool IsInside(const engine::PointerEventData& e) const;

    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;
    void OnBeginDrag(const engine::PointerEventData&) override {}
    void OnDrag(const engine::PointerEventData& e) override;
    void OnEndDrag(const engine::PointerEventData& e) override;

    void Start() override;
    void OnDisable() override;
    void LateUpdate() override;

    int pointerId() const { return _pointerId; }
    bool dragging() const { return _dragging; }
    engine::Canvas* canvas() const { return _canvas.get(); }

private:
    int _pointerId = -1;
    bool _dragging = false;
    engine::Vector2 _frameDelta;
    engine::Ref<engine::Canvas> _canvas;
};

}  // namespace Script::Input
