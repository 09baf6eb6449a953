#include "app/Approach.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/commands/CommandHelpers.h"
#include "engine/character/PlayerCharacterController.h"
#include "engine/core/object/Camera.h"
#include "engine/core/object/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace app {

namespace {

// The ground's height under (x, z), looking down from `from` metres up; none when nothing is
// there. Colliders of `ignored` (the player, whose capsule may stand over the spot) are passed.
std::optional<float> GroundUnder(float x, float z, float from, const engine::GameObject* ignored) {
    engine::Vector3 origin(x, from, z);
    for (int tries = 0; tries < 8; ++tries) {
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(origin, engine::Vector3::down(), hit, engine::Mathf::Infinity,
                                      engine::Physics::DefaultRaycastLayers, engine::QueryTriggerInteraction::Ignore))
            return std::nullopt;
        const engine::GameObject* owner = hit.collider ? hit.collider->gameObject() : nullptr;
        if (!ignored || !owner || !owner->transform()->IsChildOf(ignored->transform())) return hit.point.y;
        origin.y = hit.point.y - 0.001f;  // on, below the player's own collider
        // A collider that contains the origin is not met, so the next cast passes the rest of it.
    }
    return std::nullopt;
}

}  // namespace

float Approach::Stand(engine::GameObject* player, engine::GameObject* target, float distance) {
    return Stand(player, target->transform()->position(), distance);
}

float Approach::Stand(engine::GameObject* player, const engine::Vector3& centre, float distance) {
    engine::Transform* body = player->transform();

    engine::Vector3 away = body->position() - centre;
    away.y = 0.0f;
    if (away.sqrMagnitude() < 1e-8f) away = engine::Vector3::back();
    away = away.normalized();
    // Keep the player's own height above the ground it stands on.
    float height = body->position().y;
    float lift = 0.0f;
    if (auto under = GroundUnder(body->position().x, body->position().z, height, player)) lift = height - *under;
    engine::Vector3 spot = centre + away * distance;
    float top = std::max(centre.y, height) + 20.0f;
    float ground = GroundUnder(spot.x, spot.z, top, player).value_or(height - lift);
    CommandHelpers::PlaceAt(player, engine::Vector3(spot.x, ground + lift, spot.z));
    body->SetRotation(engine::Quaternion::LookRotation(-away, engine::Vector3::up()));

    // The view pitches to the centre: through the character's own pitch when it has one.
    auto pitchTo = [&](const engine::Vector3& eye) {
        engine::Vector3 to = centre - eye;
        return std::atan2(to.y, std::sqrt(to.x * to.x + to.z * to.z)) * engine::Mathf::Rad2Deg;
    };
    if (auto* character = player->GetComponent<engine::PlayerCharacterController>()) {
        float pitch = pitchTo(character->GetCameraTransform()->position());
        character->AddPitchInput(pitch - character->pitch(), -89.0f, 89.0f);
    } else if (engine::Camera* cam = engine::Camera::main(); cam && cam->transform()->IsChildOf(body)) {
        float pitch = pitchTo(cam->transform()->position());
        cam->transform()->SetLocalRotation(engine::Quaternion::Euler(-pitch, 0.0f, 0.0f));
    }
    return engine::Vector3::Distance(engine::Vector3(body->position().x, 0, body->position().z),
                                     engine::Vector3(centre.x, 0, centre.z));
}

}  // namespace app
