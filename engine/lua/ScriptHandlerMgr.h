#pragma once

#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/lua/LuaHandler.h"

namespace eng {

// Lua handlers attached to engine objects, one per (object, type); the type is any int
// chosen by the caller. Handlers of an object are dropped automatically when it dies.
class ScriptHandlerMgr {
public:
    static ScriptHandlerMgr* getInstance();
    static void destroyInstance();
    // The instance if one exists, else null.
    static ScriptHandlerMgr* peekInstance();

    // Takes over `handler` (an id from refFunction); replaces the handler of the same type.
    void addObjectHandler(Ref* object, int handler, int type);
    void removeObjectHandler(Ref* object, int type);
    // 0 when the object has no handler of that type.
    int getObjectHandler(Ref* object, int type) const;
    void removeObjectAllHandlers(Ref* object);

    // Number of objects with handlers.
    std::size_t getObjectCount() const { return m_handlers.size(); }

private:
    ScriptHandlerMgr();

    using Entry = std::pair<int, RefPtr<LuaHandler>>;
    std::unordered_map<const Ref*, std::vector<Entry>> m_handlers;
};

} // namespace eng
