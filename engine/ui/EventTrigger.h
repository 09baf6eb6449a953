#pragma once

#include "engine/core/object/Component.h"
#include "engine/core/object/Event.h"
#include "engine/input/PointerHandler.h"

namespace engine {

// Scene-wired calls on a pointer going down on its element and coming up again.
class EventTrigger : public Component, public PointerHandler {
public:
    Event& onPointerDown() { return onPointerDown_; }
    Event& onPointerUp() { return onPointerUp_; }

    unsigned handledEvents() const override { return kDown | kUp; }
    void OnPointerDown(const PointerEventData&) override { onPointerDown_.Invoke(); }
    void OnPointerUp(const PointerEventData&) override { onPointerUp_.Invoke(); }

private:
    Event onPointerDown_;
    Event onPointerUp_;
};

}  // namespace engine
