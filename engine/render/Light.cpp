/*
 * Registers the light's color and intensity for reflection, with intensity ranging from 0 to 8.
 */
#include "engine/render/Light.h"

#include "engine/core/reflection/TypeBuilder.h"

namespace engine {

namespace {
const TypeRegistration<Light> kLight("Light", [](auto& t) {
    t.Field("color", &Light::color);
    t.Field("intensity", &Light::intensity).Range(0.0f, 8.0f);
});
}  // namespace

}  // namespace engine
