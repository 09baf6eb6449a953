/*
 * Turns one finger's movement into a look value: OnEnable subscribes to the gesture service,
 * OnDown picks the owning finger, OnUpdate stores its latest movement and Read returns it. The
 * owner's index, or -1 for none, decides which events count, until OnUp or OnDisable frees it.
 */
#include "Script/Input/LookInputTouchTrackpad.h"

#include "Script/Uis/UiManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Camera.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/input/TouchGestures.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Script::Input {

void LookInputTouchTrackpad::OnDown(const engine::Finger& finger) {
    // The first finger keeps the pad until it lifts, so a second touch cannot take over the view.
    if (_fingerId != -1) return;
    if (mustStartInside && !Inside(finger.screenPosition)) return;
    _fingerId = finger.index;
    _delta = engine::Vector2::zero();
}

void LookInputTouchTrackpad::OnUpdate(const engine::Finger& finger) {
    // Replaces the value rather than adding to it, so repeated reads between two updates return
    // the same movement.
    if (finger.index == _fingerId) _delta = finger.scaledDelta;
}

void LookInputTouchTrackpad::OnUp(const engine::Finger& finger) {
    if (finger.index != _fingerId) return;
    _fingerId = -1;
    _delta = engine::Vector2::zero();
}

bool LookInputTouchTrackpad::Inside(const engine::Vector2& p) const {
    if (!trackpadRect) return true;
    // A screen-space overlay canvas maps screen points straight onto its rectangles.
    engine::Rect r = trackpadRect->screenRect();
    // The far edges are excluded: with x = 100 and width = 200, 100 is inside and 300 is not.
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

void LookInputTouchTrackpad::OnEnable() {
    trackpadRect = Uis::UiManager::Instance()->TrackpadImage();
    _uiCam = nullptr;  // the HUD canvas is a screen-space overlay
    auto& gestures = world().Get<engine::TouchGestures>();
    // The callbacks hold a bare this, so OnDisable has to remove them by these tokens before the
    // object goes away.
    downToken_ = gestures.onFingerDown().Add([this](const engine::Finger& f) { OnDown(f); });
    updateToken_ = gestures.onFingerUpdate().Add([this](const engine::Finger& f) { OnUpdate(f); });
    upToken_ = gestures.onFingerUp().Add([this](const engine::Finger& f) { OnUp(f); });
}

void LookInputTouchTrackpad::OnDisable() {
    auto& gestures = world().Get<engine::TouchGestures>();
    gestures.onFingerDown().Remove(downToken_);
    gestures.onFingerUpdate().Remove(updateToken_);
    gestures.onFingerUp().Remove(upToken_);
    // No up event arrives once unsubscribed; an index left here would make OnDown reject every
    // finger after the next enable.
    _fingerId = -1;
    _delta = engine::Vector2::zero();
}

namespace {
const engine::TypeRegistration<LookInputTouchTrackpad> kLookInputTouchTrackpad("LookInputTouchTrackpad", [](auto& t) {
    t.Field("trackpadRect", &LookInputTouchTrackpad::trackpadRect);
    t.Field("mustStartInside", &LookInputTouchTrackpad::mustStartInside);
});
}  // namespace

}  // namespace Script::Input
