// "tkcommon.TKDataForLua" and "tkcommon.TKCodeConvert". A read or write that would pass the
// end of the buffer raises a Lua error instead of being dropped.
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/TKCodeConvert.h"
#include "framework/TKCommonLuaModule.h"
#include "framework/TKCommonLuaParts.h"
#include "framework/TKCommonLuaSupport.h"
#include "framework/TKDataForLua.h"

using namespace tklua;
using namespace TKCommonLuaType;

namespace {

// Joined at compile time with a method name, this gives the full name that error messages carry,
// such as tkcommon.TKDataForLua:GetIntValue.
#define TK_DATA "tkcommon.TKDataForLua:"

// The largest buffer a script may ask for.
constexpr int kMaxScriptBuffer = 16 << 20;

// The object a method is called on is argument 1, so the argument counts in these bindings include
// it and a method's own first argument is number 2.
TKDataForLua* Data(lua_State* L, const char* function)
{
    return CheckUserAs<TKDataForLua>(L, 1, kDataForLua, "self", function);
}

// Has to run before the buffer is touched: the callers go straight on to the read or write and
// rely on Raise not returning.
void CheckRoom(lua_State* L, TKDataForLua* data, int width, const char* function)
{
    if (!data->Fits(width)) {
        tklua::Raise(L, "'%s': %d bytes at position %d pass the end of the buffer (%d bytes)", function, width,
                   data->GetPosition(), data->GetBufferCapacity());
    }
}

// One body for the numeric reads. The return type T also sets the width to check, so a getter must
// consume exactly sizeof(T) bytes.
template <typename T, T (TKDataForLua::*Get)()>
int GetValue(lua_State* L, const char* function)
{
    CheckArgCount(L, function, 1);
    TKDataForLua* data = Data(L, function);
    CheckRoom(L, data, static_cast<int>(sizeof(T)), function);
    lua_pushnumber(L, static_cast<lua_Number>((data->*Get)()));
    return 1;
}

int GetInt(lua_State* L) { return GetValue<int, &TKDataForLua::GetIntValue>(L, TK_DATA "GetIntValue"); }
int GetUShort(lua_State* L)
{
    return GetValue<unsigned short, &TKDataForLua::GetUShortValue>(L, TK_DATA "GetUShortValue");
}
int GetShort(lua_State* L) { return GetValue<short, &TKDataForLua::GetShortValue>(L, TK_DATA "GetShortValue"); }
int GetUChar(lua_State* L)
{
    return GetValue<unsigned char, &TKDataForLua::GetUCharValue>(L, TK_DATA "GetUCharValue");
}
// The type is signed char rather than char, whose sign differs between platforms, so scripts see
// -128 to 127.
int GetChar(lua_State* L) { return GetValue<signed char, &TKDataForLua::GetCharValue>(L, TK_DATA "GetCharValue"); }
int GetFloat(lua_State* L) { return GetValue<float, &TKDataForLua::GetFloatValue>(L, TK_DATA "GetFloatValue"); }
int GetDouble(lua_State* L) { return GetValue<double, &TKDataForLua::GetDoubleValue>(L, TK_DATA "GetDoubleValue"); }
// A Lua number is a double, so whole values beyond 2^53 may arrive rounded: 9007199254740993
// becomes 9007199254740992.
int GetLongLong(lua_State* L)
{
    return GetValue<long long, &TKDataForLua::GetLongLongValue>(L, TK_DATA "GetLongLongValue");
}

int GetString(lua_State* L)
{
    const char* function = TK_DATA "GetString";
    CheckArgCount(L, function, 2);
    TKDataForLua* data = Data(L, function);
    const int n = CheckInt(L, 2, "n", function);
    // A negative count is refused before it reaches CheckRoom and the read as a width.
    if (n < 0)
        ArgError(L, "n", function);
    CheckRoom(L, data, n, function);
    const std::string text = data->GetString(n);
    // Pushed with its length, so zero bytes inside the text survive.
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

// Integer fields keep the low bits of the whole number, as the native writes of an int do.
int LowBits(lua_State* L, int index, const char* function)
{
    const double value = CheckNumber(L, index, "value", function);
    // Written as a negated range so that NaN fails it too. 9.2e18 lies just inside the 64-bit
    // range, which keeps the cast below defined.
    if (!(value > -9.2e18 && value < 9.2e18))
        ArgError(L, "value", function);
    // Drops the fraction, then all but the low 32 bits: 4294967295 becomes -1 and 4294967301
    // becomes 5.
    return static_cast<int>(static_cast<uint32_t>(static_cast<long long>(value)));
}

// The native setters used here take an int, so the type can't tell how many bytes are written;
// Width states it by hand and must match the setter. The write comes after the checks, so a
// refused call writes nothing.
template <int Width, bool (TKDataForLua::*Set)(int)>
int SetWhole(lua_State* L, const char* function)
{
    CheckArgCount(L, function, 2);
    TKDataForLua* data = Data(L, function);
    const int value = LowBits(L, 2, function);
    CheckRoom(L, data, Width, function);
    (data->*Set)(value);
    return 0;
}

int SetInt(lua_State* L) { return SetWhole<4, &TKDataForLua::SetIntValue>(L, TK_DATA "SetIntValue"); }
int SetUShort(lua_State* L) { return SetWhole<2, &TKDataForLua::SetUShortVlaue>(L, TK_DATA "SetUShortVlaue"); }
int SetShort(lua_State* L) { return SetWhole<2, &TKDataForLua::SetShortVlaue>(L, TK_DATA "SetShortVlaue"); }
int SetUChar(lua_State* L) { return SetWhole<1, &TKDataForLua::SetUCharValue>(L, TK_DATA "SetUCharValue"); }
int SetChar(lua_State* L) { return SetWhole<1, &TKDataForLua::SetCharValue>(L, TK_DATA "SetCharValue"); }

int SetFloat(lua_State* L)
{
    const char* function = TK_DATA "SetFloatValue";
    CheckArgCount(L, function, 2);
    TKDataForLua* data = Data(L, function);
    const float value = CheckFloat(L, 2, "value", function);
    CheckRoom(L, data, 4, function);
    data->SetFloatValue(value);
    return 0;
}

int SetDouble(lua_State* L)
{
    const char* function = TK_DATA "SetDoubleValue";
    CheckArgCount(L, function, 2);
    TKDataForLua* data = Data(L, function);
    const double value = CheckNumber(L, 2, "value", function);
    CheckRoom(L, data, 8, function);
    data->SetDoubleValue(value);
    return 0;
}

int SetLongLong(lua_State* L)
{
    const char* function = TK_DATA "SetLongLongValue";
    CheckArgCount(L, function, 2);
    TKDataForLua* data = Data(L, function);
    const double value = CheckNumber(L, 2, "value", function);
    // NaN would fail both comparisons of the clamp and reach the cast, which is undefined for it.
    if (value != value)
        ArgError(L, "value", function);
    // Saturates where the narrower integer setters wrap: 1e19 stores LLONG_MAX and -1e19
    // LLONG_MIN. The limits sit a little inside the true range because LLONG_MAX itself has no
    // exact double.
    const long long whole = value >= 9.2e18 ? LLONG_MAX : (value <= -9.2e18 ? LLONG_MIN : static_cast<long long>(value));
    CheckRoom(L, data, 8, function);
    data->SetLongLongValue(whole);
    return 0;
}

int SetString(lua_State* L)
{
    const char* function = TK_DATA "SetString";
    CheckArgCount(L, function, 3);
    TKDataForLua* data = Data(L, function);
    const std::string text = CheckString(L, 2, "text", function);
    const int n = CheckInt(L, 3, "n", function);
    // `n` may be smaller than the text, which writes only the first n bytes; a larger one would
    // read past the string.
    if (n < 0 || static_cast<std::size_t>(n) > text.size())
        tklua::Raise(L, "'%s': length %d outside the text of %d bytes", function, n, static_cast<int>(text.size()));
    CheckRoom(L, data, n, function);
    data->SetString(text.data(), n);
    return 0;
}

using MoveCall = bool (TKDataForLua::*)(int, bool);

// Shared by the three moves; `alsoLength` is optional and false when left out. The move judges its
// own bounds and answers false, unlike the reads and writes, which ask CheckRoom first.
int MovePos(lua_State* L, MoveCall move, const char* function)
{
    CheckArgCount(L, function, 2, 3);
    TKDataForLua* data = Data(L, function);
    const int n = CheckInt(L, 2, "n", function);
    const bool alsoLength = lua_gettop(L) >= 3 && CheckBool(L, 3, "alsoLength", function);
    // The position in the message is read after the refused move, so it names the starting point
    // as long as such a move leaves the position unchanged.
    if (!(data->*move)(n, alsoLength))
        tklua::Raise(L, "'%s': moving by %d from %d leaves the buffer (%d bytes)", function, n, data->GetPosition(),
                   data->GetBufferCapacity());
    return 0;
}

int MoveInt(lua_State* L) { return MovePos(L, &TKDataForLua::MovePosForInt, TK_DATA "MovePosForInt"); }
int MoveStr(lua_State* L) { return MovePos(L, &TKDataForLua::MovePosForStr, TK_DATA "MovePosForStr"); }
int MoveShort(lua_State* L) { return MovePos(L, &TKDataForLua::MovePosForShort, TK_DATA "MovePosForShort"); }

int Reset(lua_State* L)
{
    const char* function = TK_DATA "Reset";
    CheckArgCount(L, function, 2);
    TKDataForLua* data = Data(L, function);
    data->Reset(CheckBool(L, 2, "zero", function));
    return 0;
}

int ResetBufferLen(lua_State* L)
{
    const char* function = TK_DATA "ResetBufferLen";
    CheckArgCount(L, function, 2);
    TKDataForLua* data = Data(L, function);
    const int size = CheckInt(L, 2, "size", function);
    // Keeps a script from asking for a negative or huge buffer; 0 and 16,777,216 bytes are both
    // accepted.
    if (size < 0 || size > kMaxScriptBuffer)
        tklua::Raise(L, "'%s': size %d outside 0 .. %d", function, size, kMaxScriptBuffer);
    data->ResetBufferLen(size);
    return 0;
}

// Names as scripts see them, "Vlaue" included; changing one breaks the scripts that call it. There
// is no "new": a script gets its objects from C++ through PushTKCommonDataForLua.
const Method kDataMethods[] = {
    {"Reset", Reset},
    {"GetIntValue", GetInt},
    {"GetString", GetString},
    {"GetUShortValue", GetUShort},
    {"GetShortValue", GetShort},
    {"GetUCharValue", GetUChar},
    {"GetCharValue", GetChar},
    {"GetFloatValue", GetFloat},
    {"GetDoubleValue", GetDouble},
    {"GetLongLongValue", GetLongLong},
    {"SetIntValue", SetInt},
    {"SetString", SetString},
    {"SetUCharValue", SetUChar},
    {"SetCharValue", SetChar},
    {"SetUShortVlaue", SetUShort},
    {"SetShortVlaue", SetShort},
    {"SetFloatValue", SetFloat},
    {"SetDoubleValue", SetDouble},
    {"SetLongLongValue", SetLongLong},
    {"MovePosForInt", MoveInt},
    {"MovePosForStr", MoveStr},
    {"MovePosForShort", MoveShort},
    {"ResetBufferLen", ResetBufferLen},
};

// code_convert(from, to, text, length): the converted bytes up to the first zero byte.
int CodeConvert(lua_State* L)
{
    const char* function = "tkcommon.TKCodeConvert:code_convert";
    CheckArgCount(L, function, 5);
    // Argument 1 is the class table, not an object, as the conversion is static.
    CheckClassTable(L, kCodeConvert, function);
    const std::string from = CheckString(L, 2, "from", function);
    const std::string to = CheckString(L, 3, "to", function);
    const std::string text = CheckString(L, 4, "text", function);
    const int length = CheckInt(L, 5, "length", function);
    if (length < 0 || static_cast<std::size_t>(length) > text.size())
        tklua::Raise(L, "'%s': length %d outside the text of %d bytes", function, length, static_cast<int>(text.size()));
    // Room for any conversion of the input (four bytes a byte) and a terminator.
    std::vector<char> out(static_cast<std::size_t>(length) * 4 + 16, '\0');
    // The answer isn't passed on. Without a bridge it is -1 and the zero-filled buffer stays as it
    // was, so the result has no bytes. One byte less than the size is offered, which keeps a place
    // for the terminator.
    TKCodeConvert::code_convert(from.c_str(), to.c_str(), text.data(), static_cast<std::size_t>(length), out.data(),
                                out.size() - 1);
    // Bounds the length scan in the next line even if the buffer was filled to its end.
    out.back() = '\0';
    PushByteArray(L, out.data(), std::char_traits<char>::length(out.data()));
    return 1;
}

const Method kConvertMethods[] = {
    {"code_convert", CodeConvert},
};

} // namespace

// Lends the object to Lua: the class is registered without a collector, so the C++ side keeps
// ownership and must keep the object alive while a script can reach it.
void PushTKCommonDataForLua(lua_State* L, TKDataForLua* data)
{
    PushUser(L, data, kDataForLua);
}

// Declares both types to tolua before the method tables are registered under them.
void RegisterTKCommonData(lua_State* L)
{
    tolua_usertype(L, kDataForLua);
    tolua_usertype(L, kCodeConvert);
    RegisterClass(L, "TKDataForLua", kDataForLua, "", kDataMethods);
    RegisterClass(L, "TKCodeConvert", kCodeConvert, "", kConvertMethods);
}
