#pragma once

#include <lua.hpp>

namespace engine {

class LuaBudget;

// The libraries dialogue scripts get: base, string, table and math, with everything that could
// escape the budget or the sandbox taken out or wrapped. No dofile or loadfile; load takes text
// chunks only, from a string of bounded size; pcall and xpcall do not catch a budget stop (and
// xpcall's handler is skipped once the budget is spent); setmetatable refuses finalizers;
// collectgarbage only counts; the pattern and table functions charge the budget, and every
// function is charged by the length of the strings handed to it. `budget`
// must outlive the state.
void OpenSafeLibraries(lua_State* L, LuaBudget* budget);

}  // namespace engine
