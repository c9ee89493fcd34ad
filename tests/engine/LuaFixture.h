#pragma once

#include <string>

#include <gtest/gtest.h>
#include <lua.hpp>

#include "engine/lua/LuaEngine.h"
#include "engine/lua/LuaRefs.h"
#include "support/Host.h"
#include "support/Recorders.h"

namespace eng::test {

// Pins the function a chunk returns; -1 when the chunk fails.
inline int refChunk(lua_State* L, const char* code)
{
    if (luaL_loadstring(L, code) != 0 || lua_pcall(L, 0, 1, 0) != 0)
        return -1;
    int id = refFunction(L, -1);
    lua_pop(L, 1);
    return id;
}

// A host with a running scene and a fresh Lua engine (dropped again at teardown).
class LuaFixture : public ::testing::Test {
protected:
    void TearDown() override { LuaEngine::destroyInstance(); }

    LuaEngine* engine() { return LuaEngine::getInstance(); }
    LuaStack* stack() { return engine()->getLuaStack(); }
    lua_State* L() { return stack()->getLuaState(); }

    // Runs code that must succeed.
    void run(const std::string& code) { ASSERT_EQ(0, engine()->executeString(code)) << code; }

    std::string globalString(const char* name)
    {
        lua_getglobal(L(), name);
        const char* text = lua_tostring(L(), -1);
        std::string value = text ? text : "<not a string>";
        lua_pop(L(), 1);
        return value;
    }

    double globalNumber(const char* name)
    {
        lua_getglobal(L(), name);
        double value = lua_isnumber(L(), -1) ? lua_tonumber(L(), -1) : -12345.0;
        lua_pop(L(), 1);
        return value;
    }

    bool globalIsNil(const char* name)
    {
        lua_getglobal(L(), name);
        bool isNil = lua_isnil(L(), -1);
        lua_pop(L(), 1);
        return isNil;
    }

    // Sets a global to an engine object.
    void setGlobalObject(const char* name, Ref* object, const char* typeName)
    {
        stack()->pushObject(object, typeName);
        lua_setglobal(L(), name);
    }

    Host host;
    LogRecorder logs;
};

} // namespace eng::test
