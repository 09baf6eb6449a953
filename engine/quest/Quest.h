#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/quest/QuestActionList.h"
#include "engine/quest/QuestCondition.h"
#include "engine/quest/QuestNode.h"
#include "engine/quest/QuestState.h"

namespace engine {

// One quest as authored in content/quests/ and as it stands now. A quest waiting to start
// becomes active when its `start` condition holds (or when it is set active).
struct Quest {
    std::string id;
    std::string title;
    QuestState state = QuestState::WaitingToStart;
    std::optional<QuestCondition> start;
    std::vector<QuestNode> nodes;
    QuestActionList actions;

    QuestNode* FindNode(const std::string& nodeId) {
        for (auto& n : nodes)
            if (n.id == nodeId) return &n;
        return nullptr;
    }
};

}  // namespace engine
