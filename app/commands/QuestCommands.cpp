#include "app/commands/QuestCommands.h"

#include "app/commands/ArgumentCheck.h"
#include "app/commands/CommandHelpers.h"
#include "app/Host.h"
#include "app/MessageLogger.h"
#include "app/ScenarioRunner.h"
#include "Script/Interactions/InteractionDetector.h"
#include "Script/Levels/LevelManager.h"
#include "engine/animation/Animator.h"
#include "engine/character/PlayerCharacterController.h"
#include "engine/core/object/Camera.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/ObjectSearch.h"
#include "engine/math/FloatText.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/quest/QuestSystem.h"

namespace app {

namespace {

using Args = std::vector<std::string>;
using R = CommandResult;

std::string Describe(const engine::Quest& quest) {
    std::string text = quest.id + ": " + engine::QuestStateName(quest.state);
    if (!quest.nodes.empty()) {
        text += " (";
        for (std::size_t i = 0; i < quest.nodes.size(); ++i)
            text += (i ? ", " : "") + quest.nodes[i].id + " " + engine::QuestNodeStateName(quest.nodes[i].state);
        text += ")";
    }
    return text;
}

// quest-state ID [STATE]: prints the quest and its nodes; with STATE, expects the quest's state.
R QuestState(Host& h, const Args& a) {
    auto& quests = h.runtime().Get<engine::QuestSystem>();
    const engine::Quest* quest = quests.FindQuest(a[0]);
    if (!quest) return R::Fail("no quest " + a[0]);
    if (a.size() > 1 && quest->state != engine::ParseQuestState(a[1])) return R::Fail(Describe(*quest));
    return R::Ok(Describe(*quest));
}

// expect-message MESSAGE [PARAMETER]: sent on the bus since the scenario began or the last clear-log.
R ExpectMessage(Host& h, const Args& a) {
    std::string prefix = a.size() > 1 ? MessageLogger::LinePrefix(a[0], a[1])
                                      : "[host] message '" + a[0] + "' parameter '";
    for (const auto& e : h.capture().entries())
        if (e.message.rfind(prefix, 0) == 0) return R::Ok(e.message);
    return R::Fail("no message " + a[0] + (a.size() > 1 ? " with parameter " + a[1] : std::string()) +
                   " since the last clear-log");
}

// expect-anim PATH PARAM VALUE: an animator parameter (bool, or whether a trigger is set) on the
// object or, when it has none, on its children.
R ExpectAnim(Host&, const Args& a) {
    R r;
    engine::GameObject* go = CommandHelpers::Object(a[0], r);
    if (!go) return r;
    auto* animator = go->GetComponent<engine::Animator>();
    if (!animator) animator = go->GetComponentInChildren<engine::Animator>(true);
    if (!animator) return R::Fail(a[0] + " has no Animator");
    int hash = engine::Animator::StringToHash(a[1]);
    bool value = false;
    switch (animator->ParameterKind(a[1])) {
        case engine::Animator::Kind::Bool: value = animator->GetBool(hash); break;
        case engine::Animator::Kind::Trigger: value = animator->GetTrigger(hash); break;
        case engine::Animator::Kind::None: return R::Fail(a[0] + "'s Animator has no parameter " + a[1]);
    }
    std::string text = a[1] + " is " + (value ? "true" : "false");
    if (value != (a[2] == "true")) return R::Fail(text);
    return R::Ok(text);
}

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

// approach PATH DISTANCE: the player stands on the ground DISTANCE metres (across the floor)
// from the object's centre, on the side where it stood, turned to it, its camera aimed at it.
R Approach(Host&, const Args& a) {
    R r;
    engine::GameObject* target = CommandHelpers::Object(a[0], r);
    if (!target) return r;
    double distance = 0;
    CommandHelpers::ParseNumber(a[1], distance);
    if (!Script::Levels::LevelManager::HasInstance()) return R::Fail("this scene has no LevelManager");
    engine::GameObject* player = Script::Levels::LevelManager::Instance()->Player();
    if (!player) return R::Fail("no player is registered with the LevelManager");
    engine::Transform* body = player->transform();
    engine::Vector3 centre = target->transform()->position();

    engine::Vector3 away = body->position() - centre;
    away.y = 0.0f;
    if (away.sqrMagnitude() < 1e-8f) away = engine::Vector3::back();
    away = away.normalized();
    // Keep the player's own height above the ground it stands on.
    float height = body->position().y;
    float lift = 0.0f;
    if (auto under = GroundUnder(body->position().x, body->position().z, height, player)) lift = height - *under;
    engine::Vector3 spot = centre + away * static_cast<float>(distance);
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
    return R::Ok("player at " + engine::FloatText::Format(engine::Vector3::Distance(
                                    engine::Vector3(body->position().x, 0, body->position().z), engine::Vector3(centre.x, 0, centre.z))) +
                 " m from " + a[0]);
}

// expect-focus PATH|none: the object whose root the interaction detector has in focus.
R ExpectFocus(Host& host, const Args& a) {
    auto* detector = engine::ObjectSearch::FindObjectOfType<Script::Interactions::InteractionDetector>(host.runtime());
    if (!detector) return R::Fail("no active InteractionDetector");
    Script::Interactions::InteractableRoot* root = detector->current();
    std::string focused = root ? root->transform()->path() : std::string("none");
    if (a[0] == "none") return root ? R::Fail("in focus: " + focused) : R::Ok("nothing in focus");
    R r;
    engine::GameObject* wanted = CommandHelpers::Object(a[0], r);
    if (!wanted) return r;
    if (!root || root->gameObject() != wanted) return R::Fail("in focus: " + focused);
    return R::Ok("in focus: " + focused);
}

}  // namespace

void QuestCommands::Register(ScenarioRunner& r) {
    using C = ArgumentCheck;
    r.Add("quest-state", 1, 2, "ID [STATE]", QuestState,
          C::OneOf(1, {"WaitingToStart", "Active", "Successful", "Failed", "Abandoned", "Disabled"}));
    r.Add("expect-message", 1, 2, "MESSAGE [PARAMETER]", ExpectMessage);
    r.Add("expect-anim", 3, 3, "PATH PARAM true|false", ExpectAnim, C::OneOf(2, {"true", "false"}));
    r.Add("approach", 2, 2, "PATH DISTANCE", Approach, C::Number(1, 0.0, C::kMaxCoordinate));
    r.Add("expect-focus", 1, 1, "PATH|none", ExpectFocus);
}

}  // namespace app
