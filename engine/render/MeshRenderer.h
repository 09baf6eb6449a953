#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/render/RenderMember.h"

namespace engine {

// Draws a mesh at its object's transform: a built-in shape ("Cube" 1 m, "Sphere" 1 m across,
// "Capsule" and "Cylinder" 2 m tall and 1 m across, "Plane" 10 m square facing up, "Quad" 1 m
// square facing -z) or a mesh file under the content folder ("meshes/name.obj"), in a colour
// and optionally with a texture (an image file under content).
// Switching the component off hides it.
class MeshRenderer : public RenderMember<MeshRenderer> {
public:
    std::string mesh = "Cube";
    Color color = Color::white();
    std::string texture;
};

}  // namespace engine
