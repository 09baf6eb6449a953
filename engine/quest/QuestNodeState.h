#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The state of one node (a step) of a quest: not reached yet, waiting for its condition, done.
enum class QuestNodeState {
    Inactive = 0,
    Active = 1,
    True = 2,
};

const char* QuestNodeStateName(QuestNodeState state);
std::optional<QuestNodeState> ParseQuestNodeState(std::string_view name);

}  // namespace engine
