#include "engine/lua/ScriptHandlerMgr.h"

#include "engine/lua/LuaObjects.h"

namespace eng {

namespace {

ScriptHandlerMgr* g_instance = nullptr;

// A holder of `handler` without going through the autorelease pool.
RefPtr<LuaHandler> holdHandler(int handler)
{
    auto* entry = new LuaHandler();
    entry->init(handler);
    RefPtr<LuaHandler> held(entry);
    entry->release();
    return held;
}

} // namespace

ScriptHandlerMgr::ScriptHandlerMgr()
{
    LuaObjects::installDestroyHook();
}

ScriptHandlerMgr* ScriptHandlerMgr::getInstance()
{
    if (!g_instance)
        g_instance = new ScriptHandlerMgr();
    return g_instance;
}

void ScriptHandlerMgr::destroyInstance()
{
    // Detach first: releasing handlers runs the destruction hook.
    ScriptHandlerMgr* instance = g_instance;
    g_instance = nullptr;
    delete instance;
}

ScriptHandlerMgr* ScriptHandlerMgr::peekInstance()
{
    return g_instance;
}

void ScriptHandlerMgr::addObjectHandler(Ref* object, int handler, int type)
{
    if (handler == 0)
        return;
    RefPtr<LuaHandler> held = holdHandler(handler);
    if (!object)
        return;
    std::vector<Entry>& entries = m_handlers[object];
    for (Entry& entry : entries) {
        if (entry.first == type) {
            entry.second.swap(held);
            return;
        }
    }
    entries.emplace_back(type, std::move(held));
}

void ScriptHandlerMgr::removeObjectHandler(Ref* object, int type)
{
    auto it = m_handlers.find(object);
    if (it == m_handlers.end())
        return;
    RefPtr<LuaHandler> dropped;
    std::vector<Entry>& entries = it->second;
    for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
        if (entry->first == type) {
            dropped = std::move(entry->second);
            entries.erase(entry);
            break;
        }
    }
    if (entries.empty())
        m_handlers.erase(it);
}

int ScriptHandlerMgr::getObjectHandler(Ref* object, int type) const
{
    auto it = m_handlers.find(object);
    if (it == m_handlers.end())
        return 0;
    for (const Entry& entry : it->second) {
        if (entry.first == type)
            return entry.second->getHandler();
    }
    return 0;
}

void ScriptHandlerMgr::removeObjectAllHandlers(Ref* object)
{
    auto it = m_handlers.find(object);
    if (it == m_handlers.end())
        return;
    // Released after the map is consistent again.
    std::vector<Entry> dropped = std::move(it->second);
    m_handlers.erase(it);
}

} // namespace eng
