// The free functions of "tkcommon". With a wrong number of arguments they return nothing.
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "framework/TKCipher.h"
#include "framework/TKCommonFunc.h"
#include "framework/TKCommonLuaParts.h"
#include "framework/TKCommonLuaSupport.h"
#include "framework/TKConf.h"
#include "framework/TKRandKiss.h"

using namespace tklua;

namespace {

// The match is exact, and lua_gettop also counts a nil that the script passes explicitly, so f(a,
// nil) has two arguments and f(a) has one.
bool HasArgs(lua_State* L, int count) { return lua_gettop(L) == count; }

// The wrappers work in a 4096-byte buffer, as zero-terminated texts.
constexpr int kWrapperBuffer = 4096;
// One block of slack around the buffer: input for encryption must stay this far below it, input
// for decryption may go this far above it, and the output vector in Cipher is larger by the same
// amount.
constexpr int kCipherBlock = 16;

// A byte count of `text`: refused when negative or longer than the text.
int CheckLength(lua_State* L, int index, const std::string& text, const char* name, const char* function)
{
    // The bounds are inclusive. For the text "abc" the lengths 0 to 3 pass, while -1 and 4 raise
    // an error. Callers may therefore read that many bytes from the text without a further test.
    const int length = CheckInt(L, index, name, function);
    if (length < 0 || static_cast<std::size_t>(length) > text.size())
        tklua::Raise(L, "'%s': %s %d outside the text of %d bytes", function, name, length, static_cast<int>(text.size()));
    return length;
}

// The text up to its first zero byte.
std::string CheckZeroText(lua_State* L, int index, const char* name, const char* function)
{
    // Without a zero byte, find gives npos and substr keeps the whole text. With one, "ab\0cd"
    // becomes "ab", so a length checked against the result can be 2 at most.
    const std::string text = CheckString(L, index, name, function);
    return text.substr(0, text.find('\0'));
}

// The limit itself is still accepted. `limit` must not be negative, because it is compared as an
// unsigned size.
void CheckLimit(lua_State* L, std::size_t value, int limit, const char* name, const char* function)
{
    // The value is capped at INT_MAX only for the message, where %d needs an int; the comparison
    // uses the full size.
    if (value > static_cast<std::size_t>(limit))
        tklua::Raise(L, "'%s': %s %d over the limit of %d", function, name,
                     static_cast<int>(std::min<std::size_t>(value, INT_MAX)), limit);
}

using CipherCall = int (*)(const char*, int, const char*, int, char*, int*);

// {code, out length, byte 1, byte 2, ...}; the output fills at most the buffer.
int Cipher(lua_State* L, CipherCall call, int lengthLimit, const char* function)
{
    // Runs `call` on the checked arguments and packs its result into one table. A wrong argument
    // count gives the script no value at all, whereas a failed cipher call still gives a table
    // that holds the code.
    if (!HasArgs(L, 4))
        return 0;
    const std::string data = CheckZeroText(L, 1, "data", function);
    // The length is measured against the text already cut at its first zero byte, so a length
    // reaching past that byte is refused.
    const int length = CheckLength(L, 2, data, "length", function);
    CheckLimit(L, static_cast<std::size_t>(length), lengthLimit, "length", function);
    const std::string key = CheckString(L, 3, "key", function);
    const int keyLength = CheckInt(L, 4, "keyLength", function); // the key is not read
    std::vector<char> out(kWrapperBuffer + kCipherBlock);
    int outLength = 0;
    const int code = call(data.data(), length, key.data(), keyLength, out.data(), &outLength);
    // On a failure, or with a length outside 0 to 4096, no bytes are handed out. The code goes
    // back unchanged, so the script sees {code, 0}.
    if (code != 0 || outLength < 0 || outLength > kWrapperBuffer)
        outLength = 0;
    // The bytes start at index 3 to leave room for the two header slots filled below. Code 0 with
    // three output bytes gives {0, 3, b1, b2, b3}.
    PushByteArray(L, out.data(), static_cast<std::size_t>(outLength), 3);
    lua_pushinteger(L, code);
    // The value just pushed lies on top of the table, which is why the table is at -2. lua_rawseti
    // pops the value, so the table is on top again for the next step and for the return.
    lua_rawseti(L, -2, 1);
    lua_pushinteger(L, outLength);
    lua_rawseti(L, -2, 2);
    return 1;
}

// The input limit is 4096 - 16 = 4080 bytes, so output that is longer by up to one block still
// fits the 4096 bytes that Cipher accepts.
int LuaAesEnc(lua_State* L) { return Cipher(L, &aes_enc_r, kWrapperBuffer - kCipherBlock, "aes_enc_r"); }
// The input may have 4096 + 16 = 4112 bytes, the full size of the output vector, but a result over
// 4096 bytes is still dropped by Cipher.
int LuaAesDec(lua_State* L) { return Cipher(L, &aes_dec_r, kWrapperBuffer + kCipherBlock, "aes_dec_r"); }

int LuaMakeMD5(lua_State* L)
{
    const int count = lua_gettop(L);
    if (count != 2 && count != 3)
        return 0;
    // The text is not cut at a zero byte here, unlike in the cipher and hex functions.
    std::string text = CheckString(L, 1, "text", "MakeMD5");
    // Only a call with three arguments applies the length; the value of the third is not read.
    // CheckLength refuses anything above the text's size, so resize can shorten the text but never
    // pad it.
    if (count == 3)
        text.resize(static_cast<std::size_t>(CheckLength(L, 2, text, "length", "MakeMD5")));
    const std::string md5 = MakeMD5(text);
    lua_pushlstring(L, md5.data(), md5.size());
    return 1;
}

// The one argument must be present, but its value is not read.
int LuaGetTime(lua_State* L)
{
    if (!HasArgs(L, 1))
        return 0;
    lua_pushnumber(L, GetTime());
    return 1;
}

int LuaTKRand(lua_State* L)
{
    if (!HasArgs(L, 1))
        return 0;
    lua_pushinteger(L, TKRand(CheckInt(L, 1, "iMaxValue", "TKRand")));
    return 1;
}

int LuaCharArrayToHexString(lua_State* L)
{
    if (!HasArgs(L, 2))
        return 0;
    const std::string text = CheckZeroText(L, 1, "text", "CharArrayToHexString");
    const int length = CheckLength(L, 2, text, "length", "CharArrayToHexString");
    const std::string hex = CharArrayToHexString(text.data(), length);
    lua_pushlstring(L, hex.data(), hex.size());
    return 1;
}

// The decoded bytes up to the first zero byte. Where the text stops being hex, the bytes
// decoded before that place; an odd length decodes nothing.
int LuaHexStringToCharArray(lua_State* L)
{
    if (!HasArgs(L, 1))
        return 0;
    const std::string hex = CheckString(L, 1, "hex", "HexStringToCharArray");
    // Two digits make one byte, so the limit is 2 * 4095 = 8190 digits. They decode to 4095 bytes
    // at most, which leaves one byte of the buffer unused.
    CheckLimit(L, hex.size(), 2 * (kWrapperBuffer - 1), "hex length", "HexStringToCharArray");
    std::vector<char> out(kWrapperBuffer);
    int outLength = 0;
    // For an empty text the decoder is not called; outLength stays 0 and the script gets an empty
    // table.
    if (!hex.empty())
        HexStringToCharArray(hex.data(), out.data(), &outLength, static_cast<int>(hex.size()));
    // The search covers only the decoded part. If it holds no zero byte, find returns its end and
    // all outLength bytes are pushed. "41420043" decodes to four bytes, of which the script gets
    // the two before the zero.
    const auto zero = std::find(out.begin(), out.begin() + outLength, '\0');
    PushByteArray(L, out.data(), static_cast<std::size_t>(zero - out.begin()));
    return 1;
}

// Reads a file name and passes it through CheckScriptPath before it is used. The setters, the
// getters, FlushConf and GetConfAllSecName take their file argument through here.
std::string ConfFile(lua_State* L, int index, const char* function)
{
    const std::string file = CheckString(L, index, "file", function);
    CheckScriptPath(L, file, PathUse::Name, function);
    return file;
}

int LuaClearConfInfo(lua_State* L)
{
    if (HasArgs(L, 1))
        ClearConfInfo(CheckString(L, 1, "file", "ClearConfInfo").c_str());
    return 0;
}

int LuaFlushConf(lua_State* L)
{
    if (HasArgs(L, 1))
        FlushConf(ConfFile(L, 1, "FlushConf").c_str());
    return 0;
}

// Reads arguments 2 to 4; the caller has already converted argument 1. The type of `value` (const
// char*, int or float) selects the SetConfValue overload.
template <typename Value>
int SetConf(lua_State* L, Value value, const char* function)
{
    const std::string key = CheckString(L, 2, "key", function);
    const std::string file = ConfFile(L, 3, function);
    const std::string section = CheckString(L, 4, "section", function);
    SetConfValue(value, key.c_str(), file.c_str(), section.c_str());
    return 0;
}

int LuaSetConfValueStr(lua_State* L)
{
    if (!HasArgs(L, 4))
        return 0;
    // The temporary string behind c_str() lives until the end of the full expression, so the
    // pointer stays valid until SetConf has returned.
    return SetConf(L, CheckString(L, 1, "value", "SetConfValueStr").c_str(), "SetConfValueStr");
}

int LuaSetConfValueInt(lua_State* L)
{
    return HasArgs(L, 4) ? SetConf(L, CheckInt(L, 1, "value", "SetConfValueInt"), "SetConfValueInt") : 0;
}

int LuaSetConfValueFloat(lua_State* L)
{
    return HasArgs(L, 4) ? SetConf(L, CheckFloat(L, 1, "value", "SetConfValueFloat"), "SetConfValueFloat") : 0;
}

// Holds its own copies of the texts, so the c_str() pointers taken from it stay valid during the
// GetConfValue call. The fallback is a text for the number getters too.
struct ConfQuery {
    std::string key, file, section, fallback;
};

// The key is argument 1 here, while in the setters argument 1 is the value and key, file and
// section each move up by one.
ConfQuery ReadQuery(lua_State* L, const char* function)
{
    ConfQuery query;
    query.key = CheckString(L, 1, "key", function);
    query.file = ConfFile(L, 2, function);
    query.section = CheckString(L, 3, "section", function);
    query.fallback = CheckString(L, 4, "default", function);
    return query;
}

int LuaGetConfValueStr(lua_State* L)
{
    if (!HasArgs(L, 4))
        return 0;
    const ConfQuery q = ReadQuery(L, "GetConfValueStr");
    std::string value;
    GetConfValue(value, q.key.c_str(), q.file.c_str(), q.section.c_str(), q.fallback.c_str());
    lua_pushlstring(L, value.data(), value.size());
    return 1;
}

template <typename Number>
int GetConfNumber(lua_State* L, const char* function)
{
    if (!HasArgs(L, 4))
        return 0;
    const ConfQuery q = ReadQuery(L, function);
    // Starts at 0 so that the pushed number is defined even if GetConfValue leaves it untouched.
    Number value = 0;
    GetConfValue(&value, q.key.c_str(), q.file.c_str(), q.section.c_str(), q.fallback.c_str());
    lua_pushnumber(L, value);
    return 1;
}

int LuaGetConfValueInt(lua_State* L) { return GetConfNumber<int>(L, "GetConfValueInt"); }
int LuaGetConfValueFloat(lua_State* L) { return GetConfNumber<float>(L, "GetConfValueFloat"); }

int LuaGetConfAllSecName(lua_State* L)
{
    if (!HasArgs(L, 1))
        return 0;
    std::vector<std::string> names;
    GetConfAllSecName(ConfFile(L, 1, "GetConfAllSecName").c_str(), names);
    // Lua lists count from 1, so names[0] goes to index 1. With no sections the script gets an
    // empty table, not nil.
    lua_createtable(L, static_cast<int>(names.size()), 0);
    for (std::size_t i = 0; i < names.size(); ++i) {
        lua_pushlstring(L, names[i].data(), names[i].size());
        lua_rawseti(L, -2, static_cast<int>(i) + 1);
    }
    return 1;
}

// The names scripts call. A wrapper is reachable only through its entry here, and the name should
// match the one the wrapper puts in its error messages.
const Method kFunctions[] = {
    {"aes_enc_r", LuaAesEnc},
    {"aes_dec_r", LuaAesDec},
    {"MakeMD5", LuaMakeMD5},
    {"GetTime", LuaGetTime},
    {"TKRand", LuaTKRand},
    {"CharArrayToHexString", LuaCharArrayToHexString},
    {"HexStringToCharArray", LuaHexStringToCharArray},
    {"ClearConfInfo", LuaClearConfInfo},
    {"FlushConf", LuaFlushConf},
    {"SetConfValueStr", LuaSetConfValueStr},
    {"SetConfValueInt", LuaSetConfValueInt},
    {"SetConfValueFloat", LuaSetConfValueFloat},
    {"GetConfValueStr", LuaGetConfValueStr},
    {"GetConfValueInt", LuaGetConfValueInt},
    {"GetConfValueFloat", LuaGetConfValueFloat},
    {"GetConfAllSecName", LuaGetConfAllSecName},
};

} // namespace

void RegisterTKCommonFunctions(lua_State* L)
{
    // tolua_function stores into the table on top of the Lua stack, so the caller must have opened
    // the target module first.
    for (const Method& function : kFunctions)
        tolua_function(L, function.name, function.function);
}
