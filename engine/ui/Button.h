#pragma once

#include <string>

#include "engine/core/object/Component.h"
#include "engine/core/object/Event.h"
#include "engine/core/object/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/input/PointerHandler.h"

namespace engine {

// A clickable button: its onClick event runs the scene's wired calls, then code listeners.
// Its target graphic is tinted with the transition colour of its state (normal, pressed while
// a pointer holds it, disabled while it cannot be clicked).
class Button : public Component, public PointerHandler {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    Event& onClick() { return onClick_; }

    // A click as the event system delivers it: refused (false, with the reason) when the
    // button's object is inactive, the component disabled, not interactable, or a canvas group
    // above it blocks interaction.
    bool Click(std::string* whyNot = nullptr);
    void ClickFromEvent() { Click(); }

    // Whether a click would be taken now (see Click).
    bool CanBeClicked(std::string* whyNot = nullptr) const;
    bool pressed() const { return pressed_; }
    // The tint of the current state.
    Color currentTint() const;

    unsigned handledEvents() const override { return kDown | kUp | kClick; }
    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;
    void OnPointerClick(const PointerEventData&) override { Click(); }

    void LateUpdate() override;
    void OnDisable() override;

    Ref<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

private:
    void ApplyTint();

    bool interactable_ = true;
    bool pressed_ = false;
    Event onClick_;
};

}  // namespace engine
