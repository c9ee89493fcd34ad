#pragma once

struct lua_State;

namespace eng {

class Ref;

// Engine objects in Lua: one userdata per live object (keyed by its object id) holding a
// pointer that is cleared when the object dies. Lua does not retain the objects it sees,
// except those a script made (pushOwned).
// The userdata holds the Ref* address, so bindings read it back with toObject/checkObject
// (engine/lua/LuaBindingSupport.h) rather than casting tolua_tousertype directly.
class LuaObjects {
public:
    // Pushes the object with the metatable of its dynamic type (see LuaTypes). `typeName`
    // is used when it names a type derived from that one, or when the dynamic type and
    // its bases are unknown. Pushes nil for a null object or an unknown type.
    static void push(lua_State* L, Ref* object, const char* typeName);
    // Pushes an object a script made: the script's reference (the one `object` comes with) is
    // held by the new userdata and handed to the autorelease pool when Lua collects it, so
    // what a script drops dies unless something else (a parent node) holds it.
    static void pushOwned(lua_State* L, Ref* object, const char* typeName);
    // Gives up the script's reference of the userdata at `index` at once; false when it has
    // none (pushed by push(), or given up before).
    static bool releaseOwned(lua_State* L, int index);
    // The live object at `index`; null for a dead object or anything else.
    static Ref* toObject(lua_State* L, int index);
    // True when `index` holds the userdata of an object that has died.
    static bool isDeadObject(lua_State* L, int index);

    // Called by the glue: set up or forget the object tables of a state.
    static void openState(lua_State* L);
    static void closeState(lua_State* L);
    // Clears the userdata of a dying object (and drops its script handlers).
    static void onObjectDestroyed(Ref* object);
    // Installs onObjectDestroyed as the Ref destruction hook.
    static void installDestroyHook();
    // True when the tolua++ type `derived` is `base` or has it among its bases.
    static bool derivesFrom(lua_State* L, const char* derived, const char* base);
};

} // namespace eng
