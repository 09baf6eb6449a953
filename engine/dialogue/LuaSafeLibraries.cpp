#include "engine/dialogue/LuaSafeLibraries.h"

#include <cstring>

#include "engine/dialogue/LuaBoundedStrings.h"
#include "engine/dialogue/LuaBoundedTables.h"
#include "engine/dialogue/LuaBudget.h"
#include "engine/dialogue/LuaChargedReads.h"
#include "engine/dialogue/LuaEnvironment.h"

// Lua raises errors with longjmp: no local below has a destructor.

namespace engine {

namespace {

constexpr int kBudgetUpvalue = 1;  // of pcall and xpcall

LuaBudget* BudgetIn(lua_State* L, int upvalue) {
    return static_cast<LuaBudget*>(lua_touserdata(L, lua_upvalueindex(upvalue)));
}

// Base's load, but for text chunks only (binary chunks could crash the virtual machine), and
// only from a string of at most kMaxChunkBytes (a reader function could feed the compiler
// without end).
int LoadTextOnly(lua_State* L) {
    std::size_t length = 0;
    if (lua_type(L, 1) != LUA_TSTRING) return luaL_error(L, "load takes the chunk as a string");
    lua_tolstring(L, 1, &length);
    if (length > LuaEnvironment::kMaxChunkBytes)
        return luaL_error(L, "load takes at most %d bytes", static_cast<int>(LuaEnvironment::kMaxChunkBytes));
    if (lua_gettop(L) < 3) lua_settop(L, 3);  // an absent environment argument stays absent
    lua_pushliteral(L, "t");
    lua_replace(L, 3);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

// pcall, but a script over its budget is not caught: the stop goes on to the top.
int BudgetedPcall(lua_State* L) {
    luaL_checkany(L, 1);
    lua_pushboolean(L, 1);
    lua_insert(L, 1);
    const int status = lua_pcall(L, lua_gettop(L) - 2, LUA_MULTRET, 0);
    if (BudgetIn(L, kBudgetUpvalue)->stopped()) return lua_error(L);
    if (status != LUA_OK) {
        lua_pushboolean(L, 0);
        lua_pushvalue(L, -2);
        return 2;
    }
    return lua_gettop(L);
}

// The message handler of an xpcall: the script's own handler, unless the budget is spent (a
// handler that loops would otherwise run again for every error raised inside it).
int BudgetedHandler(lua_State* L) {
    if (BudgetIn(L, 2)->stopped()) return 1;
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, 1);
    return 1;
}

int BudgetedXpcall(lua_State* L) {
    const int n = lua_gettop(L);
    luaL_checktype(L, 2, LUA_TFUNCTION);
    lua_pushboolean(L, 1);
    lua_pushvalue(L, 1);
    lua_rotate(L, 3, 2);  // f, handler, true, f, arguments...
    lua_pushvalue(L, 2);
    lua_pushvalue(L, lua_upvalueindex(kBudgetUpvalue));
    lua_pushcclosure(L, BudgetedHandler, 2);
    lua_replace(L, 2);
    const int status = lua_pcall(L, n - 2, LUA_MULTRET, 2);
    if (BudgetIn(L, kBudgetUpvalue)->stopped()) return lua_error(L);
    if (status != LUA_OK) {
        lua_pushboolean(L, 0);
        lua_pushvalue(L, -2);
        return 2;
    }
    return lua_gettop(L) - 2;
}

// setmetatable without finalizers: a __gc runs inside the collector, where no hook reaches it.
int SetMetatableWithoutFinalizer(lua_State* L) {
    if (lua_type(L, 2) == LUA_TTABLE) {
        lua_pushliteral(L, "__gc");
        if (lua_rawget(L, 2) != LUA_TNIL) return luaL_error(L, "finalizers (__gc) are not available to scripts");
        lua_pop(L, 1);
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, 1);
    return 1;
}

// collectgarbage("count") as Lua's; every other option does nothing (a full collection is one
// long C call).
int CountGarbageOnly(lua_State* L) {
    const char* option = luaL_optstring(L, 1, "collect");
    if (std::strcmp(option, "count") == 0) {
        lua_pushnumber(L, static_cast<lua_Number>(lua_gc(L, LUA_GCCOUNT)) +
                              static_cast<lua_Number>(lua_gc(L, LUA_GCCOUNTB)) / 1024.0);
        return 1;
    }
    lua_pushinteger(L, 0);
    return 1;
}

// Replaces a global function by `function`, whose one upvalue is the original or the budget.
void ReplaceGlobal(lua_State* L, const char* name, lua_CFunction function, bool keepOriginal, LuaBudget* budget) {
    if (keepOriginal)
        lua_getglobal(L, name);
    else
        lua_pushlightuserdata(L, budget);
    lua_pushcclosure(L, function, 1);
    lua_setglobal(L, name);
}

}  // namespace

void OpenSafeLibraries(lua_State* L, LuaBudget* budget) {
    luaL_requiref(L, LUA_GNAME, luaopen_base, 1);
    luaL_requiref(L, LUA_STRLIBNAME, luaopen_string, 1);
    luaL_requiref(L, LUA_TABLIBNAME, luaopen_table, 1);
    luaL_requiref(L, LUA_MATHLIBNAME, luaopen_math, 1);
    lua_settop(L, 0);
    lua_pushnil(L);
    lua_setglobal(L, "dofile");
    lua_pushnil(L);
    lua_setglobal(L, "loadfile");
    ReplaceGlobal(L, "load", LoadTextOnly, true, budget);
    ReplaceGlobal(L, "pcall", BudgetedPcall, false, budget);
    ReplaceGlobal(L, "xpcall", BudgetedXpcall, false, budget);
    ReplaceGlobal(L, "setmetatable", SetMetatableWithoutFinalizer, true, budget);
    ReplaceGlobal(L, "collectgarbage", CountGarbageOnly, false, budget);
    OpenBoundedStrings(L, budget);
    OpenBoundedTables(L, budget);
    OpenChargedReads(L, budget);
}

}  // namespace engine
