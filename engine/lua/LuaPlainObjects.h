#pragma once

struct lua_State;

namespace eng {

// Plain (not reference counted) native objects in Lua. Each box records the type it was made
// with, so a box is only ever read back as that type or one of its bases, whatever metatable
// a script gives it (tolua.cast) and whatever collector it is handed to. Boxes Lua owns are
// freed by their class's collector, which takes the object out of the box first.
class LuaPlainObjects {
public:
    // Pushes a box of `luaType` for an object the native side keeps; the same box while it lives.
    static void push(lua_State* L, void* object, const char* luaType);
    // Pushes a box that owns the object: its class collector deletes what take() hands it.
    static void pushOwned(lua_State* L, void* object, const char* luaType);
    // The object at `index` when it is a box of ours of `luaType` (or derived); else null.
    static void* to(lua_State* L, int index, const char* luaType);
    // True for a box of ours whose object has been taken.
    static bool isEmptied(lua_State* L, int index);
    // Takes the object out of an owning box of `luaType`: the box is emptied and Lua no longer
    // collects it. Null when the value is no such box (or was emptied before).
    static void* take(lua_State* L, int index, const char* luaType);
};

} // namespace eng
