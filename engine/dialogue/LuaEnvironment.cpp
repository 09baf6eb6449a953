#include "engine/dialogue/LuaEnvironment.h"

#include <cstdlib>
#include <cstring>
#include <exception>
#include <lua.hpp>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/core/platform/Log.h"
#include "engine/dialogue/LuaChargedReads.h"
#include "engine/dialogue/LuaSafeLibraries.h"

// Lua reports errors with longjmp. Every function below that Lua calls (the ones taking only a
// lua_State*) therefore keeps to locals without destructors around any Lua call that may raise;
// the C++ work of a registered function runs in LuaEnvironmentAccess::Dispatch, which finishes
// (and has destroyed its locals) before the trampoline raises the Lua error it reported.
// Lookups and assignments run inside lua_pcall too, so that not even an allocation failure
// can escape unprotected.

namespace engine {

struct LuaEnvironmentAccess {
    // Calls the binding named by the running closure's upvalues. Returns false after storing
    // the error text in pendingError_.
    static bool Dispatch(lua_State* L) noexcept;
    static const std::string& PendingError(const LuaEnvironment& environment) { return environment.pendingError_; }
    static LuaBudget& Budget(LuaEnvironment& environment) { return environment.budget_; }
};

namespace {

constexpr const char* kVariableTable = "Variable";
constexpr std::size_t kLoggedScriptLength = 200;

LuaEnvironment* EnvironmentOf(lua_State* L) {
    LuaEnvironment* environment = nullptr;
    std::memcpy(&environment, lua_getextraspace(L), sizeof environment);
    return environment;
}

LuaBudget& BudgetOf(lua_State* L) { return LuaEnvironmentAccess::Budget(*EnvironmentOf(L)); }

int OpenLibraries(lua_State* L) {
    OpenSafeLibraries(L, &BudgetOf(L));
    lua_newtable(L);
    lua_setglobal(L, kVariableTable);
    return 0;
}

// Charges the instructions since the last call; over budget the script stops here, and the
// hook then fires at every instruction so that nothing of the script runs on.
void BudgetHook(lua_State* L, lua_Debug*) {
    LuaBudget& budget = BudgetOf(L);
    if (budget.Spend(budget.hookInterval())) return;
    lua_sethook(L, BudgetHook, LUA_MASKCOUNT, 1);
    luaL_where(L, 0);  // inside a hook, level 0 is the Lua function that was running
    lua_pushliteral(L, "stopped: over the Lua budget");
    lua_concat(L, 2);
    lua_error(L);
}

int CallBinding(lua_State* L) {
    if (!LuaEnvironmentAccess::Dispatch(L)) {
        const std::string& message = LuaEnvironmentAccess::PendingError(*EnvironmentOf(L));
        luaL_where(L, 1);
        lua_pushlstring(L, message.data(), message.size());
        lua_concat(L, 2);
        return lua_error(L);
    }
    return 0;
}

struct BindRequest {
    const char* name;
    std::size_t length;
    lua_Integer id;
};

// Sets the global to a new closure over CallBinding (upvalues: binding id, name).
int BindGlobal(lua_State* L) {
    const auto* request = static_cast<const BindRequest*>(lua_touserdata(L, 1));
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    lua_pushlstring(L, request->name, request->length);
    lua_pushinteger(L, request->id);
    lua_pushlstring(L, request->name, request->length);
    lua_pushcclosure(L, CallBinding, 2);
    lua_rawset(L, -3);
    return 0;
}

// Sets the global to nil when it still holds the closure of this binding id.
int UnbindGlobal(lua_State* L) {
    const auto* request = static_cast<const BindRequest*>(lua_touserdata(L, 1));
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);  // 2
    lua_pushlstring(L, request->name, request->length);   // 3
    lua_pushvalue(L, 3);
    lua_rawget(L, 2);  // 4: current value
    if (lua_tocfunction(L, 4) != CallBinding) return 0;
    if (lua_getupvalue(L, 4, 1) == nullptr) return 0;
    if (lua_tointeger(L, -1) != request->id) return 0;
    lua_pushvalue(L, 3);
    lua_pushnil(L);
    lua_rawset(L, 2);
    return 0;
}

struct VariableLookup {
    const char* name;
    std::size_t length;
    bool asString;
};

// Returns Variable[name] when it is set, otherwise the plain global `name` (raw lookups).
int LookUpVariable(lua_State* L) {
    const auto* request = static_cast<const VariableLookup*>(lua_touserdata(L, 1));
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);  // 2
    lua_pushstring(L, kVariableTable);
    lua_rawget(L, 2);                                      // 3: Variable (any type)
    lua_pushlstring(L, request->name, request->length);   // 4
    if (lua_istable(L, 3)) {
        lua_pushvalue(L, 4);
        lua_rawget(L, 3);
    } else {
        lua_pushnil(L);
    }                                                      // 5
    if (lua_isnil(L, 5)) {
        lua_pop(L, 1);
        lua_pushvalue(L, 4);
        lua_rawget(L, 2);
    }
    if (request->asString && lua_type(L, -1) == LUA_TNUMBER) lua_tolstring(L, -1, nullptr);
    return 1;
}

struct VariableAssignment {
    const char* name;
    std::size_t length;
    int type;
    bool boolValue;
    lua_Number number;
    const char* text;
    std::size_t textLength;
};

// Variable[name] = value, creating the table when a script has removed or replaced it.
int AssignVariableValue(lua_State* L) {
    const auto* request = static_cast<const VariableAssignment*>(lua_touserdata(L, 1));
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);  // 2
    lua_pushstring(L, kVariableTable);
    lua_rawget(L, 2);                                      // 3
    if (!lua_istable(L, 3)) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushstring(L, kVariableTable);
        lua_pushvalue(L, 3);
        lua_rawset(L, 2);
    }
    lua_pushlstring(L, request->name, request->length);
    switch (request->type) {
        case LUA_TBOOLEAN: lua_pushboolean(L, request->boolValue ? 1 : 0); break;
        case LUA_TNUMBER: lua_pushnumber(L, request->number); break;
        default: lua_pushlstring(L, request->text, request->textLength); break;
    }
    lua_rawset(L, 3);
    return 0;
}

// Runs `function(data)` under lua_pcall; on failure the error object is left on the stack.
bool CallProtected(lua_State* L, lua_CFunction function, void* data, int results) {
    if (!lua_checkstack(L, 3)) return false;
    lua_pushcfunction(L, function);
    lua_pushlightuserdata(L, data);
    return lua_pcall(L, 1, results, 0) == LUA_OK;
}

// The error object on top of the stack as text, without converting (and so allocating).
std::string ErrorText(lua_State* L) {
    if (lua_gettop(L) == 0) return "unknown error";
    if (lua_type(L, -1) == LUA_TSTRING) {
        std::size_t length = 0;
        const char* text = lua_tolstring(L, -1, &length);
        return std::string(text, length);
    }
    return std::string("error object is a ") + luaL_typename(L, -1) + " value";
}

// The script as it appears in an error line: one line, at most kLoggedScriptLength bytes,
// cut on a UTF-8 character boundary.
std::string ScriptExcerpt(std::string_view code) {
    std::string excerpt(code);
    bool truncated = false;
    if (excerpt.size() > kLoggedScriptLength) {
        std::size_t cut = kLoggedScriptLength;
        while (cut > 0 && (static_cast<unsigned char>(excerpt[cut]) & 0xC0) == 0x80) --cut;
        excerpt.resize(cut);
        truncated = true;
    }
    for (char& c : excerpt)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    if (truncated) excerpt += "...";
    return excerpt;
}

void LogScriptError(std::string_view what, std::string_view message, std::string_view code) {
    Log::Error("Lua " + std::string(what) + ": " + std::string(message) + " [script: " + ScriptExcerpt(code) + "]");
}

void LogBudgetStop(std::string_view chunkName, std::string_view why, std::string_view code) {
    Log::Error("Lua '" + std::string(chunkName) + "' " + std::string(why) + " [script: " + ScriptExcerpt(code) + "]");
}

// Only reached by an error outside every protected call, which the code above never makes;
// Lua aborts after it returns, so the line says why.
int ReportPanic(lua_State* L) {
    Log::Error("Lua: unprotected error: " + ErrorText(L));
    return 0;
}

bool IsBlank(std::string_view text) {
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v') return false;
    return true;
}

}  // namespace

bool LuaEnvironmentAccess::Dispatch(lua_State* L) noexcept {
    LuaEnvironment* environment = EnvironmentOf(L);
    std::size_t nameLength = 0;
    const char* name = lua_tolstring(L, lua_upvalueindex(2), &nameLength);
    const std::string_view functionName = name ? std::string_view(name, nameLength) : std::string_view("?");
    try {
        const auto id = static_cast<std::int64_t>(lua_tointeger(L, lua_upvalueindex(1)));
        auto it = environment->bindings_.find(id);
        if (it == environment->bindings_.end()) {
            environment->pendingError_ = "function '" + std::string(functionName) + "' is no longer registered";
            return false;
        }
        // Held here so that a callback which unregisters its own name finishes safely.
        std::shared_ptr<LuaEnvironment::Binding> binding = it->second;

        const int count = lua_gettop(L);
        // Copying the strings reads them: charged before it starts.
        if (!environment->budget_.SpendReading(StringArgumentBytes(L))) {
            environment->pendingError_ = std::string(functionName) + " stopped: over the Lua budget";
            return false;
        }
        std::vector<LuaValue> arguments;
        arguments.reserve(static_cast<std::size_t>(count));
        for (int i = 1; i <= count; ++i) {
            switch (lua_type(L, i)) {
                case LUA_TBOOLEAN: arguments.emplace_back(lua_toboolean(L, i) != 0); break;
                case LUA_TNUMBER: arguments.emplace_back(static_cast<double>(lua_tonumber(L, i))); break;
                case LUA_TSTRING: {
                    std::size_t length = 0;
                    const char* text = lua_tolstring(L, i, &length);
                    arguments.emplace_back(std::string(text, length));
                    break;
                }
                default: arguments.emplace_back(std::monostate{}); break;
            }
        }
        binding->function(arguments);
        return true;
    } catch (const std::exception& e) {
        try {
            environment->pendingError_ = std::string(functionName) + " failed: " + e.what();
        } catch (...) {
            environment->pendingError_.clear();
        }
    } catch (...) {
        try {
            environment->pendingError_ = std::string(functionName) + " failed with an unknown exception";
        } catch (...) {
            environment->pendingError_.clear();
        }
    }
    return false;
}

LuaEnvironment::LuaEnvironment(Runtime& world) : LuaEnvironment() { budget_.SetWorld(&world); }

LuaEnvironment::LuaEnvironment() {
    state_ = lua_newstate(LuaBudget::Allocate, &budget_);
    if (state_ == nullptr) {
        Log::Error("Lua: cannot create a Lua state; scripts will not run");
        return;
    }
    lua_atpanic(state_, ReportPanic);
    LuaEnvironment* self = this;
    std::memcpy(lua_getextraspace(state_), &self, sizeof self);
    lua_pushcfunction(state_, OpenLibraries);
    if (lua_pcall(state_, 0, 0, 0) != LUA_OK) {
        Log::Error("Lua: cannot open the libraries: " + ErrorText(state_));
        lua_close(state_);
        state_ = nullptr;
        return;
    }
    lua_sethook(state_, BudgetHook, LUA_MASKCOUNT, budget_.hookInterval());
    // A long string made mid-script (by a concatenation, say) shortens the interval at once.
    budget_.SetIntervalListener(
        [](void* state, int interval) { lua_sethook(static_cast<lua_State*>(state), BudgetHook, LUA_MASKCOUNT, interval); },
        state_);
}

LuaEnvironment::~LuaEnvironment() {
    budget_.SetIntervalListener(nullptr, nullptr);
    if (state_ != nullptr) lua_close(state_);
}

void LuaEnvironment::RegisterFunction(std::string_view name, Function function) {
    if (state_ == nullptr) return;
    if (name.empty()) {
        Log::Error("Lua: cannot register a function without a name");
        return;
    }
    if (!function) {
        Log::Error("Lua: cannot register '" + std::string(name) + "' without a function");
        return;
    }
    const std::int64_t id = nextBindingId_++;
    const int base = lua_gettop(state_);
    BindRequest request{name.data(), name.size(), static_cast<lua_Integer>(id)};
    if (!CallProtected(state_, BindGlobal, &request, 0)) {
        Log::Error("Lua: cannot register '" + std::string(name) + "': " + ErrorText(state_));
        lua_settop(state_, base);
        return;
    }
    lua_settop(state_, base);
    auto existing = bindingIds_.find(name);
    if (existing != bindingIds_.end()) {
        bindings_.erase(existing->second);
        existing->second = id;
    } else {
        bindingIds_.emplace(std::string(name), id);
    }
    bindings_[id] = std::make_shared<Binding>(Binding{std::string(name), std::move(function)});
}

void LuaEnvironment::UnregisterFunction(std::string_view name) {
    auto existing = bindingIds_.find(name);
    if (existing == bindingIds_.end()) return;
    const std::int64_t id = existing->second;
    bindings_.erase(id);
    bindingIds_.erase(existing);
    if (state_ == nullptr) return;
    const int base = lua_gettop(state_);
    BindRequest request{name.data(), name.size(), static_cast<lua_Integer>(id)};
    if (!CallProtected(state_, UnbindGlobal, &request, 0))
        Log::Error("Lua: cannot remove '" + std::string(name) + "': " + ErrorText(state_));
    lua_settop(state_, base);
}

bool LuaEnvironment::Run(std::string_view code, std::string_view chunkName) {
    return Execute(code, code, chunkName, nullptr);
}

bool LuaEnvironment::Evaluate(std::string_view condition, std::string_view chunkName) {
    if (IsBlank(condition)) return true;
    // The newline keeps a trailing comment in the condition from swallowing the parenthesis.
    const std::string code = "return (" + std::string(condition) + "\n)";
    bool result = false;
    if (!Execute(code, condition, chunkName, &result)) return false;
    return result;
}

bool LuaEnvironment::Execute(std::string_view code, std::string_view loggedCode, std::string_view chunkName,
                             bool* result) {
    if (state_ == nullptr) {
        LogScriptError("error", "no Lua state", loggedCode);
        return false;
    }
    lua_State* L = state_;
    const int base = lua_gettop(L);
    if (!lua_checkstack(L, 2)) {
        LogScriptError("error", "Lua stack exhausted", loggedCode);
        return false;
    }
    // A script run from inside a registered function shares the budget of the outer one.
    const bool outer = runDepth_ == 0;
    if (outer && !budget_.BeginCall()) {
        LogBudgetStop(chunkName, budget_.StopText(), loggedCode);
        return false;
    }
    const std::string chunk = "=" + std::string(chunkName);
    if (luaL_loadbufferx(L, code.data(), code.size(), chunk.c_str(), "t") != LUA_OK) {
        if (outer) budget_.EndCall();
        LogScriptError("syntax error", ErrorText(L), loggedCode);
        lua_settop(L, base);
        return false;
    }
    if (outer) lua_sethook(L, BudgetHook, LUA_MASKCOUNT, budget_.hookInterval());
    ++runDepth_;
    const int status = lua_pcall(L, 0, result ? 1 : 0, 0);
    --runDepth_;
    if (outer) budget_.EndCall();
    if (status != LUA_OK) {
        if (budget_.stopped())
            LogBudgetStop(chunkName, budget_.StopText(), loggedCode);
        else if (status == LUA_ERRMEM)
            LogBudgetStop(chunkName, "stopped: not enough memory (" + std::to_string(LuaBudget::kMemoryLimit >> 20) +
                                         " MiB for scripts, " + std::to_string(LuaBudget::kLargestBlock >> 20) +
                                         " MiB per value)", loggedCode);
        else
            LogScriptError("error", ErrorText(L), loggedCode);
        lua_settop(L, base);
        return false;
    }
    if (result) *result = lua_toboolean(L, -1) != 0;
    lua_settop(L, base);
    return true;
}

int LuaEnvironment::PushVariable(std::string_view name, bool asString) const {
    if (state_ == nullptr) return LUA_TNONE;
    VariableLookup request{name.data(), name.size(), asString};
    if (!CallProtected(state_, LookUpVariable, &request, 1)) {
        Log::Error("Lua: cannot read variable '" + std::string(name) + "': " + ErrorText(state_));
        lua_pop(state_, 1);
        return LUA_TNONE;
    }
    return lua_type(state_, -1);
}

bool LuaEnvironment::GetBool(std::string_view name, bool defaultValue) const {
    const int base = state_ ? lua_gettop(state_) : 0;
    bool value = defaultValue;
    switch (PushVariable(name, false)) {
        case LUA_TBOOLEAN: value = lua_toboolean(state_, -1) != 0; break;
        case LUA_TNUMBER: value = lua_tonumber(state_, -1) != 0; break;
        default: break;
    }
    if (state_) lua_settop(state_, base);
    return value;
}

double LuaEnvironment::GetNumber(std::string_view name, double defaultValue) const {
    const int base = state_ ? lua_gettop(state_) : 0;
    double value = defaultValue;
    const int type = PushVariable(name, false);
    if (type == LUA_TNUMBER || type == LUA_TSTRING) {
        int isNumber = 0;
        const lua_Number number = lua_tonumberx(state_, -1, &isNumber);
        if (isNumber) value = static_cast<double>(number);
    }
    if (state_) lua_settop(state_, base);
    return value;
}

std::string LuaEnvironment::GetString(std::string_view name, std::string_view defaultValue) const {
    const int base = state_ ? lua_gettop(state_) : 0;
    std::string value(defaultValue);
    if (PushVariable(name, true) == LUA_TSTRING) {
        std::size_t length = 0;
        const char* text = lua_tolstring(state_, -1, &length);
        value.assign(text, length);
    }
    if (state_) lua_settop(state_, base);
    return value;
}

void LuaEnvironment::AssignVariable(std::string_view name, int type, bool boolValue, double number,
                                    std::string_view text) {
    if (state_ == nullptr) return;
    const int base = lua_gettop(state_);
    VariableAssignment request{name.data(), name.size(), type, boolValue, static_cast<lua_Number>(number),
                               text.data(), text.size()};
    if (!CallProtected(state_, AssignVariableValue, &request, 0))
        Log::Error("Lua: cannot set variable '" + std::string(name) + "': " + ErrorText(state_));
    lua_settop(state_, base);
}

void LuaEnvironment::SetBool(std::string_view name, bool value) { AssignVariable(name, LUA_TBOOLEAN, value, 0, {}); }

void LuaEnvironment::SetNumber(std::string_view name, double value) {
    AssignVariable(name, LUA_TNUMBER, false, value, {});
}

void LuaEnvironment::SetString(std::string_view name, std::string_view value) {
    AssignVariable(name, LUA_TSTRING, false, 0, value);
}

}  // namespace engine
