/*
 * Describes the ambientLight field of RenderSettings to the reflection system during static
 * initialization.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/reflection/TypeBuilder.h"

namespace engine {

namespace {
const TypeRegistration<RenderSettings> kRenderSettings("RenderSettings", [](auto& t) {
    t.Field("ambientLight", &RenderSettings::ambientLight);
});
}  // namespace

}  // namespace engine
