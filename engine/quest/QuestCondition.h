#pragma once

#include <string>

namespace engine {

// Counts messages on the message bus: it holds once `count` messages named `message` (with
// `parameter`, or any parameter when that is empty) have arrived while it was counting.
struct QuestCondition {
    std::string message;
    std::string parameter;
    int count = 1;
    int received = 0;  // progress, from the moment the condition started counting

    bool Matches(const std::string& sentMessage, const std::string& sentParameter) const {
        return !message.empty() && message == sentMessage && (parameter.empty() || parameter == sentParameter);
    }
};

}  // namespace engine
