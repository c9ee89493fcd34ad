/*
 * Ties a pinned Lua function to the lifetime of a reference-counted object. Creation records the
 * id and the generation of the Lua state, and the destructor compares that generation before it
 * unpins.
 */
#include "engine/lua/LuaHandler.h"

#include "engine/base/Log.h"
#include "engine/lua/LuaEngine.h"
#include "engine/lua/LuaRefs.h"

namespace eng {

LuaHandler* LuaHandler::create(int handler)
{
    return createAutoreleased<LuaHandler>(handler);
}

LuaHandler* LuaHandler::createWithFunction(lua_State* L, int index)
{
    LuaStack* stack = LuaEngine::getInstance()->getLuaStack();
    if (L != stack->getLuaState()) {
        log("Lua: LuaHandler::createWithFunction needs the engine's Lua state");
        return nullptr;
    }
    int handler = refFunction(L, index);
    // An id of 0 means nothing was pinned, so there is nothing to hold.
    return handler == 0 ? nullptr : create(handler);
}

bool LuaHandler::init(int handler)
{
    m_handler = handler;
    if (LuaEngine* engine = LuaEngine::peekInstance())
        m_stateGeneration = engine->getLuaStack()->getGeneration();
    return handler != 0;
}

LuaHandler::~LuaHandler()
{
    LuaEngine* engine = LuaEngine::peekInstance();
    // An id means something only in the state that issued it; in a newer state the same number
    // could belong to another function.
    if (m_handler != 0 && engine && engine->getLuaStack()->getGeneration() == m_stateGeneration)
        removeFunctionByRef(engine->getLuaStack()->getLuaState(), m_handler);
}

} // namespace eng
