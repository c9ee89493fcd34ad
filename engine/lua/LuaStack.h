#pragma once

#include <string>

#include "engine/base/Value.h"

struct lua_State;

namespace eng {

class Ref;

// One Lua state (LuaJIT) with the engine bindings, the search-path loader and helpers to
// push values and call functions. Errors in called code are caught with a traceback,
// logged ("[LUA ERROR] ...") and turned into a 0 result.
class LuaStack {
public:
    LuaStack();
    ~LuaStack();
    LuaStack(const LuaStack&) = delete;
    LuaStack& operator=(const LuaStack&) = delete;

    lua_State* getLuaState() const { return m_state; }
    // Distinguishes this state from earlier ones (handler ids are per state).
    unsigned int getGeneration() const { return m_generation; }

    void pushInt(int value);
    void pushFloat(float value);
    void pushBoolean(bool value);
    void pushString(const char* text);
    void pushString(const char* bytes, int length);
    void pushString(const std::string& text);
    void pushNil();
    // Engine object with the metatable of its dynamic type (see LuaObjects::push).
    void pushObject(Ref* object, const char* typeName);
    // Maps become tables with string (or int) keys, vectors become arrays from 1.
    void pushValue(const Value& value);
    void pushValueMap(const ValueMap& map);
    void pushValueVector(const ValueVector& vector);
    // Reads a Lua value: arrays (keys 1..n) become vectors, other tables maps (keys as text).
    Value toValue(int index);

    // Runs code; 0 when it loaded and ran without error.
    int executeString(const char* code);
    int executeString(const std::string& code) { return executeString(code.c_str()); }
    // Reads the file through eng::Files; 0 when it loaded and ran without error.
    int executeScriptFile(const std::string& filename);
    // Calls the global function `name` with no arguments; its number result.
    int executeGlobalFunction(const char* name);
    // Calls the function below the top `nArgs` values; pops them all. The number (or
    // boolean) result, 0 when there is none or on error.
    int executeFunction(int nArgs);
    // Calls the pinned function `handler` with the top `nArgs` values (popped).
    int executeFunctionByHandler(int handler, int nArgs);
    // Unpins a handler.
    void removeScriptHandler(int handler);

    // Empties the stack.
    void clean();
    // Adds "<path>/?.lua" and "<path>/?/init.lua" to package.path.
    void addSearchPath(const std::string& path);

private:
    void openLibraries();
    void pushValueDepth(const Value& value, int depth);
    Value toValueDepth(int index, int depth);
    int runLoadedChunk(int loadStatus, const char* chunkName);
    void logError(const char* context);

    lua_State* m_state = nullptr;
    unsigned int m_generation = 0;
};

} // namespace eng
