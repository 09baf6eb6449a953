#pragma once

#include <vector>

#include "engine/core/object/Camera.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace Script::Interactions::InteractProvider {
class CarryableItem;
}

namespace Script::Player {

// The player's hands for kinematic carrying: holds at most one item, moves it after each frame
// towards a point ahead of the hold anchor, and puts it down on the surface in the centre of
// the view, aligned with that surface.
class PlayerCarrySystem : public engine::Component {
public:
    using CarryableItem = Interactions::InteractProvider::CarryableItem;

    CarryableItem* Current() const;
    bool HasItem() const { return Current() != nullptr; }

    bool TryPick(CarryableItem* item);
    // Puts the item down at the spot the centre ray meets; `placedAt` is that spot on success,
    // the zero vector otherwise.
    bool TryPlace(engine::Vector3& placedAt);

    void Start() override;
    void LateUpdate() override;

    engine::Ref<engine::Camera> _cam;
    engine::Ref<engine::Transform> _holdAnchor;
    std::vector<engine::Ref<engine::Collider>> _playerColliders;
    float _holdDistance = 1.5f;
    float _followLerp = 20.0f;
    float _placeMaxDistance = 3.0f;
    int _placeMask = -1;  // every layer
    float _clearCheckRadius = 0.25f;

private:
    // Whether the sphere about the placing spot meets anything but the surface, the item and the player.
    bool Clear(const engine::Vector3& point, const engine::Vector3& up, const engine::Collider* surface) const;

    engine::Ref<CarryableItem> current_;
};

}  // namespace Script::Player
