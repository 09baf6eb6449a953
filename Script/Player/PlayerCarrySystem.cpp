/*
 * Picking stores the item in `current_` and puts it into its carried state; LateUpdate then steers
 * it each frame until a successful placing ends the carry and empties the slot. Reads of the slot
 * go through Current(), so an item being destroyed counts as empty hands at once. Placing runs its
 * checks first, the ray and then the clearance, and leaves the item untouched until they have
 * passed. The clearance check needs the item still in the slot, to tell its colliders from
 * obstacles.
 */
#include "Script/Player/PlayerCarrySystem.h"

#include <algorithm>

#include "Script/Interactions/InteractProvider/CarryableItem.h"
#include "Script/Interactions/CentreRay.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Script::Player {

namespace {
// How far above the surface the clearance sphere floats, so that a free flat spot touches nothing.
constexpr float kClearanceGap = 0.01f;

// Neither the item nor its object is on its way out.
bool Live(const PlayerCarrySystem::CarryableItem* item) {
    return item && !item->destroyRequested() && !item->gameObject()->destroyRequested();
}
}  // namespace

PlayerCarrySystem::CarryableItem* PlayerCarrySystem::Current() const {
    // The slot is not cleared when its item is being destroyed; the item is only hidden from
    // callers, and the next TryPick overwrites it.
    CarryableItem* item = current_.get();
    return Live(item) ? item : nullptr;
}

void PlayerCarrySystem::Start() { _cam = engine::Camera::main(world()); }

bool PlayerCarrySystem::TryPick(CarryableItem* item) {
    // A refused pick changes nothing: there is no swapping of a held item for a new one, and an
    // item that is already carried cannot be taken over.
    if (HasItem() || !Live(item) || item->IsCarried()) return false;
    current_ = item;
    item->BeginCarry(_playerColliders);
    return true;
}

void PlayerCarrySystem::LateUpdate() {
    CarryableItem* item = Current();
    engine::Transform* anchor = _holdAnchor.get();
    if (!item || !anchor) return;
    engine::Vector3 forward = anchor->forward();
    // With the anchor at (0, 1.5, 0) facing (0, 0, 1) and a hold distance of 1.5, the target is
    // (0, 1.5, 1.5). Without an anchor the item stays held but is not moved.
    engine::Vector3 target = anchor->position() + forward * _holdDistance;
    item->UpdateWhileCarried(target, engine::Quaternion::LookRotation(forward, engine::Vector3::up()), _followLerp);
}

bool PlayerCarrySystem::TryPlace(engine::Vector3& placedAt) {
    placedAt = engine::Vector3::zero();
    CarryableItem* item = Current();
    engine::Camera* cam = _cam.get();
    if (!item || !cam) return false;
    engine::RaycastHit hit;
    engine::Ray ray = Interactions::CentreRay::Of(*cam);
    if (!engine::Physics::Raycast(ray, hit, _placeMaxDistance, _placeMask, engine::QueryTriggerInteraction::Ignore))
        return false;
    // The test is on the squared length: a unit normal gives 1 and is used, while a degenerate one
    // near zero falls back to world up.
    engine::Vector3 up = hit.normal.sqrMagnitude() > 0.1f ? hit.normal : engine::Vector3::up();
    if (!Clear(hit.point, up, hit.collider.get())) return false;

    engine::Vector3 forward = cam->transform()->forward();
    // Takes the part along `up` out of the view direction, so the item faces away from the viewer
    // within the surface's plane. On a floor, (0, -0.6, 0.8) becomes (0, 0, 0.8) and is then
    // normalised to (0, 0, 1). Looking straight along the normal leaves no heading to normalise,
    // hence the identity rotation.
    engine::Vector3 heading = forward - up * engine::Vector3::Dot(forward, up);
    engine::Quaternion rotation = heading.magnitude() > 0.00001f
                                      ? engine::Quaternion::LookRotation(heading.normalized(), up)
                                      : engine::Quaternion::identity();
    item->EndCarry(hit.point, rotation);
    current_ = nullptr;
    placedAt = hit.point;
    return true;
}

// The sphere of `_clearCheckRadius` floats just above the spot along the surface's normal, so
// it leaves a free flat surface untouched; the surface itself, the carried item's colliders and
// the player's colliders never count, nor do triggers. Anything else inside it blocks the spot.
bool PlayerCarrySystem::Clear(const engine::Vector3& point, const engine::Vector3& up,
                              const engine::Collider* surface) const {
    // With a radius of 0.25 the centre lies 0.26 along the normal, so the sphere's nearest point
    // is 0.01 off the surface.
    engine::Vector3 centre = point + up.normalized() * (_clearCheckRadius + kClearanceGap);
    const CarryableItem* item = Current();
    // The query covers every layer and not `_placeMask`, so an object that cannot be placed upon
    // still blocks the spot.
    for (engine::Collider* c : engine::Physics::OverlapSphere(centre, _clearCheckRadius, engine::Physics::AllLayers,
                                                              engine::QueryTriggerInteraction::Ignore)) {
        if (c == surface) continue;
        if (item && c->transform()->IsChildOf(item->transform())) continue;
        // The player is recognised only by this list: a player collider missing from
        // `_playerColliders` blocks the spot like any other obstacle.
        bool player = std::any_of(_playerColliders.begin(), _playerColliders.end(),
                                  [c](const engine::Ref<engine::Collider>& p) { return p.get() == c; });
        if (!player) return false;
    }
    return true;
}

namespace {
const engine::TypeRegistration<PlayerCarrySystem> kPlayerCarrySystem("PlayerCarrySystem", [](auto& t) {
    t.Field("_cam", &PlayerCarrySystem::_cam);
    t.Field("_holdAnchor", &PlayerCarrySystem::_holdAnchor);
    t.Field("_playerColliders", &PlayerCarrySystem::_playerColliders);
    t.Field("_holdDistance", &PlayerCarrySystem::_holdDistance);
    t.Field("_followLerp", &PlayerCarrySystem::_followLerp);
    t.Field("_placeMaxDistance", &PlayerCarrySystem::_placeMaxDistance);
    t.Field("_placeMask", &PlayerCarrySystem::_placeMask);
    t.Field("_clearCheckRadius", &PlayerCarrySystem::_clearCheckRadius);
});
}  // namespace

}  // namespace Script::Player
