#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/quest/QuestActionList.h"
#include "engine/quest/QuestCondition.h"
#include "engine/quest/QuestNodeState.h"
#include "engine/quest/QuestState.h"

namespace engine {

// One step of a quest. While it is active (and its quest is active) its condition counts; when
// the condition holds the node turns true, the nodes named in `next` turn active, and the quest
// takes `questResult` when one is set.
struct QuestNode {
    std::string id;
    std::string title;
    QuestNodeState state = QuestNodeState::Inactive;
    std::optional<QuestCondition> condition;
    std::vector<std::string> next;
    std::optional<QuestState> questResult;
    QuestActionList actions;
};

}  // namespace engine
