#include "engine/lua/LuaStack.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>

#include <lua.hpp>
#include <tolua++.h>

#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "engine/lua/LuaBindings.h"
#include "engine/lua/LuaObjects.h"
#include "engine/lua/LuaRefs.h"

namespace eng {

namespace {

const char* const kTraceback = "eng.traceback";
// Nesting limit for converting containers (Lua tables may be cyclic).
const int kMaxDepth = 64;

std::atomic<unsigned int> g_nextGeneration{1};

int resultNumber(lua_State* L, int index)
{
    if (lua_type(L, index) == LUA_TNUMBER)
        return static_cast<int>(lua_tointeger(L, index));
    if (lua_type(L, index) == LUA_TBOOLEAN)
        return lua_toboolean(L, index) ? 1 : 0;
    return 0;
}

int absoluteIndex(lua_State* L, int index)
{
    return index < 0 && index > LUA_REGISTRYINDEX ? lua_gettop(L) + index + 1 : index;
}

// Calls the function below the top nArgs values with debug.traceback as message handler.
// On success leaves nResults values where the function was; on error logs and leaves nothing.
bool protectedCall(lua_State* L, int nArgs, int nResults)
{
    int functionIndex = lua_gettop(L) - nArgs;
    lua_getfield(L, LUA_REGISTRYINDEX, kTraceback);
    lua_insert(L, functionIndex);
    int status = lua_pcall(L, nArgs, nResults, functionIndex);
    if (status != 0) {
        const char* message = lua_tostring(L, -1);
        if (message)
            log("[LUA ERROR] %s", message);
        else
            log("[LUA ERROR] (error object is a %s value)", luaL_typename(L, -1));
        lua_settop(L, functionIndex - 1);
        return false;
    }
    lua_remove(L, functionIndex);
    return true;
}

bool isArray(lua_State* L, int index)
{
    int length = static_cast<int>(lua_objlen(L, index));
    int count = 0;
    lua_pushnil(L);
    while (lua_next(L, index)) {
        lua_pop(L, 1);
        ++count;
        if (lua_type(L, -1) != LUA_TNUMBER) {
            lua_pop(L, 1);
            return false;
        }
    }
    return count > 0 && count == length;
}

std::string keyText(lua_State* L, int index)
{
    if (lua_type(L, index) == LUA_TNUMBER) {
        double number = lua_tonumber(L, index);
        if (std::floor(number) == number && std::fabs(number) < 1e15)
            return std::to_string(static_cast<long long>(number));
    }
    lua_pushvalue(L, index);
    size_t length = 0;
    const char* text = lua_tolstring(L, -1, &length);
    std::string key = text ? std::string(text, length) : std::string();
    lua_pop(L, 1);
    return key;
}

Value numberValue(double number)
{
    if (std::floor(number) == number && number >= std::numeric_limits<int>::min() &&
        number <= std::numeric_limits<int>::max())
        return Value(static_cast<int>(number));
    return Value(number);
}

} // namespace

LuaStack::LuaStack() : m_state(luaL_newstate()), m_generation(g_nextGeneration.fetch_add(1))
{
    if (!m_state) {
        log("Lua: could not create a Lua state");
        return;
    }
    openLibraries();
}

LuaStack::~LuaStack()
{
    if (!m_state)
        return;
    LuaObjects::closeState(m_state);
    lua_close(m_state);
}

void LuaStack::openLibraries()
{
    lua_State* L = m_state;
    luaL_openlibs(L);
    tolua_open(L);
    LuaObjects::openState(L);
    LuaObjects::installDestroyHook();
    registerBaseBindings(L);
    registerNodeBindings(L);
    registerFilesBindings(L);
    lua_getglobal(L, "debug");
    lua_getfield(L, -1, "traceback");
    lua_setfield(L, LUA_REGISTRYINDEX, kTraceback);
    lua_settop(L, 0);
}

void LuaStack::pushInt(int value)
{
    lua_pushinteger(m_state, value);
}

void LuaStack::pushFloat(float value)
{
    lua_pushnumber(m_state, value);
}

void LuaStack::pushBoolean(bool value)
{
    lua_pushboolean(m_state, value ? 1 : 0);
}

void LuaStack::pushString(const char* text)
{
    lua_pushstring(m_state, text);
}

void LuaStack::pushString(const char* bytes, int length)
{
    lua_pushlstring(m_state, bytes, length > 0 ? static_cast<size_t>(length) : 0);
}

void LuaStack::pushString(const std::string& text)
{
    lua_pushlstring(m_state, text.data(), text.size());
}

void LuaStack::pushNil()
{
    lua_pushnil(m_state);
}

void LuaStack::pushObject(Ref* object, const char* typeName)
{
    LuaObjects::push(m_state, object, typeName);
}

void LuaStack::pushValue(const Value& value)
{
    pushValueDepth(value, 0);
}

void LuaStack::pushValueMap(const ValueMap& map)
{
    pushValueDepth(Value(map), 0);
}

void LuaStack::pushValueVector(const ValueVector& vector)
{
    pushValueDepth(Value(vector), 0);
}

void LuaStack::pushValueDepth(const Value& value, int depth)
{
    lua_State* L = m_state;
    if (!lua_checkstack(L, 3) || depth > kMaxDepth) {
        lua_pushnil(L);
        return;
    }
    switch (value.getType()) {
    case Value::Type::NONE:
        lua_pushnil(L);
        break;
    case Value::Type::BYTE:
    case Value::Type::INTEGER:
    case Value::Type::UNSIGNED:
    case Value::Type::FLOAT:
    case Value::Type::DOUBLE:
        lua_pushnumber(L, value.asDouble());
        break;
    case Value::Type::BOOLEAN:
        lua_pushboolean(L, value.asBool());
        break;
    case Value::Type::STRING:
        pushString(value.asString());
        break;
    case Value::Type::VECTOR: {
        const ValueVector& items = value.asValueVector();
        lua_createtable(L, static_cast<int>(items.size()), 0);
        int index = 1;
        for (const Value& item : items) {
            pushValueDepth(item, depth + 1);
            lua_rawseti(L, -2, index++);
        }
        break;
    }
    case Value::Type::MAP:
        lua_createtable(L, 0, static_cast<int>(value.asValueMap().size()));
        for (const auto& item : value.asValueMap()) {
            pushString(item.first);
            pushValueDepth(item.second, depth + 1);
            lua_rawset(L, -3);
        }
        break;
    case Value::Type::INT_KEY_MAP:
        lua_createtable(L, 0, static_cast<int>(value.asIntKeyMap().size()));
        for (const auto& item : value.asIntKeyMap()) {
            pushValueDepth(item.second, depth + 1);
            lua_rawseti(L, -2, item.first);
        }
        break;
    }
}

Value LuaStack::toValue(int index)
{
    return toValueDepth(absoluteIndex(m_state, index), 0);
}

Value LuaStack::toValueDepth(int index, int depth)
{
    lua_State* L = m_state;
    switch (lua_type(L, index)) {
    case LUA_TNUMBER:
        return numberValue(lua_tonumber(L, index));
    case LUA_TBOOLEAN:
        return Value(lua_toboolean(L, index) != 0);
    case LUA_TSTRING: {
        size_t length = 0;
        const char* text = lua_tolstring(L, index, &length);
        return Value(std::string(text, length));
    }
    case LUA_TTABLE:
        break;
    default:
        return Value();
    }
    if (depth >= kMaxDepth || !lua_checkstack(L, 4))
        return Value();
    if (isArray(L, index)) {
        ValueVector items;
        int length = static_cast<int>(lua_objlen(L, index));
        for (int i = 1; i <= length; ++i) {
            lua_rawgeti(L, index, i);
            items.push_back(toValueDepth(lua_gettop(L), depth + 1));
            lua_pop(L, 1);
        }
        return Value(std::move(items));
    }
    ValueMap map;
    lua_pushnil(L);
    while (lua_next(L, index)) {
        map[keyText(L, -2)] = toValueDepth(lua_gettop(L), depth + 1);
        lua_pop(L, 1);
    }
    return Value(std::move(map));
}

int LuaStack::runLoadedChunk(int loadStatus, const char* chunkName)
{
    lua_State* L = m_state;
    if (loadStatus != 0) {
        const char* message = lua_tostring(L, -1);
        log("[LUA ERROR] %s: %s", chunkName, message ? message : "load failed");
        lua_pop(L, 1);
        return 1;
    }
    int base = lua_gettop(L) - 1;
    bool ok = protectedCall(L, 0, 0);
    lua_settop(L, base);
    return ok ? 0 : 1;
}

int LuaStack::executeString(const char* code)
{
    if (!m_state || !code)
        return 1;
    int status = luaL_loadbuffer(m_state, code, std::strlen(code), code);
    return runLoadedChunk(status, "executeString");
}

int LuaStack::executeScriptFile(const std::string& filename)
{
    if (!m_state)
        return 1;
    Files* files = Files::getInstance();
    std::string fullPath = files->fullPathForFilename(filename);
    if (fullPath.empty()) {
        log("[LUA ERROR] script not found: %s", filename.c_str());
        return 1;
    }
    std::string code = files->getStringFromFile(fullPath);
    std::size_t start = code.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    std::string chunkName = "@" + filename;
    int status = luaL_loadbuffer(m_state, code.data() + start, code.size() - start, chunkName.c_str());
    return runLoadedChunk(status, filename.c_str());
}

int LuaStack::executeGlobalFunction(const char* name)
{
    if (!m_state)
        return 0;
    lua_getglobal(m_state, name);
    return executeFunction(0);
}

int LuaStack::executeFunction(int nArgs)
{
    lua_State* L = m_state;
    if (!L)
        return 0;
    int functionIndex = lua_gettop(L) - nArgs;
    if (nArgs < 0 || functionIndex < 1) {
        log("[LUA ERROR] executeFunction: %d arguments requested, %d values on the stack", nArgs, lua_gettop(L));
        return 0;
    }
    if (!lua_isfunction(L, functionIndex)) {
        log("[LUA ERROR] executeFunction: value at index %d is a %s, not a function", functionIndex,
            luaL_typename(L, functionIndex));
        lua_settop(L, functionIndex - 1);
        return 0;
    }
    if (!protectedCall(L, nArgs, 1))
        return 0;
    int result = resultNumber(L, -1);
    lua_settop(L, functionIndex - 1);
    return result;
}

int LuaStack::executeFunctionByHandler(int handler, int nArgs)
{
    lua_State* L = m_state;
    if (!L)
        return 0;
    if (nArgs < 0 || nArgs > lua_gettop(L)) {
        log("[LUA ERROR] executeFunctionByHandler: %d arguments requested, %d values on the stack", nArgs,
            lua_gettop(L));
        return 0;
    }
    getFunctionByRef(L, handler);
    if (!lua_isfunction(L, -1)) {
        log("[LUA ERROR] handler %d does not reference a Lua function", handler);
        lua_pop(L, nArgs + 1);
        return 0;
    }
    lua_insert(L, -(nArgs + 1));
    return executeFunction(nArgs);
}

void LuaStack::removeScriptHandler(int handler)
{
    if (m_state)
        removeFunctionByRef(m_state, handler);
}

void LuaStack::clean()
{
    if (m_state)
        lua_settop(m_state, 0);
}

void LuaStack::addSearchPath(const std::string& path)
{
    lua_State* L = m_state;
    if (!L || path.empty())
        return;
    std::string folder = path.back() == '/' ? path.substr(0, path.size() - 1) : path;
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "path");
    std::string current = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
    lua_pop(L, 1);
    std::string updated = current + ";" + folder + "/?.lua;" + folder + "/?/init.lua";
    lua_pushlstring(L, updated.data(), updated.size());
    lua_setfield(L, -2, "path");
    lua_pop(L, 1);
}

} // namespace eng
