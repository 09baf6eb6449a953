/*
 * Describes MeshRenderer's mesh, colour and texture fields to the reflection system during static
 * initialization, so no code here calls it.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/reflection/TypeBuilder.h"

namespace engine {

namespace {
const TypeRegistration<MeshRenderer> kMeshRenderer("MeshRenderer", [](auto& t) {
    t.Field("mesh", &MeshRenderer::mesh).Tooltip("Cube, Sphere, Capsule, Cylinder, Plane, Quad, or a mesh file");
    t.Field("color", &MeshRenderer::color);
    t.Field("texture", &MeshRenderer::texture);
});
}  // namespace

}  // namespace engine
