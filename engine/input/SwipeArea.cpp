/*
 * Follows one pointer from press to release and reports the movement as a swipe if it is long
 * enough. The press stores the pointer's id, position and time. The release builds the record with
 * Describe and hands it to the bound listener first, then to the added handlers.
 */
#include "engine/input/SwipeArea.h"

#include <cmath>

#include "engine/core/reflection/TypeBuilder.h"
#include "engine/core/time/Time.h"
#include "engine/input/SwipeListener.h"

namespace engine {

Swipe SwipeArea::Describe(const Vector2& origin, const Vector2& destination, float duration) {
    Swipe s;
    Vector2 d = destination - origin;
    s.origin = origin;
    s.destination = destination;
    s.length = d.magnitude();
    s.duration = duration;
    float angle = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
    // atan2 yields -180 to 180 degrees, so straight down, -90, becomes 270.
    s.angle = angle < 0.0f ? angle + 360.0f : angle;
    if (std::fabs(d.x) >= std::fabs(d.y)) s.direction = d.x >= 0.0f ? SwipeDirection::Right : SwipeDirection::Left;
    else s.direction = d.y > 0.0f ? SwipeDirection::Up : SwipeDirection::Down;
    return s;
}

void SwipeArea::OnPointerDown(const PointerEventData& e) {
    // A second finger is ignored while one is tracked, and its release fails the id check in
    // OnPointerUp.
    if (pointerId_ != kNoPointer) return;
    pointerId_ = e.pointerId;
    origin_ = current_ = e.position;
    pressedAt_ = Time::realtimeSinceStartup();
}

void SwipeArea::OnDrag(const PointerEventData& e) {
    if (e.pointerId == pointerId_) current_ = e.position;
}

void SwipeArea::OnPointerUp(const PointerEventData& e) {
    if (e.pointerId != pointerId_) return;
    // Cleared before the length check, so a movement that is too short also frees the area for the
    // next press.
    pointerId_ = kNoPointer;
    Swipe s = Describe(origin_, e.position, static_cast<float>(Time::realtimeSinceStartup() - pressedAt_));
    if (s.length < minSwipeLength) return;
    if (auto* l = dynamic_cast<SwipeListener*>(listener.get())) l->OnSwipeEvent(s);
    onSwipe_.Call(s);
}

void SwipeArea::OnDisable() { pointerId_ = kNoPointer; }

namespace {
const TypeRegistration<SwipeArea> kSwipeArea("SwipeArea", [](auto& t) {
    t.Field("minSwipeLength", &SwipeArea::minSwipeLength);
    t.Field("listener", &SwipeArea::listener);
});
}  // namespace

}  // namespace engine
