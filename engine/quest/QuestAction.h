#pragma once

#include <string>

namespace engine {

class Runtime;

// Something a quest does when its content is reached: the base of every quest action. The
// quest system owns its actions as part of the quest definitions; an action keeps no state
// between executions.
class QuestAction {
public:
    virtual ~QuestAction() = default;
    // How the action reads in a quest's editor and in the quest system's debug log.
    virtual std::string GetEditorName() const { return typeName; }
    virtual void Execute() = 0;

    // The world of the quest system that runs the action (it sets it before each execution).
    Runtime& world() const { return *world_; }
    void SetWorld(Runtime& world) { world_ = &world; }

    // The registered type name the definition named (set by the quest system when it loads).
    std::string typeName;

private:
    Runtime* world_ = nullptr;
};

}  // namespace engine
