#pragma once

#include "engine/character/PlayerCharacterController.h"
#include "engine/core/object/Camera.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace engine::testing {

// A physics scene with a floor (top at y = 0) and a character standing on it at the origin,
// facing +z, with a view target and a camera, and a kinematic capsule body.
class CharacterScene : public PhysicsScene {
public:
    CharacterScene() {
        Floor();
        GameObject* go = Object("Player", Vector3(0, 0.91f, 0));
        auto* capsule = go->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.3f);
        capsule->SetHeight(1.8f);
        go->AddComponent<Rigidbody>()->isKinematic = true;
        character = go->AddComponent<PlayerCharacterController>();
        GameObject* target = Object("ViewTarget", Vector3(0, 1.5f, 0), go->transform());
        GameObject* cam = Object("Camera", Vector3(0, 1.5f, 0), target->transform());
        character->viewTarget = target->transform();
        character->viewCamera = cam->AddComponent<Camera>();
        player = go;
    }

    // A box standing on the floor: its bottom at y = 0 unless raised.
    BoxCollider* Block(const std::string& name, const Vector3& centre, const Vector3& size) { return Box(name, centre, size); }
    // A ramp rising towards +z at `degrees`, its foot line at z = footZ.
    BoxCollider* Ramp(float degrees, float footZ) {
        const float length = 6.0f, thick = 1.0f;
        float a = degrees * Mathf::Deg2Rad;
        // The top face's near edge sits on the floor at footZ: the box is rotated about x.
        Vector3 down = Vector3(0, -std::cos(a), std::sin(a)) * (thick * 0.5f);
        Vector3 along = Vector3(0, std::sin(a), std::cos(a)) * (length * 0.5f);
        BoxCollider* ramp = Box("Ramp", Vector3(0, 0, footZ) + along + down, Vector3(4, thick, length));
        ramp->transform()->SetRotation(Quaternion::Euler(-degrees, 0, 0));
        return ramp;
    }

    Vector3 Position() const { return player->transform()->position(); }

    GameObject* player = nullptr;
    PlayerCharacterController* character = nullptr;
};

}  // namespace engine::testing
