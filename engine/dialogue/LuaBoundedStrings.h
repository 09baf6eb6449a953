#pragma once

struct lua_State;

namespace engine {

class LuaBudget;

// Replaces string.find, string.match, string.gmatch and string.gsub (and so the string
// methods) with versions that keep Lua's pattern rules but charge every step of the search to
// `budget`, so that a backtracking pattern over a long text stops with a Lua error once the
// budget is spent instead of holding the frame for minutes; and string.rep with one that
// refuses a result over LuaBudget::kLargestBlock before building it, and builds it by doubling
// (Lua's own copies the text once per repetition). The budget must outlive the state. Call
// inside a protected call, with the string library open.
void OpenBoundedStrings(lua_State* L, LuaBudget* budget);

}  // namespace engine
