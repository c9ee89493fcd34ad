/*
 * Shared argument checks and module helpers for the hand-written bindings. The checks raise a Lua
 * error naming the bound function, so a binding that gets a value back can use it without testing
 * it again.
 */
#include "engine/lua/LuaBindingSupport.h"

#include "engine/lua/LuaTypes.h"

namespace eng {

Ref* checkObjectAt(lua_State* L, int index, const char* luaType, const char* function)
{
    tolua_Error error;
    // Checks only the type recorded on the Lua value; whether an object still stands behind it is
    // tested next.
    if (!tolua_isusertype(L, index, luaType, 0, &error)) {
        luaL_error(L, "'%s': argument #%d is a %s, expected %s", function, index, tolua_typename(L, index),
                   luaType);
        return nullptr;
    }
    Ref* object = LuaObjects::toObject(L, index);
    if (!object) {
        const char* state = LuaObjects::isDeadObject(L, index) ? "an object that has been destroyed" : "not an engine object";
        luaL_error(L, "invalid '%s' in function '%s': %s", index == 1 ? "self" : "argument", function, state);
    }
    // The metatable says what the script was told; the object itself has the last word.
    if (LuaTypes::isRegistered(luaType) && !LuaTypes::isInstanceOf(object, luaType)) {
        const char* actual = LuaTypes::luaTypeForObject(object);
        luaL_error(L, "'%s': argument #%d is a %s, expected %s", function, index, actual ? actual : "object",
                   luaType);
    }
    return object;
}

int firstArgument(lua_State* L)
{
    // In Sprite:create("a.png") the class table is argument 1 and the file is argument 2. A static
    // function whose own first argument is a table therefore can't use this.
    return lua_istable(L, 1) ? 2 : 1;
}

std::string checkString(lua_State* L, int index, const char* function)
{
    size_t length = 0;
    const char* text = lua_isstring(L, index) ? lua_tolstring(L, index, &length) : nullptr;
    if (!text)
        luaL_error(L, "'%s': argument #%d is a %s, expected a string", function, index, luaL_typename(L, index));
    return std::string(text, length);
}

void beginBindingModule(lua_State* L, const char* name)
{
    // Null names mean the global table. Two modules are opened here, which is why endBindingModule
    // closes two.
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    tolua_module(L, name, 0);
    tolua_beginmodule(L, name);
}

void endBindingModule(lua_State* L)
{
    tolua_endmodule(L);
    tolua_endmodule(L);
}

} // namespace eng
