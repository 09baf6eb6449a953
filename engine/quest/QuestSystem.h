#pragma once

#include <string>
#include <vector>

#include "engine/core/System.h"
#include "engine/quest/MessageHandler.h"
#include "engine/quest/Quest.h"

namespace engine {

class MessageBus;
class Runtime;

// The quest system: the quests of content/quests/ and their progress in this world.
//
// Quests advance on the message bus: an active node of an active quest counts the messages
// its condition names; when enough have arrived the node turns true. Every change of state
// runs the actions authored for the new state and is announced on the bus as "Quest State
// Changed", with the quest's id as parameter and two values:
//  - a change of the whole quest: nothing, then the new QuestState;
//  - a change of one node: the node's id as a TextField (not plain text), then its QuestNodeState.
// The message is sent after the state is stored and before the actions run.
//
// A system of the runtime: world().Get<QuestSystem>().
class QuestSystem : public System, public MessageHandler {
public:
    static constexpr const char* kStateChangedMessage = "Quest State Changed";
    static constexpr const char* kDefaultFolder = "content/quests";

    explicit QuestSystem(Runtime& runtime);
    ~QuestSystem() override;
    QuestSystem(const QuestSystem&) = delete;
    QuestSystem& operator=(const QuestSystem&) = delete;

    // Adds the definitions of every file of the folder / of one JSON text (see QuestDefinitions).
    // A quest whose id is already loaded is skipped with an error.
    void LoadFolder(const std::string& folder);
    void LoadText(const std::string& text, const std::string& file);

    // The quest system's global debug flag: quest actions log what they do while it is on.
    bool debug() const { return debug_; }
    void SetDebug(bool on) { debug_ = on; }

    const std::vector<Quest>& quests() const { return quests_; }
    const Quest* FindQuest(const std::string& id) const;
    // WaitingToStart for an unknown quest (and a warning).
    QuestState GetQuestState(const std::string& id) const;
    // Inactive for an unknown quest or node.
    QuestNodeState GetNodeState(const std::string& questId, const std::string& nodeId) const;
    // False (with a warning) for an unknown quest or node; true and nothing more when the state
    // is already that one.
    bool SetQuestState(const std::string& id, QuestState state);
    bool SetNodeState(const std::string& questId, const std::string& nodeId, QuestNodeState state);

    // Puts every quest back as it was authored (states and counted messages), quietly: no
    // state message is sent and no action runs. A new game starts from here.
    void Restart();

    void OnMessage(const MessageArgs& args) override;

private:
    void Adopt(std::vector<Quest> loaded);
    void Listen(const QuestCondition& condition);
    using System::Run;
    void Run(QuestActionList& actions, int state, const std::string& owner);
    Quest* Find(const std::string& id);

    Runtime& world_;
    MessageBus& bus_;
    std::vector<Quest> quests_;
    // What Restart puts back: each quest's state and progress as loaded, in the order of quests_.
    struct AuthoredNode {
        QuestNodeState state;
        int received;
    };
    struct AuthoredQuest {
        QuestState state;
        int startReceived;
        std::vector<AuthoredNode> nodes;
    };
    std::vector<AuthoredQuest> authored_;
    bool debug_ = false;
};

}  // namespace engine
