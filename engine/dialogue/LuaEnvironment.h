#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/System.h"
#include "engine/dialogue/LuaBudget.h"

struct lua_State;

namespace engine {

// A Lua value as a registered C++ function receives it: nil, bool, number or string.
// Arguments of other Lua types (tables, functions, ...) arrive as nil.
using LuaValue = std::variant<std::monostate, bool, double, std::string>;

// The Lua 5.4 environment in which the dialogue database's scripts and conditions run.
//
// Only the base, string, table and math libraries are opened; io, os, package and debug are
// not, and base's dofile and loadfile are removed. Scripts (and base's load) accept text chunks
// only, load takes at most kMaxChunkBytes, and collectgarbage only answers "count".
//
// Every call runs under LuaBudget (instructions and wall-clock time, per call and per frame,
// memory): over budget a script stops, counts as failed (a condition as false) and one error
// line names it. Nothing a script does escapes the budget: pcall and xpcall do not catch the
// stop, a message handler is skipped once the budget is spent, metatables with finalizers
// (__gc, which run where no hook reaches) are refused, the string library's pattern
// functions charge every step of their search, and table.insert, remove, move and sort charge
// the elements they are about to touch.
//
// Nothing here throws or aborts: a syntax error, a runtime error (a call of a missing function
// included), a script over budget and a C++ exception from a registered function each end the
// script and write one Log::Error line with the message, the entry and the script text.
//
// Variables follow the dialogue database's convention: the global table `Variable` holds them
// (Variable["Mute"]). A read looks in `Variable` first and then at the plain global of that
// name; a write goes into `Variable`.
//
// A system of the runtime: the game reaches its world's with world().Get<LuaEnvironment>(), so
// a fresh world starts with fresh variables; tests may also construct their own.
class LuaEnvironment : public System {
public:
    using Function = std::function<void(const std::vector<LuaValue>&)>;

    // The longest text base's load compiles.
    static constexpr std::size_t kMaxChunkBytes = 64u * 1024u;

    // An environment of its own (every top-level call its own frame), or one world's.
    LuaEnvironment();
    explicit LuaEnvironment(Runtime& world);
    ~LuaEnvironment() override;
    LuaEnvironment(const LuaEnvironment&) = delete;
    LuaEnvironment& operator=(const LuaEnvironment&) = delete;


    // Makes the global `name` a Lua function that calls `function` with its arguments.
    // Registering a name again replaces the earlier binding.
    void RegisterFunction(std::string_view name, Function function);
    // Removes the binding; the global `name` becomes nil if it still holds this binding
    // (a global that a script has since overwritten is left alone). A Lua reference to the
    // removed function that a script kept raises a Lua error when it is called.
    void UnregisterFunction(std::string_view name);

    // Runs a script; false (and an error line) when it does not compile, fails while running or
    // goes over its budget. `chunkName` names it in the log (a dialogue entry, "scenario").
    bool Run(std::string_view code, std::string_view chunkName = "script");
    // Evaluates a condition expression by Lua's truth rules. An empty (or blank) condition is
    // true; a condition that fails to compile or to run is false (and logged).
    bool Evaluate(std::string_view condition, std::string_view chunkName = "condition");

    // Reads a variable: bools as such and numbers as "not zero" for GetBool; numbers and
    // numeric strings for GetNumber; strings and numbers for GetString. A missing variable
    // or one of another type gives the default.
    bool GetBool(std::string_view name, bool defaultValue = false) const;
    double GetNumber(std::string_view name, double defaultValue = 0.0) const;
    std::string GetString(std::string_view name, std::string_view defaultValue = {}) const;

    void SetBool(std::string_view name, bool value);
    void SetNumber(std::string_view name, double value);
    void SetString(std::string_view name, std::string_view value);

    const LuaBudget& budget() const { return budget_; }
    void SetBudgetTimeLimits(double callMilliseconds, double frameMilliseconds) {
        budget_.SetTimeLimits(callMilliseconds, frameMilliseconds);
    }

private:
    struct Binding {
        std::string name;
        Function function;
    };
    friend struct LuaEnvironmentAccess;

    bool Execute(std::string_view code, std::string_view loggedCode, std::string_view chunkName, bool* result);
    // Pushes the variable's value (nil when missing) and returns its Lua type; LUA_TNONE
    // (nothing pushed) when the lookup failed. Numbers become strings when asString is set.
    int PushVariable(std::string_view name, bool asString) const;
    void AssignVariable(std::string_view name, int type, bool boolValue, double number, std::string_view text);

    LuaBudget budget_;
    lua_State* state_ = nullptr;
    std::map<std::int64_t, std::shared_ptr<Binding>> bindings_;  // by binding id
    std::map<std::string, std::int64_t, std::less<>> bindingIds_;  // by global name
    std::int64_t nextBindingId_ = 1;
    int runDepth_ = 0;
    // Error text a callback trampoline hands to lua_error once its C++ locals are gone.
    std::string pendingError_;
};

}  // namespace engine
