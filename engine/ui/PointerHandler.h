#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by interface components that react to pointer down, drag and up on their element.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
};

}  // namespace engine
