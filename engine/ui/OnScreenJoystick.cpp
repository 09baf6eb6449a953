/*
 * Turns one pointer's drag into a deflection in canvas units. A press claims the joystick, drags
 * add to the deflection, and release or disabling clears both; each change ends in Clamp, which
 * also moves the knob.
 */
#include "engine/ui/OnScreenJoystick.h"

#include "engine/core/reflection/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Vector2 OnScreenJoystick::value() const {
    return movementRange > 0.0f ? deflection_ / movementRange : Vector2::zero();
}

void OnScreenJoystick::SetKnob(const Vector2& fraction) {
    deflection_ = fraction * movementRange;
    Clamp();
}

// The press starts from zero wherever it lands, so the knob follows the pointer's movement, not
// its position.
void OnScreenJoystick::OnPointerDown(const PointerEventData& e) {
    if (pointerId_ != kNoPointer) return;
    pointerId_ = e.pointerId;
    deflection_ = Vector2::zero();
    Clamp();
}

void OnScreenJoystick::OnDrag(const PointerEventData& e) {
    if (e.pointerId != pointerId_) return;
    // The delta is in screen pixels: 30 pixels at scale 2 move the knob 15 units.
    deflection_ += e.delta / CanvasScale();
    Clamp();
}

void OnScreenJoystick::OnPointerUp(const PointerEventData& e) {
    if (e.pointerId != pointerId_) return;
    pointerId_ = kNoPointer;
    deflection_ = Vector2::zero();
    Clamp();
}

void OnScreenJoystick::OnDisable() {
    pointerId_ = kNoPointer;
    deflection_ = Vector2::zero();
    Clamp();
}

void OnScreenJoystick::Clamp() {
    // A negative range counts as 0; squared as it is, it would pass for a positive one.
    float range = movementRange > 0.0f ? movementRange : 0.0f;
    // With range 100, (300, 400) has length 500 and becomes (60, 80).
    if (deflection_.sqrMagnitude() > range * range) deflection_ = deflection_.normalized() * range;
    if (RectTransform* k = knob.get()) k->anchoredPosition = deflection_;
}

float OnScreenJoystick::CanvasScale() const {
    const Canvas* canvas = gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr;
    return canvas && canvas->scaleFactor > 0.0f ? canvas->scaleFactor : 1.0f;
}

namespace {
const TypeRegistration<OnScreenJoystick> kOnScreenJoystick("OnScreenJoystick", [](auto& t) {
    t.Field("movementRange", &OnScreenJoystick::movementRange);
    t.Field("knob", &OnScreenJoystick::knob);
});
}  // namespace

}  // namespace engine
