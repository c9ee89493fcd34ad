#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <lua.hpp>

#include "engine/base/Clock.h"
#include "engine/lua/LuaEngine.h"
#include "engine/lua/LuaRefs.h"
#include "framework/TKEncImageLoader.h"
#include "framework/TKGameLayer.h"
#include "framework/TKGameScene.h"
#include "framework/TKKeys.h"
#include "framework/TKLayerServices.h"
#include "framework/TKLoadingBase.h"
#include "framework/TKRemoveChildManage.h"
#include "framework/TKResourceManage.h"
#include "support/Host.h"
#include "support/Recorders.h"

namespace fwtest {

// Drops the framework's process-wide state so that every test starts clean.
inline void resetFrameworkState()
{
    TKGameScene::UninstallHookForTests();
    TKResourceManage::destroyInstance();
    TKRemoveChildManage::destroyInstance();
    TKLayerServices::Reset();
    TKKeys::destroyInstance();
    TKEncImageLoader::ReloadKeys();
}

// A running engine with the framework reset; Lua on demand.
class LayerFixture : public ::testing::Test {
protected:
    void SetUp() override { resetFrameworkState(); }
    void TearDown() override
    {
        host.reset(); // layers leave the screen while Lua still exists
        eng::LuaEngine::destroyInstance();
        resetFrameworkState();
    }

    lua_State* L() { return eng::LuaEngine::getInstance()->getLuaStack()->getLuaState(); }
    void run(const std::string& code) { ASSERT_EQ(0, eng::LuaEngine::getInstance()->executeString(code)) << code; }
    // Pins the global function `name` and returns its handler id.
    unsigned pin(const char* name)
    {
        lua_getglobal(L(), name);
        int id = eng::refFunction(L(), -1);
        lua_pop(L(), 1);
        return static_cast<unsigned>(id);
    }
    int pinnedCount() { return eng::getFunctionRefCount(L()); }
    std::string luaString(const char* code)
    {
        std::string chunk = std::string("return ") + code;
        luaL_loadstring(L(), chunk.c_str());
        lua_pcall(L(), 0, 1, 0);
        const char* text = lua_tostring(L(), -1);
        std::string value = text ? text : "<nil>";
        lua_pop(L(), 1);
        return value;
    }
    double now() const { return eng::Clock::getInstance().getEngineTime(); }

    eng::test::Host host;
};

} // namespace fwtest
