#pragma once

#include <cstddef>

struct lua_State;

namespace engine {

class LuaBudget;

// Charges every library function by the strings handed to it: each C function of the base,
// string, table and math libraries and each arithmetic metamethod of strings ("10" + 1) is
// wrapped so that, before it runs, it spends LuaBudget::SpendReading of the total length of its
// string arguments, and raises the budget's stop instead of starting when that is over budget.
// tonumber, math.tointeger or rawequal on a string of megabytes is then as dear as the work it
// does. The wrapper calls the function itself on the same stack, so error messages still name
// it. Call last, inside a protected call, once the libraries are open; `budget` must outlive
// the state.
void OpenChargedReads(lua_State* L, LuaBudget* budget);

// The total length of the string arguments on the stack of a C function: what reading them costs.
std::size_t StringArgumentBytes(lua_State* L);

}  // namespace engine
