#pragma once

#include <map>

#include "framework/TKLuaFunction.h"

// Lua functions registered by kind. The first function of a kind stays registered: a script
// that wants another one unregisters the kind first.
template <typename Kind>
class TLuaInterface {
public:
    // Takes over the pinned function `reference`; a second one for a taken kind is let go.
    void AddHandler(Kind kind, int reference)
    {
        TKLuaFunction function(static_cast<unsigned>(reference));
        if (!function.IsNull())
            m_luaHandlers.emplace(kind, function);
    }
    void RemoveHandler(Kind kind) { m_luaHandlers.erase(kind); }
    // Null when no function is registered for the kind.
    const TKLuaFunction* FindHandler(Kind kind) const
    {
        auto it = m_luaHandlers.find(kind);
        return it == m_luaHandlers.end() ? nullptr : &it->second;
    }
    std::size_t GetHandlerCount() const { return m_luaHandlers.size(); }

private:
    std::map<Kind, TKLuaFunction> m_luaHandlers;
};
