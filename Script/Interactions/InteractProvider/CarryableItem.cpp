/*
 * Offers picking up and putting down, and switches the item between free and carried. The options
 * only ask the player's carrier to act; BeginCarry, UpdateWhileCarried and EndCarry do the work on
 * the item. Awake must run first, because it collects the body, the colliders and the layer that
 * the others rely on.
 */
#include "Script/Interactions/InteractProvider/CarryableItem.h"

#include "Script/Player/PlayerCarrySystem.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/core/scene/Layers.h"
#include "engine/core/time/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace Script::Interactions::InteractProvider {

void CarryableItem::Awake() {
    _rb = GetComponent<engine::Rigidbody>();
    _cols.clear();
    for (engine::Collider* c : gameObject()->GetComponentsInChildren<engine::Collider>()) _cols.emplace_back(c);
    _defaultLayer = gameObject()->layer();
}

void CarryableItem::Reset() {
    InteractionProviderBase::Reset();
    if (!GetComponent<engine::Rigidbody>()) gameObject()->AddComponent<engine::Rigidbody>();
}

void CarryableItem::GetOptions(const InteractionContext& ctx, std::vector<InteractionOption>& options) {
    auto* carrier = ctx.ActorComponent<Player::PlayerCarrySystem>();
    if (!carrier) return;
    InteractionOption option;
    option.Priority = _priority;
    option.InputType = InteractInputType::Tap;
    option.Source = this;
    // Picking up needs range and empty hands. Putting down has no distance test, but needs the
    // carrier to hold this very item, so other carried or distant items add no option.
    if (!isCarried_ && ctx.Distance <= _useMaxDistance && !carrier->HasItem()) {
        option.Label = _pickLabel;
        option.Execute = [this] {
            if (auto* hands = offeredTo_.get()) hands->TryPick(this);
        };
    } else if (isCarried_ && carrier->HasItem() && carrier->Current() == this) {
        option.Label = _placeLabel;
        option.Execute = [this] {
            engine::Vector3 placedAt;
            if (auto* hands = offeredTo_.get()) hands->TryPlace(placedAt);
        };
    } else {
        return;
    }
    offeredTo_ = carrier;
    options.push_back(std::move(option));
}

void CarryableItem::BeginCarry(const std::vector<engine::Ref<engine::Collider>>& playerCols) {
    isCarried_ = true;
    if (engine::Rigidbody* rb = _rb.get()) {
        // Both velocities are cleared while the body is still dynamic. EndCarry keeps the same
        // rule by making the body dynamic before it clears them, so the item starts from rest
        // where it is placed.
        rb->SetVelocity(engine::Vector3::zero());
        rb->SetAngularVelocity(engine::Vector3::zero());
        rb->isKinematic = true;
    }
    // A project without the carried layer keeps the item's own layer.
    if (int carried = engine::Layers::Find(_carriedLayer); carried >= 0) gameObject()->SetLayer(carried);
    _ignoredPairs.clear();
    for (const auto& a : playerCols)
        for (const auto& b : _cols) {
            if (!a || !b) continue;
            engine::Physics::IgnoreCollision(a.get(), b.get(), true);
            // Each pair switched off is recorded, so EndCarry restores exactly these even if the
            // player's collider list has changed since. Two player colliders and three item
            // colliders give six pairs.
            _ignoredPairs.push_back({a, b});
        }
}

void CarryableItem::UpdateWhileCarried(const engine::Vector3& targetPos, const engine::Quaternion& targetRot,
                                       float lerpSpeed) {
    // The share of the remaining gap closed in this step. A frame of 0.02 s at speed 15 closes 0.3
    // of it; a frame of 0.1 s would give 1.5, and the clamp to 1 lands on the target instead of
    // passing it.
    float t = engine::Mathf::Clamp01(engine::Time::deltaTime() * lerpSpeed);
    engine::Transform* tr = transform();
    engine::Vector3 position = tr->position();
    tr->SetPositionAndRotation(position + (targetPos - position) * t,
                               engine::Quaternion::Slerp(tr->rotation(), targetRot, t));
}

void CarryableItem::EndCarry(const engine::Vector3& placePos, const engine::Quaternion& placeRot) {
    isCarried_ = false;
    // The item is moved while the body is still kinematic, before physics takes over again.
    transform()->SetPositionAndRotation(placePos, placeRot);
    if (engine::Rigidbody* rb = _rb.get()) {
        rb->isKinematic = false;
        rb->SetVelocity(engine::Vector3::zero());
        rb->SetAngularVelocity(engine::Vector3::zero());
    }
    // Restores the layer saved in Awake, so a layer set between Awake and the pick-up does not
    // come back.
    gameObject()->SetLayer(_defaultLayer);
    for (const auto& pair : _ignoredPairs)
        if (pair.a && pair.b) engine::Physics::IgnoreCollision(pair.a.get(), pair.b.get(), false);
    _ignoredPairs.clear();
}

namespace {
const engine::TypeRegistration<CarryableItem> kCarryableItem("CarryableItem", [](auto& t) {
    t.template Base<InteractionProviderBase>();
    t.Field("_pickLabel", &CarryableItem::_pickLabel);
    t.Field("_placeLabel", &CarryableItem::_placeLabel);
    t.Field("_priority", &CarryableItem::_priority);
    t.Field("_useMaxDistance", &CarryableItem::_useMaxDistance);
    t.Field("_carriedLayer", &CarryableItem::_carriedLayer);
    t.Field("_defaultLayer", &CarryableItem::_defaultLayer);
    // The setter ignores its value and returns false. The flag changes only in BeginCarry and
    // EndCarry, together with the body, layer and collisions.
    t.Property("IsCarried", &CarryableItem::IsCarried, [](CarryableItem&, bool) { return false; });
});
}  // namespace

}  // namespace Script::Interactions::InteractProvider
