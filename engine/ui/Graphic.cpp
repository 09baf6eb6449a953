#include "engine/ui/Graphic.h"

#include "engine/core/reflection/TypeBuilder.h"

namespace engine {
namespace {
const TypeRegistration<Graphic> kGraphic("Graphic", [](auto& t) {
    t.Field("color", &Graphic::color);
    t.Field("raycastTarget", &Graphic::raycastTarget);
});
}  // namespace
}  // namespace engine
