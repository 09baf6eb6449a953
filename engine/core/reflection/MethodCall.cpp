/*
 * Calls a method on an object by type and method name, with loosely typed arguments. Invoke finds
 * the component and the registered method, has Convert fit each argument to what the method
 * declares, and only then makes the call. Game objects are handled apart from the registry, with
 * SetActive as their one callable method. Each refusal logs a warning and returns false before
 * anything is called, so true means that the call was made.
 */
#include "engine/core/reflection/MethodCall.h"

#include <algorithm>

#include "engine/core/object/Component.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/platform/Log.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/math/FloatText.h"

namespace engine {

namespace {

// Takes the first live match in component order, so with two components of the type only the first
// is called.
Component* FindComponentOfType(GameObject* go, const TypeInfo* info) {
    for (auto& c : go->components())
        if (info->isInstance(*c) && !c->destroyRequested()) return c.get();
    return nullptr;
}

// Built in place: GCC 12 warns of an uninitialised variant when braced temporaries are copied in.
template <class... V>
std::optional<CallArgument> Arg(V&&... value) {
    return std::optional<CallArgument>(std::in_place, std::forward<V>(value)...);
}

// Accepts exactly these spellings, so "TRUE" is refused, and out is untouched on failure. The
// comma expression stores the value and then returns true.
bool ParseBool(const std::string& s, bool& out) {
    if (s == "true" || s == "True" || s == "1") return out = true, true;
    if (s == "false" || s == "False" || s == "0") return out = false, true;
    return false;
}

}  // namespace

// Nullopt means the argument does not fit. That differs from a filled optional holding the empty
// argument, which is the valid result for a method that takes none.
std::optional<CallArgument> MethodCall::Convert(const CallArgument& argument, MethodArgument wanted) {
    switch (wanted) {
        // Whatever was passed is dropped here, so an event that carries a value can still call a
        // method without parameters.
        case MethodArgument::None: return Arg();
        case MethodArgument::String:
            if (auto* s = std::get_if<std::string>(&argument)) return Arg(*s);
            // A missing argument becomes an empty string; for float, int and bool it is refused,
            // since no default is made up.
            if (std::holds_alternative<std::monostate>(argument)) return Arg(std::string());
            return std::nullopt;
        case MethodArgument::Float:
            if (auto* f = std::get_if<float>(&argument)) return Arg(*f);
            if (auto* i = std::get_if<int>(&argument)) return Arg(static_cast<float>(*i));
            if (auto* s = std::get_if<std::string>(&argument)) {
                float v = 0;
                if (FloatText::Parse(*s, v)) return Arg(v);
            }
            return std::nullopt;
        case MethodArgument::Int:
            if (auto* i = std::get_if<int>(&argument)) return Arg(*i);
            // Only whole numbers pass, so nothing is rounded silently: 3.0 becomes 3, while 2.5
            // does not survive the round trip through int and is refused.
            if (auto* f = std::get_if<float>(&argument); f && static_cast<float>(static_cast<int>(*f)) == *f)
                return Arg(static_cast<int>(*f));
            if (auto* s = std::get_if<std::string>(&argument)) {
                float v = 0;
                // Text is read as a float first and held to the same rule, so "3.0" fits an int
                // parameter and "2.5" does not.
                if (FloatText::Parse(*s, v) && static_cast<float>(static_cast<int>(v)) == v)
                    return Arg(static_cast<int>(v));
            }
            return std::nullopt;
        case MethodArgument::Bool:
            if (auto* b = std::get_if<bool>(&argument)) return Arg(*b);
            if (auto* s = std::get_if<std::string>(&argument)) {
                bool v = false;
                if (ParseBool(*s, v)) return Arg(v);
            }
            return std::nullopt;
    }
    return std::nullopt;
}

bool MethodCall::Invoke(Object* target, const std::string& typeName, const std::string& method,
                        const CallArgument& argument) {
    return Invoke(target, typeName, method, std::vector<CallArgument>{argument});
}

bool MethodCall::Invoke(Object* target, const std::string& typeName, const std::string& method,
                        const std::vector<CallArgument>& arguments) {
    // No arguments and one empty argument mean the same from here on.
    CallArgument argument = arguments.empty() ? CallArgument() : arguments[0];
    auto* go = dynamic_cast<GameObject*>(target);
    if (typeName == "GameObject") {
        // A component stands for the object that carries it, so the call works on either kind of
        // target.
        if (!go) go = dynamic_cast<Component*>(target) ? dynamic_cast<Component*>(target)->gameObject() : nullptr;
        auto arg = Convert(argument, MethodArgument::Bool);
        if (go && method == "SetActive" && arg && arguments.size() <= 1) {
            go->SetActive(std::get<bool>(*arg));
            return true;
        }
        Log::Warning("GameObject has no callable method " + method + " with that argument.");
        return false;
    }
    const TypeInfo* info = TypeRegistry::Instance().Find(typeName);
    if (!info) {
        Log::Warning("No component type named " + typeName + " for the call of " + method + ".");
        return false;
    }
    // A game object is searched for the type, but a component is taken as it is: the isInstance
    // check below refuses one of another type without looking at its neighbours.
    Component* component = go ? FindComponentOfType(go, info) : dynamic_cast<Component*>(target);
    if (!component || !info->isInstance(*component)) {
        Log::Warning("The call's target " + target->name() + " has no " + typeName + " component.");
        return false;
    }
    const MethodInfo* m = info->FindMethod(method);
    if (!m) {
        Log::Warning(typeName + " has no method " + method + " that scene events may call.");
        return false;
    }
    // One empty argument is what a call without an argument passes.
    std::size_t given = arguments.size() == 1 && std::holds_alternative<std::monostate>(arguments[0]) ? 0 : arguments.size();
    // One argument is let through even when the method takes none, and Convert then drops it. With
    // arity 0 the limit is max(0, 1) = 1, so one argument passes and two are refused.
    if (given > static_cast<std::size_t>(std::max(m->arity(), 1))) {
        Log::Warning(typeName + "." + method + " takes " + std::to_string(m->arity()) + " argument(s), not " +
                     std::to_string(given) + ".");
        return false;
    }
    auto arg = Convert(argument, m->argument);
    if (!arg) {
        Log::Warning("The argument does not fit " + typeName + "." + method + ".");
        return false;
    }
    if (m->invokeTwo) {
        // A second argument left out is converted as an empty one, which only a string or a none
        // parameter accepts. Both are converted before the call, so a bad second argument keeps
        // the method from running at all.
        auto second = Convert(arguments.size() > 1 ? arguments[1] : CallArgument(), m->secondArgument);
        if (!second) {
            Log::Warning("The second argument does not fit " + typeName + "." + method + ".");
            return false;
        }
        m->invokeTwo(*component, *arg, *second);
        return true;
    }
    m->invoke(*component, *arg);
    return true;
}

}  // namespace engine
