#include "engine/lua/LuaObjects.h"

#include <cstring>
#include <unordered_map>

#include <tolua++.h>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/Threads.h"
#include "engine/lua/LuaTypes.h"
#include "engine/lua/ScriptHandlerMgr.h"

namespace eng {

namespace {

// registry[kObjects][objectId] = userdata (strong: kept while the object lives).
const char* const kObjects = "eng.objects";
// registry[kBoxes][userdata] = true (weak keys): marks our userdata.
const char* const kBoxes = "eng.objectBoxes";

// Object id -> the state holding its userdata (main thread only).
std::unordered_map<unsigned int, lua_State*> g_bound;

void pushRegistryTable(lua_State* L, const char* key)
{
    lua_getfield(L, LUA_REGISTRYINDEX, key);
}

bool metatableExists(lua_State* L, const char* typeName)
{
    luaL_getmetatable(L, typeName);
    bool exists = lua_istable(L, -1);
    lua_pop(L, 1);
    return exists;
}

// True when the tolua++ type `derived` is `base` or has it among its bases.
bool derivesFrom(lua_State* L, const char* derived, const char* base)
{
    if (std::strcmp(derived, base) == 0)
        return true;
    lua_getfield(L, LUA_REGISTRYINDEX, "tolua_super");
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return false;
    }
    luaL_getmetatable(L, derived);
    lua_rawget(L, -2);
    bool result = false;
    if (lua_istable(L, -1)) {
        lua_getfield(L, -1, base);
        result = lua_toboolean(L, -1) != 0;
        lua_pop(L, 1);
    }
    lua_pop(L, 2);
    return result;
}

const char* chooseType(lua_State* L, Ref* object, const char* typeName)
{
    const char* dynamicType = LuaTypes::luaTypeForObject(object);
    if (dynamicType && !metatableExists(L, dynamicType))
        dynamicType = nullptr;
    bool named = typeName && *typeName && metatableExists(L, typeName);
    if (named && (!dynamicType || derivesFrom(L, typeName, dynamicType)))
        return typeName;
    return dynamicType;
}

// Gives the userdata at the top a more derived metatable when `luaType` is one.
void upgradeType(lua_State* L, const char* luaType)
{
    if (!lua_getmetatable(L, -1))
        return;
    lua_rawget(L, LUA_REGISTRYINDEX);   // registry[mt] = type name (tolua++)
    const char* current = lua_tostring(L, -1);
    bool upgrade = current && std::strcmp(current, luaType) != 0 && derivesFrom(L, luaType, current);
    lua_pop(L, 1);
    if (upgrade) {
        luaL_getmetatable(L, luaType);
        lua_setmetatable(L, -2);
    }
}

void** newBox(lua_State* L, Ref* object, const char* luaType)
{
    void** box = static_cast<void**>(lua_newuserdata(L, sizeof(void*)));
    *box = object;
    luaL_getmetatable(L, luaType);
    lua_setmetatable(L, -2);
    lua_pushvalue(L, TOLUA_NOPEER);
    lua_setfenv(L, -2);
    pushRegistryTable(L, kBoxes);
    lua_pushvalue(L, -2);
    lua_pushboolean(L, 1);
    lua_rawset(L, -3);
    lua_pop(L, 1);
    return box;
}

// The box at `index` when it is one of ours, else null.
void** ourBox(lua_State* L, int index)
{
    if (lua_type(L, index) != LUA_TUSERDATA)
        return nullptr;
    void* data = lua_touserdata(L, index);
    pushRegistryTable(L, kBoxes);
    lua_pushvalue(L, index < 0 && index > LUA_REGISTRYINDEX ? index - 1 : index);
    lua_rawget(L, -2);
    bool ours = lua_toboolean(L, -1) != 0;
    lua_pop(L, 2);
    return ours ? static_cast<void**>(data) : nullptr;
}

void clearBox(lua_State* L, unsigned int objectId)
{
    if (!lua_checkstack(L, 4))
        return;
    pushRegistryTable(L, kObjects);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return;
    }
    lua_pushnumber(L, objectId);
    lua_rawget(L, -2);
    if (lua_type(L, -1) == LUA_TUSERDATA)
        *static_cast<void**>(lua_touserdata(L, -1)) = nullptr;
    lua_pop(L, 1);
    lua_pushnumber(L, objectId);
    lua_pushnil(L);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

} // namespace

void LuaObjects::push(lua_State* L, Ref* object, const char* typeName)
{
    if (!object) {
        lua_pushnil(L);
        return;
    }
    const char* luaType = chooseType(L, object, typeName);
    unsigned int id = object->getObjectId();
    if (!luaType) {
        log("Lua: no Lua type for object %u (%s)", id, typeName ? typeName : "unnamed type");
        lua_pushnil(L);
        return;
    }
    pushRegistryTable(L, kObjects);
    if (!lua_istable(L, -1)) {
        log("Lua: the state has no object tables (not opened by the engine)");
        lua_pop(L, 1);
        lua_pushnil(L);
        return;
    }
    lua_pushnumber(L, id);
    lua_rawget(L, -2);
    if (lua_type(L, -1) == LUA_TUSERDATA) {
        upgradeType(L, luaType);
        lua_remove(L, -2);
        return;
    }
    lua_pop(L, 1);
    newBox(L, object, luaType);
    lua_pushnumber(L, id);
    lua_pushvalue(L, -2);
    lua_rawset(L, -4);
    lua_remove(L, -2);
    g_bound[id] = L;
}

Ref* LuaObjects::toObject(lua_State* L, int index)
{
    void** box = ourBox(L, index);
    return box ? static_cast<Ref*>(*box) : nullptr;
}

bool LuaObjects::isDeadObject(lua_State* L, int index)
{
    void** box = ourBox(L, index);
    return box && *box == nullptr;
}

void LuaObjects::openState(lua_State* L)
{
    lua_newtable(L);
    lua_setfield(L, LUA_REGISTRYINDEX, kObjects);
    lua_newtable(L);
    lua_newtable(L);
    lua_pushstring(L, "k");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    lua_setfield(L, LUA_REGISTRYINDEX, kBoxes);
}

void LuaObjects::closeState(lua_State* L)
{
    for (auto it = g_bound.begin(); it != g_bound.end();) {
        if (it->second == L)
            it = g_bound.erase(it);
        else
            ++it;
    }
}

void LuaObjects::onObjectDestroyed(Ref* object)
{
    // Scripted objects live on the main thread; objects dying elsewhere were never bound.
    if (!isMainThread())
        return;
    if (ScriptHandlerMgr* handlers = ScriptHandlerMgr::peekInstance())
        handlers->removeObjectAllHandlers(object);
    auto it = g_bound.find(object->getObjectId());
    if (it == g_bound.end())
        return;
    lua_State* L = it->second;
    g_bound.erase(it);
    clearBox(L, object->getObjectId());
}

void LuaObjects::installDestroyHook()
{
    Ref::setDestroyHook(&LuaObjects::onObjectDestroyed);
}

} // namespace eng
