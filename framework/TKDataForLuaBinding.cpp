#include "framework/TKDataForLuaBinding.h"

#include <climits>
#include <cstdint>
#include <string>
#include <type_traits>

#include <tolua++.h>

#include "engine/lua/LuaPlainObjects.h"
#include "framework/TKDataForLua.h"

namespace {

const char kType[] = "TKDataForLua";

TKDataForLua* self(lua_State* L, const char* function)
{
    auto* data = static_cast<TKDataForLua*>(eng::LuaPlainObjects::to(L, 1, kType));
    if (!data)
        luaL_error(L, "'%s': self is not a %s", function, kType);
    return data;
}

// A script number as a whole number: NaN gives 0, values beyond 64 bits the nearest end.
long long wholeArg(lua_State* L, int index)
{
    const lua_Number value = luaL_checknumber(L, index);
    if (value != value)
        return 0;
    if (value >= 9.2e18)
        return LLONG_MAX;
    if (value <= -9.2e18)
        return LLONG_MIN;
    return static_cast<long long>(value);
}

// Counts and lengths: clamped to the int range.
int intArg(lua_State* L, int index)
{
    const long long value = wholeArg(L, index);
    return static_cast<int>(value < INT_MIN ? INT_MIN : (value > INT_MAX ? INT_MAX : value));
}

// Integer fields keep the low 32 bits, as the native writes keep the low bits of an int.
int lowBitsArg(lua_State* L, int index)
{
    return static_cast<int>(static_cast<uint32_t>(static_cast<unsigned long long>(wholeArg(L, index))));
}

void checkRoom(lua_State* L, TKDataForLua* data, int width, const char* function)
{
    if (!data->Fits(width)) {
        luaL_error(L, "'%s': %d bytes at position %d pass the end of the buffer (%d bytes)", function, width,
                   data->GetPosition(), data->GetBufferCapacity());
    }
}

template <typename T, T (TKDataForLua::*Get)()>
int getNumber(lua_State* L, int width, const char* function)
{
    TKDataForLua* data = self(L, function);
    checkRoom(L, data, width, function);
    lua_pushnumber(L, static_cast<lua_Number>((data->*Get)()));
    return 1;
}

int getInt(lua_State* L) { return getNumber<int, &TKDataForLua::GetIntValue>(L, 4, "GetIntValue"); }
int getUShort(lua_State* L)
{
    return getNumber<unsigned short, &TKDataForLua::GetUShortValue>(L, 2, "GetUShortValue");
}
int getShort(lua_State* L) { return getNumber<short, &TKDataForLua::GetShortValue>(L, 2, "GetShortValue"); }
int getUChar(lua_State* L)
{
    return getNumber<unsigned char, &TKDataForLua::GetUCharValue>(L, 1, "GetUCharValue");
}
int getChar(lua_State* L) { return getNumber<signed char, &TKDataForLua::GetCharValue>(L, 1, "GetCharValue"); }
int getFloat(lua_State* L) { return getNumber<float, &TKDataForLua::GetFloatValue>(L, 4, "GetFloatValue"); }
int getDouble(lua_State* L) { return getNumber<double, &TKDataForLua::GetDoubleValue>(L, 8, "GetDoubleValue"); }
int getLongLong(lua_State* L)
{
    return getNumber<long long, &TKDataForLua::GetLongLongValue>(L, 8, "GetLongLongValue");
}

int getString(lua_State* L)
{
    TKDataForLua* data = self(L, "GetString");
    const int n = intArg(L, 2);
    if (n < 0)
        luaL_error(L, "'GetString': negative length %d", n);
    checkRoom(L, data, n, "GetString");
    const std::string text = data->GetString(n);
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

template <typename V, bool (TKDataForLua::*Set)(V)>
int setNumber(lua_State* L, int width, const char* function)
{
    TKDataForLua* data = self(L, function);
    const V value = std::is_floating_point<V>::value ? static_cast<V>(luaL_checknumber(L, 2))
                                                      : static_cast<V>(lowBitsArg(L, 2));
    checkRoom(L, data, width, function);
    (data->*Set)(value);
    return 0;
}

int setInt(lua_State* L) { return setNumber<int, &TKDataForLua::SetIntValue>(L, 4, "SetIntValue"); }
int setUShort(lua_State* L) { return setNumber<int, &TKDataForLua::SetUShortVlaue>(L, 2, "SetUShortVlaue"); }
int setShort(lua_State* L) { return setNumber<int, &TKDataForLua::SetShortVlaue>(L, 2, "SetShortVlaue"); }
int setUChar(lua_State* L) { return setNumber<int, &TKDataForLua::SetUCharValue>(L, 1, "SetUCharValue"); }
int setChar(lua_State* L) { return setNumber<int, &TKDataForLua::SetCharValue>(L, 1, "SetCharValue"); }
int setFloat(lua_State* L) { return setNumber<float, &TKDataForLua::SetFloatValue>(L, 4, "SetFloatValue"); }
int setDouble(lua_State* L) { return setNumber<double, &TKDataForLua::SetDoubleValue>(L, 8, "SetDoubleValue"); }
int setLongLong(lua_State* L)
{
    TKDataForLua* data = self(L, "SetLongLongValue");
    const long long value = wholeArg(L, 2);
    checkRoom(L, data, 8, "SetLongLongValue");
    data->SetLongLongValue(value);
    return 0;
}

int setString(lua_State* L)
{
    TKDataForLua* data = self(L, "SetString");
    size_t length = 0;
    const char* text = luaL_checklstring(L, 2, &length);
    const int n = intArg(L, 3);
    if (n < 0 || static_cast<size_t>(n) > length)
        luaL_error(L, "'SetString': length %d outside the text of %d bytes", n, static_cast<int>(length));
    checkRoom(L, data, n, "SetString");
    data->SetString(text, n);
    return 0;
}

int movePos(lua_State* L, int unit, const char* function, bool (TKDataForLua::*Move)(int, bool))
{
    TKDataForLua* data = self(L, function);
    const int n = intArg(L, 2);
    const bool alsoLength = lua_toboolean(L, 3) != 0;
    if (!(data->*Move)(n, alsoLength)) {
        luaL_error(L, "'%s': moving by %d steps of %d bytes from %d leaves the buffer (%d bytes)", function, n,
                   unit, data->GetPosition(), data->GetBufferCapacity());
    }
    return 0;
}

int moveInt(lua_State* L) { return movePos(L, 4, "MovePosForInt", &TKDataForLua::MovePosForInt); }
int moveShort(lua_State* L) { return movePos(L, 2, "MovePosForShort", &TKDataForLua::MovePosForShort); }
int moveStr(lua_State* L) { return movePos(L, 1, "MovePosForStr", &TKDataForLua::MovePosForStr); }

int getBufferLen(lua_State* L)
{
    lua_pushnumber(L, self(L, "GetBufferLen")->GetBufferLen());
    return 1;
}

int setBufferLen(lua_State* L)
{
    TKDataForLua* data = self(L, "SetBufferLen");
    const int n = intArg(L, 2);
    if (!data->SetBufferLen(n))
        luaL_error(L, "'SetBufferLen': %d outside the buffer (%d bytes)", n, data->GetBufferCapacity());
    return 0;
}

int reset(lua_State* L)
{
    self(L, "Reset")->Reset(lua_toboolean(L, 2) != 0);
    return 0;
}

int resetBufferLen(lua_State* L)
{
    self(L, "ResetBufferLen")->ResetBufferLen(intArg(L, 2));
    return 0;
}

int newData(lua_State* L)
{
    eng::LuaPlainObjects::pushOwned(L, new TKDataForLua(), kType);
    return 1;
}

int collect(lua_State* L)
{
    delete static_cast<TKDataForLua*>(eng::LuaPlainObjects::take(L, 1, kType));
    return 0;
}

const struct {
    const char* name;
    lua_CFunction function;
} kFunctions[] = {
    {"new", newData},
    {"GetIntValue", getInt},
    {"GetUShortValue", getUShort},
    {"GetShortValue", getShort},
    {"GetUCharValue", getUChar},
    {"GetCharValue", getChar},
    {"GetFloatValue", getFloat},
    {"GetDoubleValue", getDouble},
    {"GetLongLongValue", getLongLong},
    {"GetString", getString},
    {"SetIntValue", setInt},
    {"SetUShortVlaue", setUShort},
    {"SetShortVlaue", setShort},
    {"SetUCharValue", setUChar},
    {"SetCharValue", setChar},
    {"SetFloatValue", setFloat},
    {"SetDoubleValue", setDouble},
    {"SetLongLongValue", setLongLong},
    {"SetString", setString},
    {"MovePosForInt", moveInt},
    {"MovePosForShort", moveShort},
    {"MovePosForStr", moveStr},
    {"GetBufferLen", getBufferLen},
    {"SetBufferLen", setBufferLen},
    {"Reset", reset},
    {"ResetBufferLen", resetBufferLen},
};

} // namespace

void RegisterTKDataForLua(lua_State* L)
{
    tolua_open(L);
    tolua_usertype(L, kType);
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    tolua_cclass(L, kType, kType, "", collect);
    tolua_beginmodule(L, kType);
    for (const auto& entry : kFunctions)
        tolua_function(L, entry.name, entry.function);
    tolua_endmodule(L);
    tolua_endmodule(L);
}

void PushTKDataForLua(lua_State* L, TKDataForLua* data)
{
    eng::LuaPlainObjects::push(L, data, kType);
}
