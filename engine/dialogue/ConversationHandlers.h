#pragma once

#include <functional>

namespace engine {

class Runtime;

// A conversation-started and a conversation-ended handler of the dialogue system, added
// together and removed together (only while the dialogue system still exists), in the world of
// the component that holds them.
class ConversationHandlers {
public:
    void Add(Runtime& world, std::function<void()> onStart, std::function<void()> onEnd);
    void Remove();

private:
    Runtime* world_ = nullptr;
    int startedToken_ = 0;
    int endedToken_ = 0;
    bool added_ = false;
};

}  // namespace engine
