/*
 * Exposes the search path and file queries of Files to Lua, and lets require find modules through
 * the same paths. The bound functions are plain eng.name(...) calls, so their arguments start at
 * index 1. For require, filesLoader maps the module name to a file, checks that it exists, and has
 * loadModuleFile compile it. registerFilesBindings sets up both parts.
 */
#include <string>
#include <vector>

#include "engine/files/Files.h"
#include "engine/lua/LuaBindingSupport.h"
#include "engine/lua/LuaBindings.h"

namespace eng {

namespace {

int getSearchPaths(lua_State* L)
{
    std::vector<std::string> paths = Files::getInstance()->getSearchPaths();
    lua_createtable(L, static_cast<int>(paths.size()), 0);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        lua_pushlstring(L, paths[i].data(), paths[i].size());
        // Lua arrays start at 1, so paths[0] goes to index 1; lua_rawseti also pops the string.
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
    return 1;
}

int setSearchPaths(lua_State* L)
{
    luaL_checktype(L, 1, LUA_TTABLE);
    std::vector<std::string> paths;
    int count = static_cast<int>(lua_objlen(L, 1));
    for (int i = 1; i <= count; ++i) {
        lua_rawgeti(L, 1, i);
        // Tests the exact type, so numbers and other values in the table are skipped rather than
        // converted.
        if (lua_type(L, -1) == LUA_TSTRING)
            paths.emplace_back(lua_tostring(L, -1));
        lua_pop(L, 1);
    }
    // Replaces the whole list, so an empty table passes on an empty list.
    Files::getInstance()->setSearchPaths(paths);
    return 0;
}

int addSearchPath(lua_State* L)
{
    std::string path = checkString(L, 1, "eng.addSearchPath");
    // A missing second argument counts as false.
    Files::getInstance()->addSearchPath(path, lua_toboolean(L, 2) != 0);
    return 0;
}

int removeSearchPath(lua_State* L)
{
    std::string path = checkString(L, 1, "eng.removeSearchPath");
    Files::getInstance()->removeSearchPath(path);
    return 0;
}

int fullPathForFilename(lua_State* L)
{
    std::string full = Files::getInstance()->fullPathForFilename(checkString(L, 1, "eng.fullPathForFilename"));
    lua_pushlstring(L, full.data(), full.size());
    return 1;
}

int isFileExist(lua_State* L)
{
    lua_pushboolean(L, Files::getInstance()->isFileExist(checkString(L, 1, "eng.isFileExist")));
    return 1;
}

// "a.b.c" (or "a.b.c.lua") -> "a/b/c.lua"
std::string moduleFile(std::string name)
{
    const std::string suffix = ".lua";
    // The suffix goes first, or its dot would become a slash too: "a.b.lua" is cut to "a.b",
    // turned into "a/b" and returned as "a/b.lua". The size test leaves a name that is just ".lua"
    // uncut.
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        name.erase(name.size() - suffix.size());
    for (char& c : name) {
        if (c == '.')
            c = '/';
    }
    return name + suffix;
}

// Leaves the loaded chunk or an error text on the stack; true when loaded.
bool loadModuleFile(lua_State* L, const std::string& file, const std::string& moduleName)
{
    Files* files = Files::getInstance();
    std::string code = files->getStringFromFile(files->fullPathForFilename(file));
    // Skips a UTF-8 byte order mark, which the Lua parser would reject as a syntax error when
    // loading from a buffer.
    std::size_t start = code.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    // The leading @ tells Lua that the chunk name is a file name, so messages show it as file and
    // line.
    std::string chunkName = "@" + file;
    if (luaL_loadbuffer(L, code.data() + start, code.size() - start, chunkName.c_str()) == 0)
        return true;
    lua_pushfstring(L, "error loading module '%s' from file '%s':\n\t%s", moduleName.c_str(), file.c_str(),
                    lua_tostring(L, -1));
    // Removes Lua's own message from below the new text, which already contains it, so exactly one
    // value is left.
    lua_remove(L, -2);
    return false;
}

// package.loaders entry: finds modules through the eng::Files search paths.
int filesLoader(lua_State* L)
{
    bool failed = false;
    {
        std::string name = checkString(L, 1, "require");
        std::string file = moduleFile(name);
        if (!Files::getInstance()->isFileExist(file)) {
            // A returned string means "not found here": require goes on to the next loader and
            // shows the text only if all of them fail. A file that exists but does not compile
            // raises an error instead and ends the search.
            lua_pushfstring(L, "\n\tno file '%s' in the engine search paths", file.c_str());
            return 1;
        }
        failed = !loadModuleFile(L, file, name);
    }
    return failed ? lua_error(L) : 1;
}

void installLoader(lua_State* L)
{
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "loaders");
    if (!lua_istable(L, -1)) {
        lua_pop(L, 2);
        return;
    }
    // Right after the preload searcher.
    int count = static_cast<int>(lua_objlen(L, -1));
    // Moves from the top down so that no entry is overwritten before it is copied. With four
    // loaders, 4 goes to 5, 3 to 4 and 2 to 3, which frees slot 2.
    for (int i = count; i >= 2; --i) {
        lua_rawgeti(L, -1, i);
        lua_rawseti(L, -2, i + 1);
    }
    lua_pushcfunction(L, filesLoader);
    lua_rawseti(L, -2, 2);
    lua_pop(L, 2);
}

} // namespace

void registerFilesBindings(lua_State* L)
{
    static const luaL_Reg functions[] = {
        {"getSearchPaths", getSearchPaths},
        {"setSearchPaths", setSearchPaths},
        {"addSearchPath", addSearchPath},
        {"removeSearchPath", removeSearchPath},
        {"fullPathForFilename", fullPathForFilename},
        {"isFileExist", isFileExist},
    };
    beginBindingModule(L, "eng");
    for (const luaL_Reg& function : functions)
        tolua_function(L, function.name, function.func);
    endBindingModule(L);
    installLoader(L);
}

} // namespace eng
