#pragma once

#include <string>

#include "engine/lua/LuaStack.h"

namespace eng {

// The engine's embedded Lua (one LuaStack). Scripts and `require` go through eng::Files:
// module "a.b.c" is the file "a/b/c.lua" in the search paths.
class LuaEngine {
public:
    static LuaEngine* getInstance();
    // Also drops the script handler manager (its handlers belong to this state).
    static void destroyInstance();
    // The instance if one exists, else null.
    static LuaEngine* peekInstance();

    LuaStack* getLuaStack() { return &m_stack; }

    // 0 when the code loaded and ran without error.
    int executeString(const char* code) { return m_stack.executeString(code); }
    int executeString(const std::string& code) { return m_stack.executeString(code); }
    int executeScriptFile(const std::string& filename) { return m_stack.executeScriptFile(filename); }
    int executeGlobalFunction(const char* name) { return m_stack.executeGlobalFunction(name); }
    // Adds a folder to package.path (plain file lookup, besides the eng::Files loader).
    void addSearchPath(const std::string& path) { m_stack.addSearchPath(path); }

private:
    LuaEngine() = default;

    LuaStack m_stack;
};

} // namespace eng
