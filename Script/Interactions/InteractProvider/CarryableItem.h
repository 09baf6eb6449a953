#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Script/Interactions/InteractProvider/InteractionProviderBase.h"
#include "engine/core/object/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace Script::Player {
class PlayerCarrySystem;
}

namespace Script::Interactions::InteractProvider {

// A small object the player can take into the hands ("Ambil") and put down ("Letakkan"). While
// carried its body is kinematic, it sits on the carried layer (when the project has one) and it
// does not collide with the player's colliders; the player's carrier moves it after each frame.
class CarryableItem : public InteractionProviderBase {
public:
    struct ColliderPair {
        engine::Ref<engine::Collider> a;  // a player collider
        engine::Ref<engine::Collider> b;  // one of the item's colliders
    };

    void GetOptions(const InteractionContext& ctx, std::vector<InteractionOption>& options) override;

    bool IsCarried() const { return isCarried_; }
    void BeginCarry(const std::vector<engine::Ref<engine::Collider>>& playerCols);
    void UpdateWhileCarried(const engine::Vector3& targetPos, const engine::Quaternion& targetRot, float lerpSpeed);
    void EndCarry(const engine::Vector3& placePos, const engine::Quaternion& placeRot);

    // Finds the body and the colliders, and saves the object's layer.
    void Awake() override;
    // As the editor does for a component that needs a rigid body: adds one when there is none.
    void Reset() override;

    std::string _pickLabel = "Ambil";
    std::string _placeLabel = "Letakkan";
    int _priority = 100;
    float _useMaxDistance = 3.0f;
    std::string _carriedLayer = "Carried";
    int _defaultLayer = 0;
    engine::Ref<engine::Rigidbody> _rb;
    std::vector<engine::Ref<engine::Collider>> _cols;
    std::vector<ColliderPair> _ignoredPairs;

private:
    bool isCarried_ = false;
    engine::Ref<Player::PlayerCarrySystem> offeredTo_;  // the hands the last options were offered to
};

}  // namespace Script::Interactions::InteractProvider
