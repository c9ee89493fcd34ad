#include "framework/TKCommonLuaSupport.h"

#include <cstdarg>
#include <cfloat>
#include <climits>
#include <cmath>
#include <vector>

#include "engine/files/Files.h"
#include "engine/lua/LuaRefs.h"
#include "framework/TKCommonFunc.h"

namespace tklua {

int Raise(lua_State* L, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    lua_pushvfstring(L, format, arguments);
    va_end(arguments);
    return lua_error(L);
}

void CheckArgCount(lua_State* L, const char* function, int least, int most, const char* end)
{
    const int count = lua_gettop(L);
    if (count >= least && count <= most)
        return;
    const int expected = count < least ? least : most;
    Raise(L, "%s has wrong number of arguments: %d, was expecting %d%s", function, count, expected, end);
}

int ArgError(lua_State* L, const char* name, const char* function)
{
    return Raise(L, "invalid %s in function '%s'", name, function);
}

int CheckInt(lua_State* L, int index, const char* name, const char* function)
{
    if (!lua_isnumber(L, index))
        ArgError(L, name, function);
    const double value = lua_tonumber(L, index);
    if (std::isnan(value))
        ArgError(L, name, function);
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

float CheckFloat(lua_State* L, int index, const char* name, const char* function)
{
    const double value = CheckNumber(L, index, name, function);
    if (value > FLT_MAX)
        return std::isinf(value) ? HUGE_VALF : FLT_MAX;
    if (value < -FLT_MAX)
        return std::isinf(value) ? -HUGE_VALF : -FLT_MAX;
    return static_cast<float>(value);
}

double CheckNumber(lua_State* L, int index, const char* name, const char* function)
{
    if (!lua_isnumber(L, index))
        ArgError(L, name, function);
    return lua_tonumber(L, index);
}

bool CheckBool(lua_State* L, int index, const char* name, const char* function)
{
    if (!lua_isboolean(L, index))
        ArgError(L, name, function);
    return lua_toboolean(L, index) != 0;
}

std::string CheckString(lua_State* L, int index, const char* name, const char* function)
{
    if (!lua_isstring(L, index))
        ArgError(L, name, function);
    size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
    return std::string(text, length);
}

std::vector<char> WritableChars(const std::string& text)
{
    std::vector<char> chars(text.begin(), text.end());
    chars.push_back('\0');
    return chars;
}

int CheckFunction(lua_State* L, int index, const char* name, const char* function)
{
    if (!lua_isfunction(L, index))
        ArgError(L, name, function);
    return eng::refFunction(L, index);
}

void CheckClassTable(lua_State* L, const char* luaType, const char* function)
{
    tolua_Error error;
    if (!tolua_isusertable(L, 1, luaType, 0, &error))
        ArgError(L, "self", function);
}

void* CheckUser(lua_State* L, int index, const char* luaType, const char* name, const char* function)
{
    void* object = eng::LuaPlainObjects::to(L, index, luaType);
    if (object)
        return object;
    if (eng::LuaPlainObjects::isEmptied(L, index))
        Raise(L, "invalid %s in function '%s': the object has been destroyed", name, function);
    return ArgError(L, name, function), nullptr;
}

void PushUser(lua_State* L, void* object, const char* luaType)
{
    eng::LuaPlainObjects::push(L, object, luaType);
}

void PushOwned(lua_State* L, void* object, const char* luaType)
{
    eng::LuaPlainObjects::pushOwned(L, object, luaType);
}

void PushByteArray(lua_State* L, const char* data, std::size_t length, int first)
{
    lua_createtable(L, static_cast<int>(length) + first - 1, 0);
    for (std::size_t i = 0; i < length; ++i) {
        lua_pushinteger(L, static_cast<unsigned char>(data[i]));
        lua_rawseti(L, -2, static_cast<int>(i) + first);
    }
}

namespace {

// Folder paths split into parts; false for a ".." part or a zero byte.
bool SplitParts(const std::string& path, std::vector<std::string>& parts)
{
    if (path.find('\0') != std::string::npos)
        return false;
    std::string part;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '/') {
            part += path[i];
            continue;
        }
        if (part == "..")
            return false;
        if (!part.empty() && part != ".")
            parts.push_back(part);
        part.clear();
    }
    return true;
}

std::vector<std::string> AppFolders()
{
    eng::Files* files = eng::Files::getInstance();
    std::vector<std::string> folders = files->getSearchPaths();
    folders.push_back(files->getDefaultResourceRootPath());
    folders.push_back(files->getWritablePath());
    folders.push_back(g_strExternalResourcePath);
    return folders;
}

// True when `parts` starts with `folder` (strictly longer when `below`).
bool IsUnder(const std::vector<std::string>& parts, const std::string& folder, bool below)
{
    std::vector<std::string> root;
    if (folder.empty() || folder[0] != '/' || !SplitParts(folder, root))
        return false;
    if (parts.size() < root.size() || (below && parts.size() == root.size()))
        return false;
    for (std::size_t i = 0; i < root.size(); ++i) {
        if (parts[i] != root[i])
            return false;
    }
    return true;
}

} // namespace

bool IsScriptPathAllowed(const std::string& path, PathUse use)
{
    std::vector<std::string> parts;
    if (path.empty() || !SplitParts(path, parts))
        return false;
    if (path[0] != '/')
        return use == PathUse::Name || (use == PathUse::Removable && !parts.empty());
    for (const std::string& folder : AppFolders()) {
        if (IsUnder(parts, folder, use == PathUse::Removable))
            return true;
    }
    return false;
}

void CheckScriptPath(lua_State* L, const std::string& path, PathUse use, const char* function)
{
    if (!IsScriptPathAllowed(path, use))
        Raise(L, "'%s': the path \"%s\" is outside the app's folders", function, path.c_str());
}

} // namespace tklua
