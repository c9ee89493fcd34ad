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
// registry[kOwnedObjects][objectId] = userdata (weak values) for objects a script owns.
const char* const kOwnedObjects = "eng.ownedObjects";
// Metatable of the reference a script holds; kept in its userdata's peer under kReferenceKey.
const char* const kReference = "eng.scriptReference";
char kReferenceKey;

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


const char* chooseType(lua_State* L, Ref* object, const char* typeName)
{
    const char* dynamicType = LuaTypes::luaTypeForObject(object);
    if (dynamicType && !metatableExists(L, dynamicType))
        dynamicType = nullptr;
    bool named = typeName && *typeName && metatableExists(L, typeName) &&
                 (!LuaTypes::isRegistered(typeName) || LuaTypes::isInstanceOf(object, typeName));
    if (named && (!dynamicType || LuaObjects::derivesFrom(L, typeName, dynamicType)))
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
    bool upgrade = current && std::strcmp(current, luaType) != 0 && LuaObjects::derivesFrom(L, luaType, current);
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

void clearBoxIn(lua_State* L, const char* table, unsigned int objectId)
{
    pushRegistryTable(L, table);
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

void clearBox(lua_State* L, unsigned int objectId)
{
    if (!lua_checkstack(L, 4))
        return;
    clearBoxIn(L, kObjects, objectId);
    clearBoxIn(L, kOwnedObjects, objectId);
}

// Pushes registry[table][id] (nil when the table is missing).
void pushBoxIn(lua_State* L, const char* table, unsigned int id)
{
    pushRegistryTable(L, table);
    if (!lua_istable(L, -1))
        return;
    lua_pushnumber(L, id);
    lua_rawget(L, -2);
    lua_remove(L, -2);
}

// The script's reference: hands the object to the pool when collected (never from inside
// whatever allocation ran the collector).
int referenceCollect(lua_State* L)
{
    Ref** held = static_cast<Ref**>(lua_touserdata(L, 1));
    if (held && *held) {
        Ref* object = *held;
        *held = nullptr;
        object->autorelease();
    }
    return 0;
}

void pushReference(lua_State* L, Ref* object)
{
    *static_cast<Ref**>(lua_newuserdata(L, sizeof(Ref*))) = object;
    if (luaL_newmetatable(L, kReference)) {
        lua_pushcfunction(L, referenceCollect);
        lua_setfield(L, -2, "__gc");
        lua_pushboolean(L, 0);
        lua_setfield(L, -2, "__metatable");
    }
    lua_setmetatable(L, -2);
}

// The reference in the peer of the userdata at `index`; null when it has none.
Ref** referenceOf(lua_State* L, int index)
{
    if (!ourBox(L, index))
        return nullptr;
    lua_getfenv(L, index);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return nullptr;
    }
    lua_pushlightuserdata(L, &kReferenceKey);
    lua_rawget(L, -2);
    Ref** held = static_cast<Ref**>(luaL_testudata(L, -1, kReference));
    lua_pop(L, 2);
    return held;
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
    if (lua_type(L, -1) != LUA_TUSERDATA) {
        lua_pop(L, 1);
        pushBoxIn(L, kOwnedObjects, id);
    }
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

void LuaObjects::pushOwned(lua_State* L, Ref* object, const char* typeName)
{
    const char* luaType = object ? chooseType(L, object, typeName) : nullptr;
    pushRegistryTable(L, kOwnedObjects);
    if (!luaType || !lua_istable(L, -1)) {
        log("Lua: cannot hand object %u to the script", object ? object->getObjectId() : 0u);
        lua_pop(L, 1);
        if (object)
            object->autorelease();
        lua_pushnil(L);
        return;
    }
    newBox(L, object, luaType);
    lua_createtable(L, 0, 1);
    lua_pushlightuserdata(L, &kReferenceKey);
    pushReference(L, object);
    lua_rawset(L, -3);
    lua_setfenv(L, -2);
    lua_pushnumber(L, object->getObjectId());
    lua_pushvalue(L, -2);
    lua_rawset(L, -4);
    lua_remove(L, -2);
    g_bound[object->getObjectId()] = L;
}

bool LuaObjects::releaseOwned(lua_State* L, int index)
{
    Ref** held = referenceOf(L, index);
    if (!held || !*held)
        return false;
    Ref* object = *held;
    *held = nullptr;
    object->release();
    return true;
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
    lua_newtable(L);
    lua_newtable(L);
    lua_pushstring(L, "v");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    lua_setfield(L, LUA_REGISTRYINDEX, kOwnedObjects);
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

bool LuaObjects::derivesFrom(lua_State* L, const char* derived, const char* base)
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

} // namespace eng
