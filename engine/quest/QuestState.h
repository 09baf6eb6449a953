#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The state of a whole quest. The numbers are part of saved and authored data.
enum class QuestState {
    WaitingToStart = 0,
    Active = 1,
    Successful = 2,
    Failed = 3,
    Abandoned = 4,
    Disabled = 5,
};

// "WaitingToStart", "Active", ...; "" for a number outside the enumeration.
const char* QuestStateName(QuestState state);
// The state of that name (exact, case-sensitive); none for any other text.
std::optional<QuestState> ParseQuestState(std::string_view name);

}  // namespace engine
