#pragma once

#include <string>
#include <vector>

#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "tests/support/TestRuntime.h"

namespace engine::testing {

// A world with helpers for the small walkable scenes of the navigation tests: a floor whose top
// is at y = 0 and boxes standing on it.
class NavScene {
public:
    testsupport::TestRuntime runtime;

    GameObject* Object(const std::string& name, const Vector3& position) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        return go;
    }
    BoxCollider* Box(const std::string& name, const Vector3& center, const Vector3& size) {
        auto* box = Object(name, center)->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }
    BoxCollider* Floor(float size = 30.0f) { return Box("Floor", Vector3(0, -0.5f, 0), Vector3(size, 1, size)); }
    // A wall 2 m tall on the floor, from `from` to `to` along x or z, 0.4 m thick.
    BoxCollider* Wall(const std::string& name, const Vector3& center, float lengthX, float lengthZ) {
        return Box(name, Vector3(center.x, 1.0f, center.z), Vector3(lengthX, 2.0f, lengthZ));
    }
    // A closed square pen of walls around `center` with inner half width `half`.
    void Pen(const Vector3& center, float half) {
        const float t = 0.4f, len = 2.0f * (half + t);
        Wall("PenN", center + Vector3(0, 0, half + t / 2), len, t);
        Wall("PenS", center + Vector3(0, 0, -half - t / 2), len, t);
        Wall("PenE", center + Vector3(half + t / 2, 0, 0), t, len);
        Wall("PenW", center + Vector3(-half - t / 2, 0, 0), t, len);
    }

    NavigationSystem& navigation() { return runtime.Get<NavigationSystem>(); }
    NavMesh* Mesh() { return navigation().MeshFor(runtime.activeScene()); }

    // Whether a point lies inside a box collider's volume grown by `margin` on every side.
    static bool Inside(const BoxCollider& box, const Vector3& p, float margin) {
        Vector3 c = box.transform()->position();
        Vector3 h = box.size() * 0.5f + Vector3(margin, margin, margin);
        return p.x > c.x - h.x && p.x < c.x + h.x && p.y > c.y - h.y && p.y < c.y + h.y && p.z > c.z - h.z &&
               p.z < c.z + h.z;
    }
};

}  // namespace engine::testing
