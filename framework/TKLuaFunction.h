#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/lua/LuaHandler.h"

// A held reference to a pinned Lua function (an id of the engine's Lua glue). Holders of
// the same id share one handler entry, so the function is unpinned with its last holder.
class TKLuaFunction {
public:
    TKLuaFunction() = default;
    // Holds the function `handler` (0 holds nothing).
    explicit TKLuaFunction(unsigned handler);

    bool IsNull() const { return m_handler.get() == nullptr; }
    unsigned GetHandler() const;
    void Release() { m_handler = eng::RefPtr<eng::LuaHandler>(); }

    // Call the function with no argument, a text, or a text and an engine object. The
    // function's number result; 0 when there is no function or no Lua engine.
    int Call() const;
    int Call(const std::string& text) const;
    int Call(const std::string& text, eng::Ref* object, const char* luaType) const;

private:
    bool Callable() const;

    eng::RefPtr<eng::LuaHandler> m_handler;
    unsigned m_generation = 0; // Lua state the id belongs to
};
