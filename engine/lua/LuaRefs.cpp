#include "engine/lua/LuaRefs.h"

#include <lua.hpp>

namespace eng {

namespace {

const char* const kFunctions = "eng.functions";
const char* const kNextId = "eng.functionNextId";

void pushFunctionTable(lua_State* L)
{
    lua_getfield(L, LUA_REGISTRYINDEX, kFunctions);
    if (lua_istable(L, -1))
        return;
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_setfield(L, LUA_REGISTRYINDEX, kFunctions);
}

int takeNextId(lua_State* L)
{
    lua_getfield(L, LUA_REGISTRYINDEX, kNextId);
    int id = lua_type(L, -1) == LUA_TNUMBER ? static_cast<int>(lua_tointeger(L, -1)) : 1;
    lua_pop(L, 1);
    lua_pushinteger(L, id + 1);
    lua_setfield(L, LUA_REGISTRYINDEX, kNextId);
    return id;
}

} // namespace

int refFunction(lua_State* L, int index)
{
    if (!lua_isfunction(L, index))
        return 0;
    if (index < 0 && index > LUA_REGISTRYINDEX)
        index = lua_gettop(L) + index + 1;
    int id = takeNextId(L);
    pushFunctionTable(L);
    lua_pushvalue(L, index);
    lua_rawseti(L, -2, id);
    lua_pop(L, 1);
    return id;
}

void getFunctionByRef(lua_State* L, int id)
{
    pushFunctionTable(L);
    lua_rawgeti(L, -1, id);
    lua_remove(L, -2);
}

void removeFunctionByRef(lua_State* L, int id)
{
    if (id == 0)
        return;
    pushFunctionTable(L);
    lua_pushnil(L);
    lua_rawseti(L, -2, id);
    lua_pop(L, 1);
}

int getFunctionRefCount(lua_State* L)
{
    pushFunctionTable(L);
    int count = 0;
    lua_pushnil(L);
    while (lua_next(L, -2)) {
        ++count;
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return count;
}

} // namespace eng
