#include "engine/dialogue/LuaBoundedTables.h"

#include <cmath>
#include <cstdint>
#include <lua.hpp>

#include "engine/dialogue/LuaBudget.h"

// Lua raises errors with longjmp: nothing below has a local with a destructor.

namespace engine {

namespace {

// What a call is about to cost, in instructions: an element shifted or moved counts as
// kPerElement, a comparison of the sort as kPerComparison (each is several table reads and
// writes; measured against the virtual machine's own instructions).
constexpr double kPerElement = 4.0;
constexpr double kPerComparison = 8.0;
using CostFunction = double (*)(lua_State* L);

double LengthOf(lua_State* L) { return lua_type(L, 1) == LUA_TTABLE ? static_cast<double>(luaL_len(L, 1)) : 0.0; }

// An argument as a number (integers and integral floats alike), or `otherwise`.
double NumberAt(lua_State* L, int index, double otherwise) {
    int isNumber = 0;
    const lua_Number n = lua_tonumberx(L, index, &isNumber);
    return isNumber ? static_cast<double>(n) : otherwise;
}

double InsertCost(lua_State* L) {
    const double n = LengthOf(L);
    if (lua_gettop(L) < 3) return 1.0;
    return std::fmax(1.0, kPerElement * (n - NumberAt(L, 2, n) + 1.0));
}

double RemoveCost(lua_State* L) {
    const double n = LengthOf(L);
    if (lua_gettop(L) < 2) return 1.0;
    return std::fmax(1.0, kPerElement * (n - NumberAt(L, 2, n) + 1.0));
}

double MoveCost(lua_State* L) {
    return std::fmax(1.0, kPerElement * (NumberAt(L, 3, 0.0) - NumberAt(L, 2, 0.0) + 1.0));
}

double SortCost(lua_State* L) {
    const double n = LengthOf(L);
    return n < 2.0 ? 1.0 : kPerComparison * n * std::ceil(std::log2(n));
}

// upvalues: the budget, the library's function, the cost function, its name.
int Charged(lua_State* L) {
    auto* budget = static_cast<LuaBudget*>(lua_touserdata(L, lua_upvalueindex(1)));
    auto cost = reinterpret_cast<CostFunction>(lua_touserdata(L, lua_upvalueindex(3)));
    luaL_checktype(L, 1, LUA_TTABLE);  // here, so that the message names the function
    const double instructions = cost(L);
    const double largest = static_cast<double>(INT64_MAX / 2);
    const bool affordable = instructions == instructions && instructions < largest;  // not NaN, not huge
    if (!budget->Spend(affordable ? static_cast<std::int64_t>(instructions) : INT64_MAX / 2))
        return luaL_error(L, "table.%s stopped: over the Lua budget", lua_tostring(L, lua_upvalueindex(4)));
    lua_pushvalue(L, lua_upvalueindex(2));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

}  // namespace

void OpenBoundedTables(lua_State* L, LuaBudget* budget) {
    struct Wrapped {
        const char* name;
        CostFunction cost;
    };
    const Wrapped wrapped[] = {{"insert", InsertCost}, {"remove", RemoveCost}, {"move", MoveCost}, {"sort", SortCost}};
    lua_getglobal(L, LUA_TABLIBNAME);
    for (const Wrapped& w : wrapped) {
        lua_pushlightuserdata(L, budget);
        lua_getfield(L, -2, w.name);
        lua_pushlightuserdata(L, reinterpret_cast<void*>(w.cost));
        lua_pushstring(L, w.name);
        lua_pushcclosure(L, Charged, 4);
        lua_setfield(L, -2, w.name);
    }
    lua_pop(L, 1);
}

}  // namespace engine
