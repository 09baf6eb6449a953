#pragma once

struct lua_State;

namespace engine {

class LuaBudget;

// Wraps table.insert, table.remove, table.move and table.sort so that each charges the work it
// is about to do (the elements it shifts, moves or compares) to `budget` before doing it: one
// call of these is a single instruction for the hook, however long the table. Over budget the
// call raises a Lua error instead of starting. The budget must outlive the state. Call inside
// a protected call, with the table library open.
void OpenBoundedTables(lua_State* L, LuaBudget* budget);

}  // namespace engine
