#include "app/commands/QuestCommands.h"

#include "app/Approach.h"
#include "app/commands/ArgumentCheck.h"
#include "app/commands/CommandHelpers.h"
#include "app/Host.h"
#include "app/MessageLogger.h"
#include "app/ScenarioRunner.h"
#include "Script/Interactions/InteractionDetector.h"
#include "Script/Levels/LevelManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/ObjectSearch.h"
#include "engine/math/FloatText.h"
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

// approach PATH DISTANCE: the player stands on the ground DISTANCE metres (across the floor)
// from the object's centre, on the side where it stood, turned to it, its camera aimed at it.
R ApproachCommand(Host&, const Args& a) {
    R r;
    engine::GameObject* target = CommandHelpers::Object(a[0], r);
    if (!target) return r;
    double distance = 0;
    CommandHelpers::ParseNumber(a[1], distance);
    if (!Script::Levels::LevelManager::HasInstance()) return R::Fail("this scene has no LevelManager");
    engine::GameObject* player = Script::Levels::LevelManager::Instance()->Player();
    if (!player) return R::Fail("no player is registered with the LevelManager");
    const float at = app::Approach::Stand(player, target, static_cast<float>(distance));
    return R::Ok("player at " + engine::FloatText::Format(at) + " m from " + a[0]);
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
    r.Add("approach", 2, 2, "PATH DISTANCE", ApproachCommand, C::Number(1, 0.0, C::kMaxCoordinate));
    r.Add("expect-focus", 1, 1, "PATH|none", ExpectFocus);
}

}  // namespace app
