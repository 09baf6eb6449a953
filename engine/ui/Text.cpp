/*
 * Registers the label's fields together with those of the graphic.
 */
#include "engine/ui/Text.h"

#include "engine/core/reflection/TypeBuilder.h"

namespace engine {
namespace {
const TypeRegistration<Text> kText("Text", [](auto& t) {
    t.template Base<Graphic>();
    // Bound to the setter and not to the private string, so that a write through the property also
    // calls onTextChanged.
    t.Property("text", &Text::text, &Text::SetText);
    t.Field("fontSize", &Text::fontSize);
    t.Field("alignment", &Text::alignment)
        .EnumNames({"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft",
                    "LowerCenter", "LowerRight"});
});
}  // namespace
}  // namespace engine
