#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "framework/TKCommonLuaSupport.h"

// Helpers of the "gamebase" bindings. Every binding is a C closure whose first upvalue is its
// qualified name ("gamebase.Class:function"), used in its error messages.
namespace gblua {

inline const char* Name(lua_State* L) { return lua_tostring(L, lua_upvalueindex(1)); }

// The count checks of methods ("...%d\n ") and of field setters ("...%d \n").
inline void CheckMethodArgs(lua_State* L, int least, int most) { tklua::CheckArgCount(L, Name(L), least, most, "\n "); }
inline void CheckMethodArgs(lua_State* L, int expected) { CheckMethodArgs(L, expected, expected); }
inline void CheckSetterArgs(lua_State* L, int expected) { tklua::CheckArgCount(L, Name(L), expected, expected, " \n"); }

struct Binding {
    const char* name;
    lua_CFunction function;
};
struct FieldBinding {
    const char* name;
    lua_CFunction get;
    lua_CFunction set; // null: the field is read-only and a write raises a Lua error
};

// Registers a class of the open module with its methods and fields.
void RegisterClass(lua_State* L, const char* name, const char* luaType, const char* base, const Binding* methods,
                   std::size_t methodCount, const FieldBinding* fields = nullptr, std::size_t fieldCount = 0,
                   lua_CFunction collect = nullptr);
template <std::size_t N>
void RegisterClass(lua_State* L, const char* name, const char* luaType, const char* base, const Binding (&methods)[N])
{
    RegisterClass(L, name, luaType, base, methods, N);
}

// Field values: numbers clamped to the stored type, texts checked against the field.
inline void PushField(lua_State* L, int32_t value) { lua_pushinteger(L, value); }
inline void PushField(lua_State* L, uint32_t value) { lua_pushnumber(L, value); }
inline void PushField(lua_State* L, uint16_t value) { lua_pushinteger(L, value); }
inline void PushField(lua_State* L, float value) { lua_pushnumber(L, value); }
inline void PushField(lua_State* L, bool value) { lua_pushboolean(L, value); }

double CheckRange(lua_State* L, int index, double least, double most);
inline void ReadField(lua_State* L, int index, int32_t& out) { out = tklua::CheckInt(L, index, "value", Name(L)); }
inline void ReadField(lua_State* L, int index, uint32_t& out) { out = static_cast<uint32_t>(CheckRange(L, index, 0, 4294967295.0)); }
inline void ReadField(lua_State* L, int index, uint16_t& out) { out = static_cast<uint16_t>(CheckRange(L, index, 0, 65535)); }
inline void ReadField(lua_State* L, int index, float& out) { out = tklua::CheckFloat(L, index, "value", Name(L)); }
inline void ReadField(lua_State* L, int index, bool& out) { out = tklua::CheckBool(L, index, "value", Name(L)); }

// A text field of `capacity` bytes: cleared, then the text copied; a text that does not fit
// with its terminator is refused.
void SetTextField(lua_State* L, int index, char* field, std::size_t capacity);
void PushTextField(lua_State* L, const char* field, std::size_t capacity);

// Field closures over a member of the object found by Self.
template <typename Object, Object* (*Self)(lua_State*), typename T, T Object::*Member>
struct Field {
    static int Get(lua_State* L)
    {
        PushField(L, Self(L)->*Member);
        return 1;
    }
    static int Set(lua_State* L)
    {
        CheckSetterArgs(L, 2);
        Object* object = Self(L);
        T value{};
        ReadField(L, 2, value);
        object->*Member = value;
        return 0;
    }
};

template <typename Object, Object* (*Self)(lua_State*), std::size_t N, char (Object::*Member)[N]>
struct TextField {
    static int Get(lua_State* L)
    {
        PushTextField(L, Self(L)->*Member, N);
        return 1;
    }
    static int Set(lua_State* L)
    {
        CheckSetterArgs(L, 2);
        Object* object = Self(L);
        SetTextField(L, 2, object->*Member, N);
        return 0;
    }
};

} // namespace gblua
