#include "engine/ui/Button.h"

#include "engine/core/reflection/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Button::Click(std::string* whyNot) {
    auto refuse = [&](const char* reason) {
        if (whyNot) *whyNot = reason;
        return false;
    };
    if (!gameObject() || !gameObject()->activeInHierarchy()) return refuse("the button is inactive");
    if (!enabled()) return refuse("the button component is disabled");
    if (!interactable_) return refuse("the button is not interactable");
    if (!CanvasGroup::AllowsInteraction(gameObject())) return refuse("a canvas group blocks interaction");
    onClick_.Invoke();
    return true;
}

namespace {
const TypeRegistration<Button> kButton("Button", [](auto& t) {
    t.Property("interactable", &Button::interactable, &Button::SetInteractable);
    t.Property("onClick", &Button::onClick);
    t.Method("Click", &Button::ClickFromEvent);
});
}  // namespace

}  // namespace engine
