#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/quest/QuestAction.h"

namespace engine {

// The actions a quest or a node runs when it enters a state, keyed by that state's number.
using QuestActionList = std::map<int, std::vector<std::unique_ptr<QuestAction>>>;

}  // namespace engine
