#pragma once

struct lua_State;

// Registers the class "TKDataForLua" (global) for scripts: TKDataForLua:new() and every
// read, write and position operation. A read or write that would pass the end of the
// buffer raises a Lua error.
void RegisterTKDataForLua(lua_State* L);

// Pushes a native buffer (not owned by Lua).
void PushTKDataForLua(lua_State* L, class TKDataForLua* data);
