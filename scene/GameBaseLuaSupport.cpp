/*
 * Builds the Lua side of a bound class: methods go straight into the class table, field accessors
 * into the .get and .set tables that tolua consults on a read or an assignment. Methods and
 * accessors are stored as closures carrying their qualified name, which Name reads back for error
 * texts. The last functions check and convert the field values those accessors move.
 */
#include "scene/GameBaseLuaSupport.h"

#include <cmath>

namespace gblua {

namespace {

// The setter of a read-only field.
int RefuseWrite(lua_State* L)
{
    return tklua::Raise(L, "'%s' is read-only", Name(L));
}

void PushNamedClosure(lua_State* L, const std::string& name, lua_CFunction function)
{
    lua_pushlstring(L, name.data(), name.size());
    lua_pushcclosure(L, function, 1);
}

// The table `key` (".get" or ".set") of the class table at the top, created when missing.
void PushAccessorTable(lua_State* L, const char* key)
{
    lua_pushstring(L, key);
    lua_rawget(L, -2);
    if (lua_istable(L, -1))
        return;
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushstring(L, key);
    // The copy is what lua_rawset consumes; the original stays on top for the caller. At that
    // moment the class table sits at -4.
    lua_pushvalue(L, -2);
    lua_rawset(L, -4);
}

void AddAccessor(lua_State* L, const char* key, const char* field, const std::string& name, lua_CFunction function)
{
    PushAccessorTable(L, key);
    lua_pushstring(L, field);
    PushNamedClosure(L, name, function);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

} // namespace

void RegisterClass(lua_State* L, const char* name, const char* luaType, const char* base, const Binding* methods,
                   std::size_t methodCount, const FieldBinding* fields, std::size_t fieldCount, lua_CFunction collect)
{
    const std::string prefix = std::string(luaType) + ":";
    tolua_cclass(L, name, luaType, base, collect);
    tolua_beginmodule(L, name);
    for (std::size_t i = 0; i < methodCount; ++i) {
        lua_pushstring(L, methods[i].name);
        PushNamedClosure(L, prefix + methods[i].name, methods[i].function);
        lua_rawset(L, -3);
    }
    for (std::size_t i = 0; i < fieldCount; ++i) {
        const std::string qualified = prefix + fields[i].name;
        AddAccessor(L, ".get", fields[i].name, qualified, fields[i].get);
        AddAccessor(L, ".set", fields[i].name, qualified, fields[i].set ? fields[i].set : RefuseWrite);
    }
    tolua_endmodule(L);
}

double CheckRange(lua_State* L, int index, double least, double most)
{
    const double value = tklua::CheckNumber(L, index, "value", Name(L));
    // NaN would pass both comparisons below and reach an integer cast, which is undefined for it.
    // Other values are clamped: for a uint16_t field 70000 becomes 65535.
    if (std::isnan(value))
        tklua::ArgError(L, "value", Name(L));
    return value < least ? least : (value > most ? most : value);
}

void SetTextField(lua_State* L, int index, char* field, std::size_t capacity)
{
    const std::string text = tklua::CheckString(L, index, "value", Name(L));
    // Equality is refused too, as the terminator needs a byte: a 16-byte field takes at most 15.
    // An embedded zero would make the text read back shorter.
    if (text.size() >= capacity || text.find('\0') != std::string::npos)
        tklua::Raise(L, "'%s': a text of %d bytes does not fit the field of %d bytes", Name(L),
                   static_cast<int>(text.size()), static_cast<int>(capacity));
    std::memset(field, 0, capacity);
    std::memcpy(field, text.data(), text.size());
}

void PushTextField(lua_State* L, const char* field, std::size_t capacity)
{
    // The scan stops at capacity, so a field without a terminator is still read within its bounds.
    std::size_t length = 0;
    while (length < capacity && field[length] != '\0')
        ++length;
    lua_pushlstring(L, field, length);
}

} // namespace gblua
