#pragma once

#include "engine/base/Ref.h"

struct lua_State;

namespace eng {

// A shared holder of a pinned Lua function (an id from refFunction). The function is
// unpinned when the last holder releases it, if the engine's Lua state is still the one
// it was pinned in.
class LuaHandler : public Ref {
public:
    // Takes over the pinned id; autoreleased. Null for id 0.
    static LuaHandler* create(int handler);
    // Pins the function at `index` of the engine's state; null when it is not a function.
    static LuaHandler* createWithFunction(lua_State* L, int index);

    LuaHandler() = default;
    ~LuaHandler() override;
    bool init(int handler);

    int getHandler() const { return m_handler; }

private:
    int m_handler = 0;
    unsigned int m_stateGeneration = 0;
};

} // namespace eng
