#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <tolua++.h>

#include "engine/lua/LuaBindingSupport.h"
#include "engine/lua/LuaPlainObjects.h"

// Argument checks and registration helpers shared by the script modules "tkcommon" and
// "gamebase". Every check raises a Lua error; nothing here converts with undefined behaviour.
namespace tklua {

// Raises the message (lua_pushfstring formats) as a Lua error without a position prefix.
int Raise(lua_State* L, const char* format, ...);

// Raises "<function> has wrong number of arguments: <got>, was expecting <expected><end>"
// unless the stack holds between `least` and `most` values.
void CheckArgCount(lua_State* L, const char* function, int least, int most, const char* end = "\n");
inline void CheckArgCount(lua_State* L, const char* function, int expected, const char* end = "\n")
{
    CheckArgCount(L, function, expected, expected, end);
}

// Raises "invalid <name> in function '<function>'".
int ArgError(lua_State* L, const char* name, const char* function);

// A whole number in the int range: larger values are clamped, NaN and non-numbers refused.
int CheckInt(lua_State* L, int index, const char* name, const char* function);
// A number clamped to the float range (NaN stays NaN).
float CheckFloat(lua_State* L, int index, const char* name, const char* function);
double CheckNumber(lua_State* L, int index, const char* name, const char* function);
// A Lua boolean.
bool CheckBool(lua_State* L, int index, const char* name, const char* function);
// A text of any length (numbers converted), bytes kept whole.
std::string CheckString(lua_State* L, int index, const char* name, const char* function);
// A zero-terminated, writable copy for the native calls that take char*.
std::vector<char> WritableChars(const std::string& text);

// Pins a function argument; the id of eng::refFunction.
int CheckFunction(lua_State* L, int index, const char* name, const char* function);
// The class table of a colon call on a class (argument 1).
void CheckClassTable(lua_State* L, const char* luaType, const char* function);

// A plain (not engine) object of `luaType` at `index`; raises for other values, for a box of
// another type and for a destroyed object.
void* CheckUser(lua_State* L, int index, const char* luaType, const char* name, const char* function);
template <typename T>
T* CheckUserAs(lua_State* L, int index, const char* luaType, const char* name, const char* function)
{
    return static_cast<T*>(CheckUser(L, index, luaType, name, function));
}

// Plain objects the native side keeps (eng::LuaPlainObjects::push).
void PushUser(lua_State* L, void* object, const char* luaType);
// Plain objects that Lua owns: pushed in a box of their own that the collector frees.
void PushOwned(lua_State* L, void* object, const char* luaType);
// Takes the object out of an owning box of `luaType` for the collector or an early destroy;
// null for anything else (another type, a box that does not own, one already emptied).
template <typename T>
T* TakeOwned(lua_State* L, int index, const char* luaType)
{
    return static_cast<T*>(eng::LuaPlainObjects::take(L, index, luaType));
}
// The collector of a class whose boxes own a T.
template <typename T>
int CollectOwned(lua_State* L, const char* luaType)
{
    delete TakeOwned<T>(L, 1, luaType);
    return 0;
}

// An array of byte values (0 to 255), the first one at index `first`.
void PushByteArray(lua_State* L, const char* data, std::size_t length, int first = 1);

// Paths that scripts hand to file, folder and archive operations.
enum class PathUse {
    Name,      // relative names (under the operation's own folder) or absolute paths inside the app's folders
    Absolute,  // an absolute path inside the app's folders
    Removable, // a relative name with at least one part, or an absolute path strictly below an app folder
};
// Whether the path stays inside the writable folder, the external resource folder or a
// resource folder, without any ".." part.
bool IsScriptPathAllowed(const std::string& path, PathUse use);
// Raises "'<function>': the path "<path>" is outside the app's folders" when refused.
void CheckScriptPath(lua_State* L, const std::string& path, PathUse use, const char* function);

struct Method {
    const char* name;
    lua_CFunction function;
};
// Registers a class of the open module with its methods (tolua_usertype done before).
template <std::size_t N>
void RegisterClass(lua_State* L, const char* name, const char* luaType, const char* base, const Method (&methods)[N],
                   lua_CFunction collect = nullptr)
{
    tolua_cclass(L, name, luaType, base, collect);
    tolua_beginmodule(L, name);
    for (const Method& method : methods)
        tolua_function(L, method.name, method.function);
    tolua_endmodule(L);
}

} // namespace tklua
