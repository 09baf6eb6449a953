/*
 * Turns quest definitions into running progress. Loaded quests pass through Adopt, which
 * subscribes to the messages their conditions name and records their starting values. From then on
 * OnMessage counts arrivals and hands met conditions to SetQuestState and SetNodeState, which
 * store the new state, announce it and run its actions. A node turned True goes further: it
 * activates its successors and may set the state of its quest. quests_ and authored_ run in
 * parallel by index, so an entry must go into both or neither.
 */
#include "engine/quest/QuestSystem.h"

#include <algorithm>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/core/platform/Log.h"
#include "engine/quest/MessageBus.h"
#include "engine/quest/QuestDefinitions.h"

namespace engine {

QuestSystem::QuestSystem(Runtime& runtime) : world_(runtime), bus_(runtime.Get<MessageBus>()) {}

// The bus was made first (by the constructor), so it is destroyed after this system.
QuestSystem::~QuestSystem() { bus_.RemoveListener(this); }

void QuestSystem::LoadFolder(const std::string& folder) {
    std::vector<Quest> loaded;
    QuestDefinitions::LoadFolder(folder, loaded);
    Adopt(std::move(loaded));
}

void QuestSystem::LoadText(const std::string& text, const std::string& file) {
    std::vector<Quest> loaded;
    QuestDefinitions::Parse(text, file, loaded);
    Adopt(std::move(loaded));
}

// The shared end of both loaders. Ids are checked against quests_ as it fills, so of two quests
// with one id the first stays, even when both arrive in the same batch.
void QuestSystem::Adopt(std::vector<Quest> loaded) {
    for (auto& quest : loaded) {
        if (Find(quest.id)) {
            Log::Error("Quest System: quest '" + quest.id + "' is already loaded; the second definition is skipped");
            continue;
        }
        if (quest.start) Listen(*quest.start);
        for (const auto& node : quest.nodes)
            if (node.condition) Listen(*node.condition);
        // The starting values are copied while `quest` is still whole, since the push_back below
        // moves its contents away. A missing condition is recorded as 0, which keeps the node
        // indexes aligned.
        AuthoredQuest& authored = authored_.emplace_back();
        authored.state = quest.state;
        authored.startReceived = quest.start ? quest.start->received : 0;
        for (const auto& node : quest.nodes)
            authored.nodes.push_back({node.state, node.condition ? node.condition->received : 0});
        quests_.push_back(std::move(quest));
    }
}

// Entry i of authored_ belongs to quest i, and its nodes follow the same order, so plain indexes
// pair them. The bus registrations stay as they are.
void QuestSystem::Restart() {
    for (std::size_t i = 0; i < quests_.size(); ++i) {
        Quest& quest = quests_[i];
        const AuthoredQuest& authored = authored_[i];
        quest.state = authored.state;
        if (quest.start) quest.start->received = authored.startReceived;
        for (std::size_t n = 0; n < quest.nodes.size(); ++n) {
            quest.nodes[n].state = authored.nodes[n].state;
            if (quest.nodes[n].condition) quest.nodes[n].condition->received = authored.nodes[n].received;
        }
    }
}

void QuestSystem::Listen(const QuestCondition& condition) {
    // One registration per message name; the parameter is matched here, per condition.
    bus_.AddListener(this, condition.message);
}

// The pointer leads into quests_ and can dangle once loading makes that vector grow, so keep the
// id rather than the pointer.
const Quest* QuestSystem::FindQuest(const std::string& id) const {
    auto it = std::find_if(quests_.begin(), quests_.end(), [&](const Quest& q) { return q.id == id; });
    return it == quests_.end() ? nullptr : &*it;
}

Quest* QuestSystem::Find(const std::string& id) { return const_cast<Quest*>(FindQuest(id)); }

// An unknown id gives the same answer as a quest that has not started; FindQuest tells the two
// apart.
QuestState QuestSystem::GetQuestState(const std::string& id) const {
    const Quest* quest = FindQuest(id);
    if (!quest) {
        Log::Warning("Quest System: no quest '" + id + "'");
        return QuestState::WaitingToStart;
    }
    return quest->state;
}

// Unlike GetQuestState, this logs nothing when the quest or node is unknown.
QuestNodeState QuestSystem::GetNodeState(const std::string& questId, const std::string& nodeId) const {
    const Quest* quest = FindQuest(questId);
    if (!quest) return QuestNodeState::Inactive;
    for (const auto& node : quest->nodes)
        if (node.id == nodeId) return node.state;
    return QuestNodeState::Inactive;
}

bool QuestSystem::SetQuestState(const std::string& id, QuestState state) {
    Quest* quest = Find(id);
    if (!quest) {
        Log::Warning("Quest System: no quest '" + id + "' to set to " + QuestStateName(state));
        return false;
    }
    if (quest->state == state) return true;
    quest->state = state;
    if (debug_) Log::Info("Quest System: quest '" + id + "' is now " + QuestStateName(state));
    std::string questId = quest->id;  // the quest list does not change while loaded, but stay safe
    bus_.Send(nullptr, kStateChangedMessage, questId, {MessageValue{}, MessageValue{state}});
    // Run gets the state set by this call, not one read back from the quest, so the actions match
    // the announcement just made.
    if (Quest* q = Find(questId)) Run(q->actions, static_cast<int>(state), "quest '" + questId + "'");
    return true;
}

bool QuestSystem::SetNodeState(const std::string& questId, const std::string& nodeId, QuestNodeState state) {
    Quest* quest = Find(questId);
    QuestNode* node = quest ? quest->FindNode(nodeId) : nullptr;
    if (!node) {
        Log::Warning("Quest System: no node '" + nodeId + "' in quest '" + questId + "'");
        return false;
    }
    if (node->state == state) return true;
    node->state = state;
    // Each activation starts a fresh count: a node that needs 3 messages and had received 2 needs
    // 3 again once it is reactivated.
    if (state == QuestNodeState::Active && node->condition) node->condition->received = 0;
    if (debug_)
        Log::Info("Quest System: node '" + nodeId + "' of quest '" + questId + "' is now " + QuestNodeStateName(state));
    bus_.Send(nullptr, kStateChangedMessage, questId, {MessageValue{TextField{nodeId}}, MessageValue{state}});
    // Look the node up again after each call out: nothing may hold pointers across them.
    if (QuestNode* n = Find(questId)->FindNode(nodeId))
        Run(n->actions, static_cast<int>(state), "node '" + nodeId + "' of quest '" + questId + "'");
    if (state != QuestNodeState::True) return true;
    QuestNode* done = Find(questId)->FindNode(nodeId);
    // Copied out because the calls below send messages and run actions, after which `done` must
    // not be used.
    std::vector<std::string> next = done->next;
    std::optional<QuestState> result = done->questResult;
    // Successors are activated before the quest's own result is set. Their calls end at the True
    // test above, so activation by itself does not cascade.
    for (const auto& id : next) SetNodeState(questId, id, QuestNodeState::Active);
    if (result) SetQuestState(questId, *result);
    return true;
}

// The lists are keyed by the state's number, which lets quests and nodes share this method despite
// their different enumerations. A state without an entry runs nothing.
void QuestSystem::Run(QuestActionList& actions, int state, const std::string& owner) {
    auto it = actions.find(state);
    if (it == actions.end()) return;
    for (auto& action : it->second) {
        if (debug_) Log::Info("Quest System: " + owner + " runs " + action->GetEditorName());
        action->SetWorld(world_);
        action->Execute();
    }
}

void QuestSystem::OnMessage(const MessageArgs& args) {
    // Which conditions this message completes is decided before anything changes, so a node
    // that the message activates does not count the same message.
    std::vector<std::string> startQuests;
    std::vector<std::pair<std::string, std::string>> doneNodes;
    for (auto& quest : quests_) {
        if (quest.state == QuestState::WaitingToStart && quest.start && quest.start->Matches(args.message, args.parameter)) {
            // With a count of 2 the first matching message leaves 1 and the second starts the
            // quest; a count of 1 or less is met by the first.
            if (++quest.start->received >= quest.start->count) startQuests.push_back(quest.id);
            continue;
        }
        if (quest.state != QuestState::Active) continue;
        for (auto& node : quest.nodes) {
            if (node.state != QuestNodeState::Active || !node.condition) continue;
            if (!node.condition->Matches(args.message, args.parameter)) continue;
            if (++node.condition->received >= node.condition->count) doneNodes.emplace_back(quest.id, node.id);
        }
    }
    for (const auto& id : startQuests) SetQuestState(id, QuestState::Active);
    // The node is checked again because an entry handled earlier, or its actions, may have moved
    // it out of Active since the scan.
    for (const auto& [questId, nodeId] : doneNodes)
        if (GetNodeState(questId, nodeId) == QuestNodeState::Active) SetNodeState(questId, nodeId, QuestNodeState::True);
}

}  // namespace engine
