#pragma once

#include <functional>

namespace Script::Uis {

// A conversation-started and a conversation-ended handler of the dialogue system, added
// together and removed together (only while the dialogue system still exists).
class ConversationHandlers {
public:
    void Add(std::function<void()> onStart, std::function<void()> onEnd);
    void Remove();

private:
    int startedToken_ = 0;
    int endedToken_ = 0;
    bool added_ = false;
};

}  // namespace Script::Uis
