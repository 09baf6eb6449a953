#include "engine/ui/Canvas.h"

#include "engine/core/reflection/TypeBuilder.h"

namespace engine {
namespace {
const TypeRegistration<Canvas> kCanvas("Canvas", [](auto& t) {
    t.Field("scaleFactor", &Canvas::scaleFactor);
    t.Field("sortingOrder", &Canvas::sortingOrder);
});
}  // namespace
}  // namespace engine
