#pragma once

#include <string>

#include "engine/core/object/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine::testing {

// A runtime with helpers that build the small physics scenes the tests need.
class PhysicsScene {
public:
    Runtime runtime;

    GameObject* Object(const std::string& name, const Vector3& position, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform()->SetPosition(position);
        return go;
    }
    BoxCollider* Box(const std::string& name, const Vector3& position, const Vector3& size) {
        auto* box = Object(name, position)->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }
    SphereCollider* Sphere(const std::string& name, const Vector3& position, float radius) {
        auto* sphere = Object(name, position)->AddComponent<SphereCollider>();
        sphere->SetRadius(radius);
        return sphere;
    }
    // A dynamic 1 kg box of edge `size`.
    Rigidbody* DynamicBox(const std::string& name, const Vector3& position, float size = 1.0f) {
        BoxCollider* box = Box(name, position, Vector3(size, size, size));
        return box->gameObject()->AddComponent<Rigidbody>();
    }
    // A floor whose top face is at y = 0.
    BoxCollider* Floor() { return Box("Floor", Vector3(0, -0.5f, 0), Vector3(40, 1, 40)); }

    void StepSeconds(double seconds) { runtime.StepSeconds(seconds); }
};

}  // namespace engine::testing
