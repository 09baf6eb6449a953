#include "engine/ui/Graphic.h"

#include "engine/core/reflection/TypeBuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
const TypeRegistration<Graphic> kGraphic("Graphic", [](auto& t) {
    t.Field("color", &Graphic::color);
    t.Field("raycastTarget", &Graphic::raycastTarget);
    // Content that leaves out an element's rectangle gets one filling its parent, not the
    // default 100 x 100 square round the parent's centre.
    t.template Companion<RectTransform>("RectTransform", [] { return RectTransform::FillingParent(); });
});
}  // namespace
}  // namespace engine
