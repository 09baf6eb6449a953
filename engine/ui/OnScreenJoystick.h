#pragma once

#include "engine/core/object/Component.h"
#include "engine/core/object/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/input/PointerHandler.h"

namespace engine {

class RectTransform;

// The on-screen joystick: a pointer pressed on its element pushes the knob as it drags, up to
// `movementRange` canvas units from the centre, and the knob springs back when released. One
// pointer drives it at a time; others are ignored. The knob graphic, when set, sits at the
// deflection from the joystick's centre.
class OnScreenJoystick : public Component, public PointerHandler {
public:
    float movementRange = 100.0f;  // canvas units
    Ref<RectTransform> knob;

    // The knob's offset from the centre, in canvas units, within movementRange.
    const Vector2& deflection() const { return deflection_; }
    // The deflection over movementRange: length 0 at rest to 1 at the edge.
    Vector2 value() const;
    // The deflection divided by its length: a unit vector towards the knob, or (0, 0) at rest.
    // How far the knob is pushed does not matter.
    Vector2 normalized() const { return deflection_.normalized(); }
    bool held() const { return pointerId_ != kNoPointer; }

    // Puts the knob at this fraction of movementRange (clamped to the range), as a drag would.
    void SetKnob(const Vector2& fraction);

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnDisable() override;

private:
    // Keeps the deflection within the range and the knob on it.
    void Clamp();
    float CanvasScale() const;

    Vector2 deflection_;
    int pointerId_ = kNoPointer;
    static constexpr int kNoPointer = -1000;
};

}  // namespace engine
