#pragma once

#include <string>

#include "engine/core/object/Component.h"
#include "engine/core/object/Event.h"

namespace engine {

// A clickable button: its onClick event runs the scene's wired calls, then code listeners.
class Button : public Component {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    Event& onClick() { return onClick_; }

    // A click as the event system delivers it: refused (false, with the reason) when the
    // button's object is inactive, the component disabled, not interactable, or a canvas group
    // above it blocks interaction.
    bool Click(std::string* whyNot = nullptr);
    void ClickFromEvent() { Click(); }

private:
    bool interactable_ = true;
    Event onClick_;
};

}  // namespace engine
