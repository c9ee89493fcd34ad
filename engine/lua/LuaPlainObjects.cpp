#include "engine/lua/LuaPlainObjects.h"

#include "engine/lua/LuaObjects.h"

#include <cstring>

#include <tolua++.h>

namespace eng {

namespace {

// registry[kTypes][box] = the type the box was made with (weak keys).
const char* const kTypes = "eng.plainTypes";
// registry[kOwned][box] = true for boxes that own their object (weak keys).
const char* const kOwned = "eng.plainOwned";
// registry[kShared][object] = its box, for objects the native side keeps (weak values).
const char* const kShared = "eng.plainShared";

// Pushes a registry table, made on first use with the given weak mode.
void pushTable(lua_State* L, const char* key, const char* mode)
{
    lua_getfield(L, LUA_REGISTRYINDEX, key);
    if (lua_istable(L, -1))
        return;
    lua_pop(L, 1);
    lua_newtable(L);
    lua_createtable(L, 0, 1);
    lua_pushstring(L, mode);
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    lua_pushvalue(L, -1);
    lua_setfield(L, LUA_REGISTRYINDEX, key);
}

int absolute(lua_State* L, int index)
{
    return index < 0 && index > LUA_REGISTRYINDEX ? lua_gettop(L) + index + 1 : index;
}

// Pushes registry[key][value at index] (nil for values that are no userdata).
void pushEntry(lua_State* L, const char* key, const char* mode, int index)
{
    index = absolute(L, index);
    pushTable(L, key, mode);
    lua_pushvalue(L, index);
    lua_rawget(L, -2);
    lua_remove(L, -2);
}

void setEntry(lua_State* L, const char* key, const char* mode, int index)
{
    index = absolute(L, index);
    pushTable(L, key, mode);
    lua_pushvalue(L, index);
    lua_pushvalue(L, -3);
    lua_rawset(L, -3);
    lua_pop(L, 2);
}


void newBox(lua_State* L, void* object, const char* luaType)
{
    *static_cast<void**>(lua_newuserdata(L, sizeof(void*))) = object;
    luaL_getmetatable(L, luaType);
    lua_setmetatable(L, -2);
    lua_pushvalue(L, TOLUA_NOPEER);
    lua_setfenv(L, -2);
    lua_pushstring(L, luaType);
    setEntry(L, kTypes, "k", -2);
}

// The box at `index` when it is ours, with its recorded type; null otherwise.
void** ourBox(lua_State* L, int index, const char** type)
{
    if (lua_type(L, index) != LUA_TUSERDATA)
        return nullptr;
    pushEntry(L, kTypes, "k", index);
    *type = lua_tostring(L, -1);
    lua_pop(L, 1); // the string stays interned: the box keeps it in the table
    return *type ? static_cast<void**>(lua_touserdata(L, index)) : nullptr;
}

void dropGcEntry(lua_State* L, void* object)
{
    lua_getfield(L, LUA_REGISTRYINDEX, "tolua_gc");
    if (lua_istable(L, -1)) {
        lua_pushlightuserdata(L, object);
        lua_pushnil(L);
        lua_rawset(L, -3);
    }
    lua_pop(L, 1);
}

} // namespace

void LuaPlainObjects::push(lua_State* L, void* object, const char* luaType)
{
    if (!object) {
        lua_pushnil(L);
        return;
    }
    pushTable(L, kShared, "v");
    lua_pushlightuserdata(L, object);
    lua_rawget(L, -2);
    const char* type = nullptr;
    void** box = ourBox(L, -1, &type);
    if (box && *box == object && std::strcmp(type, luaType) == 0) {
        lua_remove(L, -2);
        return;
    }
    lua_pop(L, 1);
    newBox(L, object, luaType);
    lua_pushlightuserdata(L, object);
    lua_pushvalue(L, -2);
    lua_rawset(L, -4);
    lua_remove(L, -2);
}

void LuaPlainObjects::pushOwned(lua_State* L, void* object, const char* luaType)
{
    newBox(L, object, luaType);
    lua_pushboolean(L, 1);
    setEntry(L, kOwned, "k", -2);
    tolua_register_gc(L, lua_gettop(L));
}

void* LuaPlainObjects::to(lua_State* L, int index, const char* luaType)
{
    const char* type = nullptr;
    void** box = ourBox(L, index, &type);
    return box && LuaObjects::derivesFrom(L, type, luaType) ? *box : nullptr;
}

bool LuaPlainObjects::isEmptied(lua_State* L, int index)
{
    const char* type = nullptr;
    void** box = ourBox(L, index, &type);
    return box && !*box;
}

void* LuaPlainObjects::take(lua_State* L, int index, const char* luaType)
{
    index = absolute(L, index);
    void* object = to(L, index, luaType);
    if (!object)
        return nullptr;
    pushEntry(L, kOwned, "k", index);
    const bool owned = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    if (!owned)
        return nullptr;
    lua_pushnil(L);
    setEntry(L, kOwned, "k", index);
    dropGcEntry(L, object);
    *static_cast<void**>(lua_touserdata(L, index)) = nullptr;
    return object;
}

} // namespace eng
