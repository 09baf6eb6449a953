/*
 * Gates clicks and keeps the target graphic's tint in step with the button's state. Pointer clicks
 * and wired calls both end in Click, which runs onClick only if CanBeClicked agrees. Press and
 * release only change pressed_ and the tint.
 */
#include "engine/ui/Button.h"

#include "engine/core/reflection/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Button::CanBeClicked(std::string* whyNot) const {
    auto refuse = [&](const char* reason) {
        if (whyNot) *whyNot = reason;
        return false;
    };
    // The first failing check supplies the reason, so an inactive object hides any later cause.
    if (!gameObject() || !gameObject()->activeInHierarchy()) return refuse("the button is inactive");
    if (!enabled()) return refuse("the button component is disabled");
    if (!interactable_) return refuse("the button is not interactable");
    if (!CanvasGroup::AllowsInteraction(gameObject())) return refuse("a canvas group blocks interaction");
    return true;
}

bool Button::Click(std::string* whyNot) {
    if (!CanBeClicked(whyNot)) return false;
    onClick_.Invoke();
    return true;
}

Color Button::currentTint() const {
    // Being blocked wins over being pressed.
    if (!interactable_ || !CanvasGroup::AllowsInteraction(gameObject())) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

void Button::OnPointerDown(const PointerEventData&) {
    pressed_ = true;
    ApplyTint();
}

void Button::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

// SetInteractable and canvas group changes do not touch the tint, so it is worked out again every
// frame.
void Button::LateUpdate() { ApplyTint(); }

void Button::OnDisable() {
    // The event system skips disabled components, so the release may not arrive and the button
    // would stay pressed.
    pressed_ = false;
    ApplyTint();
}

void Button::ApplyTint() {
    if (targetGraphic) targetGraphic->tint = currentTint();
}

namespace {
const TypeRegistration<Button> kButton("Button", [](auto& t) {
    t.Property("interactable", &Button::interactable, &Button::SetInteractable);
    t.Property("onClick", &Button::onClick);
    t.Field("targetGraphic", &Button::targetGraphic);
    t.Field("normalColor", &Button::normalColor);
    t.Field("pressedColor", &Button::pressedColor);
    t.Field("disabledColor", &Button::disabledColor);
    t.Method("Click", &Button::ClickFromEvent);
});
}  // namespace

}  // namespace engine
