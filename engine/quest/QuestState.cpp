/*
 * Converts quest states to names and back; a name's position is its state's number, so "Failed"
 * parses to state 3.
 */
#include "engine/quest/QuestState.h"

#include <array>

namespace engine {

namespace {
constexpr std::array<const char*, 6> kNames = {"WaitingToStart", "Active", "Successful", "Failed", "Abandoned", "Disabled"};
}  // namespace

const char* QuestStateName(QuestState state) {
    auto index = static_cast<std::size_t>(state);
    return index < kNames.size() ? kNames[index] : "";
}

// The match is exact, case included: "active" gives nullopt, which the definition reader reports
// as an unknown state.
std::optional<QuestState> ParseQuestState(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<QuestState>(i);
    return std::nullopt;
}

}  // namespace engine
