#pragma once

#include <string>

#include "tests/Script/Interactions/InteractionScene.h"
#include "Script/Interactions/InteractProvider/CarryableItem.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace Script::Player::testing {

// The interaction scene with a floor (top at y = 0), a player body like the game's (a capsule
// on a kinematic body) and a helper that makes carryable fruit.
class HandsScene : public Interactions::testing::InteractionScene {
public:
    HandsScene() {
        Floor();
        capsule = player->AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(0.3f);
        capsule->SetHeight(1.8f);
        player->AddComponent<engine::Rigidbody>()->isKinematic = true;
    }

    // A fruit of radius 0.1 whose origin is at its bottom, with its root and item provider.
    Interactions::InteractProvider::CarryableItem* Fruit(const std::string& name, const engine::Vector3& at) {
        auto* go = Object(name, at);
        auto* ball = go->AddComponent<engine::SphereCollider>();
        ball->SetRadius(0.1f);
        ball->SetCenter(engine::Vector3(0, 0.1f, 0));
        go->AddComponent<engine::Rigidbody>();
        auto* root = go->AddComponent<Interactions::InteractableRoot>();
        auto* item = go->AddComponent<Interactions::InteractProvider::CarryableItem>();
        root->AddProvider(item);
        return item;
    }

    engine::CapsuleCollider* capsule = nullptr;
};

}  // namespace Script::Player::testing
