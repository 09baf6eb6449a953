#include "engine/dialogue/LuaChargedReads.h"

#include <lua.hpp>

#include "engine/dialogue/LuaBudget.h"

// Lua raises errors with longjmp: nothing below has a local with a destructor.

namespace engine {

namespace {

struct Wrapped {
    lua_CFunction function;
    LuaBudget* budget;
};

// Upvalues: the wrapped function's own, then its Wrapped record. The function runs in this
// call's frame, so it finds its upvalues where it left them and its arguments as they came.
int ChargedCall(lua_State* L) {
    int last = 1;
    while (lua_type(L, lua_upvalueindex(last + 1)) != LUA_TNONE) ++last;
    const auto* wrapped = static_cast<const Wrapped*>(lua_touserdata(L, lua_upvalueindex(last)));
    if (!wrapped->budget->SpendReading(StringArgumentBytes(L))) return luaL_error(L, "stopped: over the Lua budget");
    return wrapped->function(L);
}

// Replaces every C function in the table at the top of the stack by its charged wrapper.
void WrapTable(lua_State* L, LuaBudget* budget) {
    const int table = lua_gettop(L);
    lua_pushnil(L);
    while (lua_next(L, table) != 0) {
        const lua_CFunction function = lua_tocfunction(L, -1);
        if (function != nullptr && function != ChargedCall) {
            int upvalues = 0;
            while (lua_getupvalue(L, -1 - upvalues, upvalues + 1) != nullptr) ++upvalues;
            auto* wrapped = static_cast<Wrapped*>(lua_newuserdatauv(L, sizeof(Wrapped), 0));
            wrapped->function = function;
            wrapped->budget = budget;
            lua_pushcclosure(L, ChargedCall, upvalues + 1);  // function, key, charged
            lua_pushvalue(L, -3);                              // key
            lua_pushvalue(L, -2);                              // charged
            lua_rawset(L, table);                              // updating a present key keeps next() going
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

}  // namespace

std::size_t StringArgumentBytes(lua_State* L) {
    std::size_t bytes = 0;
    const int count = lua_gettop(L);
    for (int i = 1; i <= count; ++i)
        if (lua_type(L, i) == LUA_TSTRING) bytes += lua_rawlen(L, i);
    return bytes;
}

void OpenChargedReads(lua_State* L, LuaBudget* budget) {
    lua_pushglobaltable(L);
    WrapTable(L, budget);
    for (const char* library : {LUA_STRLIBNAME, LUA_TABLIBNAME, LUA_MATHLIBNAME}) {
        lua_getglobal(L, library);
        WrapTable(L, budget);
    }
    lua_pushliteral(L, "");
    if (lua_getmetatable(L, -1)) WrapTable(L, budget);
    lua_pop(L, 1);
}

}  // namespace engine
