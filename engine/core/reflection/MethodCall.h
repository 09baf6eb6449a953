#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/reflection/MethodInfo.h"
#include "engine/core/reflection/PersistentCall.h"

namespace engine {

class Object;

// Calls a registered method by name, as scene events and the host's `call` do.
class MethodCall {
public:
    // `target` is a game object (its component of `typeName` is used) or a component.
    // "GameObject" as the type name offers SetActive(bool). Logs and returns false on a miss.
    static bool Invoke(Object* target, const std::string& typeName, const std::string& method,
                       const CallArgument& argument);
    // With as many arguments as the method takes (missing ones are empty; more are refused).
    static bool Invoke(Object* target, const std::string& typeName, const std::string& method,
                       const std::vector<CallArgument>& arguments);
    // Converts an argument to what a method takes; text converts to numbers and bools.
    static std::optional<CallArgument> Convert(const CallArgument& argument, MethodArgument wanted);
};

}  // namespace engine
