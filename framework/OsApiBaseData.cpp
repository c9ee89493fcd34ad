/*
 * Hands one event to Lua: it looks up the function registered for the object, pushes the arguments
 * in the order the function receives them and runs it, giving 0 when object, engine or handler is
 * absent.
 */
#include "framework/OsApiBaseData.h"

#include "engine/base/Ref.h"
#include "engine/lua/LuaEngine.h"
#include "engine/lua/ScriptHandlerMgr.h"

int osapiBaseData::Call(int handlerType) const
{
    eng::ScriptHandlerMgr* handlers = eng::ScriptHandlerMgr::peekInstance();
    eng::LuaEngine* engine = eng::LuaEngine::peekInstance();
    if (!object || !handlers || !engine)
        return 0;
    const int handler = handlers->getObjectHandler(object, handlerType);
    if (handler == 0)
        return 0;
    // The function may drop the last other reference to the object.
    eng::RefPtr<eng::Ref> keep(object);
    eng::LuaStack* stack = engine->getLuaStack();
    stack->pushObject(object, luaType);
    stack->pushInt(event);
    // Must match the values pushed: 2 for object and event, 3 with the number.
    int count = 2;
    if (hasValue) {
        stack->pushFloat(value);
        ++count;
    }
    const int result = stack->executeFunctionByHandler(handler, count);
    stack->clean();
    return result;
}
