#pragma once

#include <memory>
#include <string>
#include <variant>

#include "engine/core/object/Object.h"

namespace engine {

// An argument given to an editor-wired call: none, text, number, whole number or bool.
using CallArgument = std::variant<std::monostate, std::string, float, int, bool>;

// One editor-wired call of an event: a method of a registered component type on a target.
struct PersistentCall {
    std::shared_ptr<ObjectLife> target;  // the game object (or component) the call goes to
    std::string targetPath;              // as authored, for log lines
    std::string componentType;           // registered type name
    std::string method;
    CallArgument argument;
};

}  // namespace engine
