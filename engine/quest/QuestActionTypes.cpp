/*
 * Holds the process-wide table of quest action types, built on first use so that static
 * registration objects can fill it in whatever order they run.
 */
#include "engine/quest/QuestActionTypes.h"

namespace engine {

QuestActionTypes& QuestActionTypes::Instance() {
    static QuestActionTypes types;
    return types;
}

void QuestActionTypes::Register(Type type) {
    std::string name = type.name;
    // Registering a name again replaces the earlier type.
    types_[name] = std::move(type);
}

const QuestActionTypes::Type* QuestActionTypes::Find(const std::string& name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

}  // namespace engine
