#include "framework/TKLuaFunction.h"

#include <map>
#include <utility>

#include "engine/lua/LuaEngine.h"

namespace {

using HandlerKey = std::pair<unsigned, int>; // state generation, function id

std::map<HandlerKey, eng::LuaHandler*>& liveHandlers()
{
    static std::map<HandlerKey, eng::LuaHandler*> handlers;
    return handlers;
}

unsigned currentGeneration()
{
    eng::LuaEngine* engine = eng::LuaEngine::peekInstance();
    return engine ? engine->getLuaStack()->getGeneration() : 0;
}

// One entry per pinned id; forgets itself when its last holder lets go.
class SharedLuaHandler : public eng::LuaHandler {
public:
    ~SharedLuaHandler() override
    {
        auto it = liveHandlers().find(m_key);
        if (it != liveHandlers().end() && it->second == this)
            liveHandlers().erase(it);
    }
    bool init(int handler, unsigned generation)
    {
        m_key = HandlerKey(generation, handler);
        return eng::LuaHandler::init(handler);
    }

private:
    HandlerKey m_key;
};

eng::LuaHandler* shareHandler(int handler)
{
    HandlerKey key(currentGeneration(), handler);
    auto it = liveHandlers().find(key);
    if (it != liveHandlers().end())
        return it->second;
    auto* entry = eng::createAutoreleased<SharedLuaHandler>(handler, key.first);
    if (entry)
        liveHandlers()[key] = entry;
    return entry;
}

} // namespace

TKLuaFunction::TKLuaFunction(unsigned handler)
{
    if (handler == 0)
        return;
    m_generation = currentGeneration();
    m_handler = eng::RefPtr<eng::LuaHandler>(shareHandler(static_cast<int>(handler)));
}

unsigned TKLuaFunction::GetHandler() const
{
    return m_handler.get() ? static_cast<unsigned>(m_handler->getHandler()) : 0;
}

bool TKLuaFunction::Callable() const
{
    // An id pinned in an earlier Lua state names nothing (or something else) now.
    return m_handler.get() != nullptr && eng::LuaEngine::peekInstance() != nullptr &&
           currentGeneration() == m_generation;
}

int TKLuaFunction::Call() const
{
    if (!Callable())
        return 0;
    return eng::LuaEngine::peekInstance()->getLuaStack()->executeFunctionByHandler(m_handler->getHandler(), 0);
}

int TKLuaFunction::Call(const std::string& text) const
{
    if (!Callable())
        return 0;
    eng::LuaStack* stack = eng::LuaEngine::peekInstance()->getLuaStack();
    stack->pushString(text);
    return stack->executeFunctionByHandler(m_handler->getHandler(), 1);
}

int TKLuaFunction::Call(const std::string& text, eng::Ref* object, const char* luaType) const
{
    if (!Callable())
        return 0;
    eng::LuaStack* stack = eng::LuaEngine::peekInstance()->getLuaStack();
    stack->pushString(text);
    stack->pushObject(object, luaType);
    return stack->executeFunctionByHandler(m_handler->getHandler(), 2);
}
