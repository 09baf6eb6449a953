/*
 * Converts node states to names and back through one table indexed by the enum's number, so the
 * names must stay in the enum's order.
 */
#include "engine/quest/QuestNodeState.h"

#include <array>

namespace engine {

namespace {
constexpr std::array<const char*, 3> kNames = {"Inactive", "Active", "True"};
}  // namespace

const char* QuestNodeStateName(QuestNodeState state) {
    auto index = static_cast<std::size_t>(state);
    // A number outside the table gives empty text, which does not parse back.
    return index < kNames.size() ? kNames[index] : "";
}

std::optional<QuestNodeState> ParseQuestNodeState(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<QuestNodeState>(i);
    return std::nullopt;
}

}  // namespace engine
