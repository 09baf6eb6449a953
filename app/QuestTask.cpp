/*
 * Picks the next thing to do from the active quest nodes and the objects now in the level. Next
 * takes quests and nodes in their stored order and gives each active node with a condition to For,
 * which chooses a use, a shot or a delivery by the node's message. A node the level cannot serve
 * now is passed over for the next one. The task holds plain pointers into the level, good only
 * while those objects live, whereas Open goes by the stored ids.
 */
#include "app/QuestTask.h"

#include "Script/Dialogues/NpcAktor.h"
#include "Script/Interactions/InteractProvider/CarryableItem.h"
#include "Script/Interactions/InteractProvider/InteractionProviderBase.h"
#include "Script/Interactions/InteractProvider/PhysGrabProvider.h"
#include "Script/Interactions/InteractProvider/PlayDialogueProvider.h"
#include "Script/Interactions/InteractProvider/WeaponInteractProvider.h"
#include "Script/Quests/MessageSytemOnTrigger.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/ObjectSearch.h"
#include "engine/physics/Collider.h"
#include "engine/quest/QuestSystem.h"

namespace app {

namespace {

namespace Ip = Script::Interactions::InteractProvider;

// Whom the gun is for: the conversation actor nearest the gun that nobody talks with (a villager
// one talks with is never shot at).
engine::GameObject* ShotTarget(engine::Runtime& world, const engine::Vector3& from) {
    engine::GameObject* best = nullptr;
    float nearest = 0.0f;
    for (auto* actor : engine::ObjectSearch::FindObjectsOfType<Script::Dialogues::NpcAktor>(world)) {
        engine::GameObject* go = actor->gameObject();
        if (go->GetComponent<Ip::PlayDialogueProvider>()) continue;
        const float d = engine::Vector3::Distance(from, go->transform()->position());
        // The first candidate is taken whatever its distance, as `nearest` holds no real distance
        // before that. On a tie the earlier one stays.
        if (!best || d < nearest) best = go, nearest = d;
    }
    return best;
}

// The thing named `name` that the player can take into the hands or grab.
engine::GameObject* Carriable(engine::Runtime& world, const std::string& name) {
    // Carryable items are searched first, so one of them wins over a grabbable object of the same
    // name.
    for (auto* item : engine::ObjectSearch::FindObjectsOfType<Ip::CarryableItem>(world))
        if (item->gameObject()->name() == name) return item->gameObject();
    for (auto* grab : engine::ObjectSearch::FindObjectsOfType<Ip::PhysGrabProvider>(world))
        if (grab->gameObject()->name() == name) return grab->gameObject();
    return nullptr;
}

// What the level offers for one open node; none when it offers nothing for it now.
std::optional<QuestTask> For(engine::Runtime& world, const engine::Quest& quest, const engine::QuestNode& node,
                             const std::vector<Ip::InteractionProviderBase*>& providers) {
    QuestTask task;
    task.quest = quest.id;
    task.node = node.id;
    const std::string& message = node.condition->message;
    const std::string& parameter = node.condition->parameter;
    // An "Interact" without a parameter matches none of the three branches and ends as no task.
    if (message == "Interact" && !parameter.empty()) {
        // The exit is left out, so a node that only the gate could satisfy gives no task and Next
        // goes on.
        for (Ip::InteractionProviderBase* p : providers)
            if (p->interactionId == parameter && p->CanInteract() && !QuestTask::IsExit(p->gameObject())) {
                task.provider = p;
                return task;
            }
    } else if (message == "Shoot") {
        task.kind = QuestTask::Kind::Shoot;
        task.gun = engine::ObjectSearch::FindObjectOfType<Ip::WeaponInteractProvider>(world);
        // Without a gun there is no point to measure from; the target stays null and the node
        // gives no task.
        task.target = task.gun ? ShotTarget(world, task.gun->transform()->position()) : nullptr;
        if (task.target) return task;
    } else if (!parameter.empty()) {
        task.kind = QuestTask::Kind::Bring;
        // The loop does not stop at a match, so of several matching volumes the last one is kept.
        // A volume that has already triggered does not count.
        for (auto* volume : engine::ObjectSearch::FindObjectsOfType<Script::Quests::MessageSytemOnTrigger>(world))
            if (volume->_massage == message && volume->_parameter == parameter && !volume->_isTriggered)
                task.place = volume->gameObject();
        task.target = Carriable(world, parameter);
        if (task.place && task.target) return task;
    }
    return std::nullopt;
}

}  // namespace

std::optional<QuestTask> QuestTask::Next(engine::Runtime& world) {
    // Searched once here and shared by all the nodes tried below.
    const auto providers = engine::ObjectSearch::FindObjectsOfType<Ip::InteractionProviderBase>(world);
    for (const engine::Quest& quest : world.Get<engine::QuestSystem>().quests()) {
        if (quest.state != engine::QuestState::Active) continue;
        for (const engine::QuestNode& node : quest.nodes) {
            // For reads the condition without a test of its own, so nodes without one must be
            // dropped here.
            if (node.state != engine::QuestNodeState::Active || !node.condition) continue;
            if (std::optional<QuestTask> task = For(world, quest, node, providers)) return task;
        }
    }
    return std::nullopt;
}

// A quest or node whose id is no longer found counts as closed.
bool QuestTask::Open(engine::Runtime& world) const {
    for (const engine::Quest& q : world.Get<engine::QuestSystem>().quests())
        if (q.id == quest)
            for (const engine::QuestNode& n : q.nodes)
                if (n.id == node) return q.state == engine::QuestState::Active && n.state == engine::QuestNodeState::Active;
    return false;
}

bool QuestTask::IsExit(const engine::GameObject* go) { return go && go->name() == "Gerbang"; }

engine::Vector3 QuestTask::Middle(const engine::GameObject* go) {
    // The collider's centre is local to the object, so it is transformed to be in the same space
    // as the position returned below. `go` must not be null here, unlike in IsExit.
    if (auto* c = go->GetComponent<engine::Collider>()) return go->transform()->TransformPoint(c->center());
    return go->transform()->position();
}

}  // namespace app
