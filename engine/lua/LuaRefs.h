#pragma once

struct lua_State;

namespace eng {

// Functions pinned in a registry table under integer ids (1, 2, 3 ... per state), so C++
// can hold on to Lua callbacks.

// Pins the function at `index` and returns its new id; 0 when the value is not a function.
int refFunction(lua_State* L, int index);
// Pushes the pinned function, or nil when the id is unknown.
void getFunctionByRef(lua_State* L, int id);
// Unpins the function; unknown ids are ignored.
void removeFunctionByRef(lua_State* L, int id);
// Number of pinned functions.
int getFunctionRefCount(lua_State* L);

} // namespace eng
