#pragma once

#include <functional>
#include <string>

#include "engine/core/reflection/PersistentCall.h"

namespace engine {

class Component;

// What an argument-taking method accepts from scene events and scenarios.
enum class MethodArgument { None, String, Float, Int, Bool };

// A method that scene events (and the host's `call`) may invoke by name.
struct MethodInfo {
    std::string name;
    MethodArgument argument = MethodArgument::None;
    std::function<void(Component&, const CallArgument&)> invoke;
    // A method of two arguments: what the second accepts, and the call with both (invoke then
    // passes an empty second one).
    MethodArgument secondArgument = MethodArgument::None;
    std::function<void(Component&, const CallArgument&, const CallArgument&)> invokeTwo;

    int arity() const {
        if (secondArgument != MethodArgument::None) return 2;
        return argument != MethodArgument::None ? 1 : 0;
    }
};

}  // namespace engine
