#include "engine/ui/Text.h"

#include "engine/core/reflection/TypeBuilder.h"

namespace engine {
namespace {
const TypeRegistration<Text> kText("Text", [](auto& t) {
    t.Field("text", &Text::text_);
    t.Field("fontSize", &Text::fontSize);
});
}  // namespace
}  // namespace engine
