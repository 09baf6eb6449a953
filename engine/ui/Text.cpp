#include "engine/ui/Text.h"

#include "engine/core/reflection/TypeBuilder.h"

namespace engine {
namespace {
const TypeRegistration<Text> kText("Text", [](auto& t) {
    t.Property("text", &Text::text, &Text::SetText);
    t.Field("fontSize", &Text::fontSize);
});
}  // namespace
}  // namespace engine
