/*
 * Registers the image's own fields for reflection on top of those it takes from the graphic.
 */
#include "engine/ui/Image.h"

#include "engine/core/reflection/TypeBuilder.h"

namespace engine {
namespace {
const TypeRegistration<Image> kImage("Image", [](auto& t) {
    t.template Base<Graphic>();
    t.Field("sprite", &Image::sprite);
    // Names stand in the order of the enum's values: 0 Simple, 1 Filled.
    t.Field("type", &Image::type).EnumNames({"Simple", "Filled"});
    t.Field("fillMethod", &Image::fillMethod).EnumNames({"Horizontal", "Vertical", "Radial360"});
    t.Field("fillAmount", &Image::fillAmount).Range(0, 1);
});
}  // namespace
}  // namespace engine
