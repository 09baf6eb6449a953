#pragma once

#include "engine/input/PointerEventData.h"

namespace engine {

// Implemented by interface components that react to pointers on their element. The event
// system hands each kind of event to the nearest handler, from the element under the pointer
// up through its parents, whose handledEvents() names that kind.
class PointerHandler {
public:
    enum Events : unsigned {
        kDown = 1u << 0,
        kUp = 1u << 1,
        kClick = 1u << 2,
        kBeginDrag = 1u << 3,
        kDrag = 1u << 4,
        kEndDrag = 1u << 5,
        kAll = kDown | kUp | kClick | kBeginDrag | kDrag | kEndDrag,
    };

    virtual ~PointerHandler() = default;
    virtual unsigned handledEvents() const { return kAll; }
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace engine
