#pragma once

#include <string>

#include <tolua++.h>

#include "engine/base/Ref.h"
#include "engine/lua/LuaObjects.h"

namespace eng {

// Helpers for bindings written by hand with the tolua++ API.

// The live object at `index` of Lua type `luaType` (or a derived one); raises a Lua error
// naming `function` for a wrong type or a dead object.
Ref* checkObjectAt(lua_State* L, int index, const char* luaType, const char* function);

template <typename T>
T* checkObject(lua_State* L, int index, const char* luaType, const char* function)
{
    return static_cast<T*>(checkObjectAt(L, index, luaType, function));
}

// Like checkObject, but nil gives null.
template <typename T>
T* optObject(lua_State* L, int index, const char* luaType, const char* function)
{
    if (lua_isnoneornil(L, index))
        return nullptr;
    return checkObject<T>(L, index, luaType, function);
}

// First argument of a static function: 2 for `Class:fn(...)`, 1 for `Class.fn(...)`.
int firstArgument(lua_State* L);

// A string argument (numbers converted); raises a Lua error otherwise.
std::string checkString(lua_State* L, int index, const char* function);

// Opens the table for module `name` (nested in the globals) for tolua_cclass and friends.
void beginBindingModule(lua_State* L, const char* name);
void endBindingModule(lua_State* L);

} // namespace eng
