#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/quest/QuestAction.h"

namespace engine {

// The quest action types that quest definitions may name, with the text fields each one takes.
// Like the component type registry, this is a table of types filled once at start-up by the
// types themselves; it holds no state of any world.
class QuestActionTypes {
public:
    struct Field {
        std::string name;
        std::function<std::string&(QuestAction&)> access;
    };
    struct Type {
        std::string name;
        std::function<std::unique_ptr<QuestAction>()> create;
        std::vector<Field> fields;
    };

    static QuestActionTypes& Instance();

    void Register(Type type);
    const Type* Find(const std::string& name) const;

private:
    std::map<std::string, Type> types_;
};

// Registers T from a static object next to its class:
//   const engine::QuestActionRegistration<GameEventQuestAction> reg("GameEventQuestAction",
//       {{"_eventName", &GameEventQuestAction::_eventName}});
template <class T>
struct QuestActionRegistration {
    QuestActionRegistration(std::string name, std::vector<std::pair<std::string, std::string T::*>> fields) {
        QuestActionTypes::Type type;
        type.name = std::move(name);
        type.create = [] { return std::unique_ptr<QuestAction>(new T()); };
        for (auto& field : fields) {
            std::string T::*member = field.second;
            type.fields.push_back({field.first, [member](QuestAction& a) -> std::string& { return static_cast<T&>(a).*member; }});
        }
        QuestActionTypes::Instance().Register(std::move(type));
    }
};

}  // namespace engine
