#pragma once

#include "engine/core/object/Component.h"
#include "engine/core/object/Ref.h"
#include "engine/input/HandlerList.h"
#include "engine/input/Swipe.h"
#include "engine/input/PointerHandler.h"

namespace engine {

// An interface area that reports swipes: a pointer pressed on it and released at least
// `minSwipeLength` pixels away is one swipe, given to the bound `listener` (a component that
// is a SwipeListener) and to the handlers added in code. Its direction is the dominant axis of
// the movement (a tie counts as horizontal). One pointer at a time.
class SwipeArea : public Component, public PointerHandler {
public:
    float minSwipeLength = 50.0f;
    Ref<Component> listener;

    HandlerList<const Swipe&>& onSwipe() { return onSwipe_; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnDisable() override;

    // The record of a movement from `origin` to `destination` over `duration` seconds.
    static Swipe Describe(const Vector2& origin, const Vector2& destination, float duration);

private:
    HandlerList<const Swipe&> onSwipe_;
    int pointerId_ = kNoPointer;
    Vector2 origin_;
    Vector2 current_;
    double pressedAt_ = 0.0;
    static constexpr int kNoPointer = -1000;
};

}  // namespace engine
