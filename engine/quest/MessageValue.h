#pragma once

#include <string>
#include <variant>

#include "engine/quest/QuestNodeState.h"
#include "engine/quest/QuestState.h"
#include "engine/quest/TextField.h"

namespace engine {

// One value carried by a message on the message bus; std::monostate is "nothing".
using MessageValue = std::variant<std::monostate, std::string, int, float, bool, QuestState, QuestNodeState, TextField>;

// The value as a log line shows it: nothing as empty text, states by their names, numbers in
// their shortest form.
std::string MessageValueText(const MessageValue& value);

}  // namespace engine
