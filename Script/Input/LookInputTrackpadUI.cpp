/*
 * Converts pointer drags on a pad into look degrees. OnPointerDown claims the pad for one pointer,
 * OnDrag turns that pointer's movement into _frameDelta, Read hands it out, and LateUpdate clears
 * it, so a consumer has to read between the drag event and LateUpdate. An owner of -1 means the
 * pad is free.
 */
#include "Script/Input/LookInputTrackpadUI.h"

#include <cmath>

#include "Script/Uis/UiManager.h"
#include "engine/core/platform/SaveStore.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Script::Input {

using engine::Vector2;

bool LookInputTrackpadUI::IsInside(const engine::PointerEventData& e) const {
    if (!trackpadRect) return true;
    // Tested with the camera of the pad's canvas (an overlay has none).
    const engine::Camera* camera = _canvas ? _canvas->worldCamera.get() : nullptr;
    // An overlay canvas is tested without a camera even if one is assigned to it.
    if (_canvas && _canvas->renderMode == engine::RenderMode::ScreenSpaceOverlay) camera = nullptr;
    engine::Vector2 point;
    engine::Rect rect;
    // The point is compared in the pad's own space; if it cannot be converted, it counts as
    // outside.
    return trackpadRect->ScreenPointInRectSpace(e.position, camera, point, rect) && rect.Contains(point);
}

void LookInputTrackpadUI::OnPointerDown(const engine::PointerEventData& e) {
    if (_pointerId != -1) return;
    if (mustStartInside && !IsInside(e)) return;
    _dragging = true;
    _pointerId = e.pointerId;
    _frameDelta = Vector2::zero();
}

void LookInputTrackpadUI::OnPointerUp(const engine::PointerEventData& e) {
    if (e.pointerId != _pointerId) return;
    _dragging = false;
    _pointerId = -1;
    _frameDelta = Vector2::zero();
}

// Frees the pad but, unlike OnPointerUp, keeps _frameDelta, so the last movement can still be read
// until LateUpdate clears it.
void LookInputTrackpadUI::OnEndDrag(const engine::PointerEventData& e) {
    if (e.pointerId != _pointerId) return;
    _dragging = false;
    _pointerId = -1;
}

// Example with the default factors, canvas scale 2, a 500 by 250 pad and sensitivity 2: a delta of
// (50, 50) becomes (25, 25) after scaling, (0.05, 0.1) of the pad, (12, 16) degrees, and finally
// (24, 28.8) with the axis factors 1 and 0.9.
void LookInputTrackpadUI::OnDrag(const engine::PointerEventData& e) {
    if (e.pointerId != _pointerId) return;
    Vector2 d = e.delta;
    if (compensateCanvasScale && _canvas) {
        float s = _canvas->effectiveScaleFactor();
        // A scale of zero skips the division and leaves the delta in screen pixels.
        if (s > 0.0f) d = d / s;
    }
    if (normalizeByRect) {
        if (trackpadRect) {
            engine::Rect r = engine::RectTransform::LayoutRectOf(trackpadRect->gameObject());
            if (r.width > 0.0f) d.x /= r.width;
            if (r.height > 0.0f) d.y /= r.height;
        }
        // The threshold is a fraction of the pad, so it applies only to normalised values: 0.0025
        // of a 500 wide pad is 1.25 units. Each axis is cut on its own, which drops slight
        // vertical drift from a horizontal swipe.
        if (deadzone > 0.0f) {
            if (std::fabs(d.x) < deadzone) d.x = 0.0f;
            if (std::fabs(d.y) < deadzone) d.y = 0.0f;
        }
    }
    Vector2 v = Vector2::Scale(Vector2::Scale(d, degreesPerFullDrag), axisSensitivity * globalSensitivity);
    if (invertX) v.x = -v.x;
    if (invertY) v.y = -v.y;
    _frameDelta = v;
}

// An assigned pad is kept, and the HUD's is only a fallback. The canvas is looked up from the pad,
// so it must come second; without one, OnDrag skips scale compensation. The stored sensitivity, 2
// if none is saved, replaces the field's value.
void LookInputTrackpadUI::Start() {
    if (!trackpadRect) {
        if (auto* hud = Uis::UiManager::Instance()) trackpadRect = hud->TrackpadImage();
    }
    _canvas = trackpadRect ? trackpadRect->gameObject()->GetComponentInParent<engine::Canvas>() : nullptr;
    globalSensitivity = engine::SaveStore::LoadFloat("GlobalSensitivity", 2.0f);
}

void LookInputTrackpadUI::OnDisable() {
    // Frees the pad, as an owner left over from before would make OnPointerDown turn away new
    // pointers after re-enabling.
    _pointerId = -1;
    _dragging = false;
    _frameDelta = Vector2::zero();
}

void LookInputTrackpadUI::LateUpdate() {
    // By default this clears even during a drag, so a finger resting on the pad stops the turn.
    // With zeroWhenNotDragging off, the last value repeats each frame until the drag ends.
    if (zeroWhenNotDragging || !_dragging) _frameDelta = Vector2::zero();
}

namespace {
const engine::TypeRegistration<LookInputTrackpadUI> kLookInputTrackpadUI("LookInputTrackpadUI", [](auto& t) {
    t.Field("trackpadRect", &LookInputTrackpadUI::trackpadRect);
    t.Field("mustStartInside", &LookInputTrackpadUI::mustStartInside);
    t.Field("zeroWhenNotDragging", &LookInputTrackpadUI::zeroWhenNotDragging);
    t.Field("compensateCanvasScale", &LookInputTrackpadUI::compensateCanvasScale);
    t.Field("normalizeByRect", &LookInputTrackpadUI::normalizeByRect);
    t.Field("degreesPerFullDrag", &LookInputTrackpadUI::degreesPerFullDrag);
    t.Field("globalSensitivity", &LookInputTrackpadUI::globalSensitivity).Range(0.1f, 10.0f);
    t.Field("axisSensitivity", &LookInputTrackpadUI::axisSensitivity);
    t.Field("invertX", &LookInputTrackpadUI::invertX);
    t.Field("invertY", &LookInputTrackpadUI::invertY);
    t.Field("deadzone", &LookInputTrackpadUI::deadzone);
    // Runtime state, readable by scenarios.
    t.Property("_pointerId", &LookInputTrackpadUI::pointerId, [](LookInputTrackpadUI&, int) { return false; });
    // Both setters ignore the value they are given, so writing these properties leaves the pointer
    // state unchanged.
    t.Property("_dragging", &LookInputTrackpadUI::dragging, [](LookInputTrackpadUI&, bool) { return false; });
});
}  // namespace

}  // namespace Script::Input
