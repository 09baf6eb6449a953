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
};

}  // namespace engine
