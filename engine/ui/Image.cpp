#include "engine/ui/Image.h"

#include "engine/core/reflection/TypeBuilder.h"

namespace engine {
namespace {
const TypeRegistration<Image> kImage("Image", [](auto& t) {
    t.Field("fillAmount", &Image::fillAmount).Range(0, 1);
    t.Field("alpha", &Image::alpha).Range(0, 1);
    t.Field("raycastTarget", &Image::raycastTarget);
    t.Field("sprite", &Image::sprite);
});
}  // namespace
}  // namespace engine
