#pragma once

#include <string>

#include "engine/math/Vector3.h"
#include "engine/render/RenderMember.h"

namespace engine {

// Draws a mesh at its object's transform: a built-in shape ("Cube" 1 m, "Sphere" 1 m across,
// "Capsule" and "Cylinder" 2 m tall and 1 m across, "Plane" 10 m square facing up, "Quad" 1 m
// square facing -z) or a mesh file under the content folder ("meshes/name.obj"), in a colour
// (red, green, blue from 0 to 1) and optionally with a texture (an image file under content).
// Switching the component off hides it.
class MeshRenderer : public RenderMember<MeshRenderer> {
public:
    std::string mesh = "Cube";
    Vector3 color = Vector3(1.0f, 1.0f, 1.0f);
    std::string texture;
};

}  // namespace engine
