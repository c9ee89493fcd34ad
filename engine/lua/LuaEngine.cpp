/*
 * Creates the single LuaEngine on first use and tears it down on request.
 */
#include "engine/lua/LuaEngine.h"

#include "engine/lua/ScriptHandlerMgr.h"

namespace eng {

namespace {
LuaEngine* g_instance = nullptr;
}

LuaEngine* LuaEngine::getInstance()
{
    if (!g_instance)
        g_instance = new LuaEngine();
    return g_instance;
}

void LuaEngine::destroyInstance()
{
    // Handlers first, while their state is still open.
    ScriptHandlerMgr::destroyInstance();
    LuaEngine* instance = g_instance;
    // Cleared before the delete, so a LuaHandler destroyed meanwhile sees no engine and leaves the
    // closing state alone.
    g_instance = nullptr;
    delete instance;
}

LuaEngine* LuaEngine::peekInstance()
{
    return g_instance;
}

} // namespace eng
