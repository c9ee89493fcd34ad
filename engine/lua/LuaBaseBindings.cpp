/*
 * Binds Ref and StringObject to Lua and replaces print and four functions of the tolua table. Each
 * bound method follows the same path: checkObject turns argument 1 into a typed C++ pointer or
 * raises a Lua error, the C++ method runs, and the results are pushed and counted in the return
 * value. registerBaseBindings ties it together, and the type names it registers are the ones the
 * checks compare against.
 */
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/StringObject.h"
#include "engine/lua/LuaBindingSupport.h"
#include "engine/lua/LuaBindings.h"
#include "engine/lua/LuaPlainObjects.h"
#include "engine/lua/LuaTypes.h"

namespace eng {

namespace {

// Type names are matched as text, so the registration, the checks and the pushes have to use the
// same string.
const char* const kRef = "eng.Ref";
const char* const kString = "eng.StringObject";

int refRetain(lua_State* L)
{
    checkObject<Ref>(L, 1, kRef, "Ref:retain")->retain();
    return 0;
}

int refRelease(lua_State* L)
{
    Ref* self = checkObject<Ref>(L, 1, kRef, "Ref:release");
    // Here the one remaining reference belongs to the pool, which will release it later. Letting
    // the script release it too would drop the same reference twice.
    if (self->getReferenceCount() == 1 && AutoreleasePool::getInstance().contains(self))
        return luaL_error(L, "'Ref:release': the object is only held by the autorelease pool");
    self->release();
    return 0;
}

int refAutorelease(lua_State* L)
{
    Ref* self = checkObject<Ref>(L, 1, kRef, "Ref:autorelease");
    self->autorelease();
    // Returns the same Lua value it was called on, so calls can be chained.
    lua_pushvalue(L, 1);
    return 1;
}

int refGetReferenceCount(lua_State* L)
{
    lua_pushinteger(L, checkObject<Ref>(L, 1, kRef, "Ref:getReferenceCount")->getReferenceCount());
    return 1;
}

int refGetObjectId(lua_State* L)
{
    lua_pushnumber(L, checkObject<Ref>(L, 1, kRef, "Ref:getObjectId")->getObjectId());
    return 1;
}

int refIsAlive(lua_State* L)
{
    // Uses toObject rather than checkObject, because a destroyed object has to answer false here
    // instead of raising an error.
    lua_pushboolean(L, LuaObjects::toObject(L, 1) != nullptr);
    return 1;
}

int stringCreate(lua_State* L)
{
    // firstArgument lets both StringObject.create("x") and StringObject:create("x") find the text.
    StringObject* object = StringObject::create(checkString(L, firstArgument(L), "StringObject:create"));
    LuaObjects::push(L, object, kString);
    return 1;
}

int stringGetCString(lua_State* L)
{
    const std::string& text = checkObject<StringObject>(L, 1, kString, "StringObject:getCString")->getString();
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

int stringSetString(lua_State* L)
{
    StringObject* self = checkObject<StringObject>(L, 1, kString, "StringObject:setString");
    // checkString also takes numbers, so setString(12) stores "12".
    self->setString(checkString(L, 2, "StringObject:setString"));
    return 0;
}

int stringLength(lua_State* L)
{
    lua_pushinteger(L, static_cast<lua_Integer>(checkObject<StringObject>(L, 1, kString, "StringObject:length")->length()));
    return 1;
}

int stringIntValue(lua_State* L)
{
    lua_pushinteger(L, checkObject<StringObject>(L, 1, kString, "StringObject:intValue")->intValue());
    return 1;
}

int stringDoubleValue(lua_State* L)
{
    lua_pushnumber(L, checkObject<StringObject>(L, 1, kString, "StringObject:doubleValue")->doubleValue());
    return 1;
}

// print() goes to the engine log, arguments separated by tabs.
int luaPrint(lua_State* L)
{
    int count = lua_gettop(L);
    // Looked up on each call, so a tostring replaced by a script is used. It lands at index count
    // + 1, right above the arguments.
    lua_getglobal(L, "tostring");
    luaL_Buffer buffer;
    luaL_buffinit(L, &buffer);
    for (int i = 1; i <= count; ++i) {
        if (i > 1)
            luaL_addchar(&buffer, '\t');
        // The index is absolute because the buffer may keep pieces of text on the stack between
        // rounds, which would shift a negative index. For print("a", 1), count is 2, tostring sits
        // at 3, and the log gets a and 1 with a tab between them.
        lua_pushvalue(L, count + 1);
        lua_pushvalue(L, i);
        lua_call(L, 1, 1);
        if (!lua_isstring(L, -1))
            return luaL_error(L, "'tostring' must return a string to 'print'");
        // Takes the converted string off the stack, as the buffer needs before the next round.
        luaL_addvalue(&buffer);
    }
    luaL_pushresult(&buffer);
    logText(lua_tostring(L, -1));
    return 0;
}

// tolua.cast(object, type): engine objects change type only to one they really have, plain
// objects only to their own type or a base (nil otherwise); other values give nil.
int toluaCast(lua_State* L)
{
    const char* type = luaL_checkstring(L, 2);
    // Neither a live nor a dead engine object, so only the plain object rules can apply.
    if (!LuaObjects::toObject(L, 1) && !LuaObjects::isDeadObject(L, 1)) {
        if (LuaPlainObjects::to(L, 1, type))
            lua_pushvalue(L, 1);
        else
            lua_pushnil(L);
        return 1;
    }
    Ref* object = LuaObjects::toObject(L, 1);
    // A dead object gives null from toObject and so casts to nil. As in checkObjectAt, the
    // instance check is made only for registered types.
    if (!object || (LuaTypes::isRegistered(type) && !LuaTypes::isInstanceOf(object, type))) {
        lua_pushnil(L);
        return 1;
    }
    LuaObjects::push(L, object, type);
    return 1;
}

// tolua.takeownership / releaseownership: who frees an object is the bindings' choice alone.
int toluaRefuseOwnership(lua_State* L)
{
    // Returns false instead of raising an error, so scripts that call these functions keep
    // running.
    lua_pushboolean(L, 0);
    return 1;
}

// tolua.isnull(value): true for nil and for engine objects that have died.
int toluaIsNull(lua_State* L)
{
    lua_pushboolean(L, lua_isnoneornil(L, 1) || LuaObjects::isDeadObject(L, 1));
    return 1;
}

void replaceToluaFunctions(lua_State* L)
{
    lua_getglobal(L, "tolua");
    // Without a tolua table nothing is replaced, so the tolua library has to be opened first.
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return;
    }
    lua_pushcfunction(L, toluaCast);
    // lua_setfield pops the function, which leaves the table on top for the next pair.
    lua_setfield(L, -2, "cast");
    lua_pushcfunction(L, toluaRefuseOwnership);
    lua_setfield(L, -2, "takeownership");
    lua_pushcfunction(L, toluaRefuseOwnership);
    lua_setfield(L, -2, "releaseownership");
    lua_pushcfunction(L, toluaIsNull);
    lua_setfield(L, -2, "isnull");
    lua_pop(L, 1);
}

void registerRef(lua_State* L)
{
    // The empty base name makes this a root class, and the null collector gives tolua++ no delete
    // function for it.
    tolua_cclass(L, "Ref", kRef, "", nullptr);
    tolua_beginmodule(L, "Ref");
    tolua_function(L, "retain", refRetain);
    tolua_function(L, "release", refRelease);
    tolua_function(L, "autorelease", refAutorelease);
    tolua_function(L, "getReferenceCount", refGetReferenceCount);
    tolua_function(L, "getObjectId", refGetObjectId);
    tolua_function(L, "isAlive", refIsAlive);
    tolua_endmodule(L);
}

void registerStringObject(lua_State* L)
{
    tolua_cclass(L, "StringObject", kString, kRef, nullptr);
    tolua_beginmodule(L, "StringObject");
    tolua_function(L, "create", stringCreate);
    tolua_function(L, "getCString", stringGetCString);
    tolua_function(L, "setString", stringSetString);
    tolua_function(L, "length", stringLength);
    tolua_function(L, "intValue", stringIntValue);
    tolua_function(L, "doubleValue", stringDoubleValue);
    tolua_endmodule(L);
}

} // namespace

void registerBaseBindings(lua_State* L)
{
    // Ref comes first because StringObject names it as its base.
    LuaTypes::add<Ref>(kRef, "Ref");
    LuaTypes::add<StringObject>(kString, "StringObject", kRef);
    // tolua_usertype creates the metatables that tolua_cclass later fills and links, so both calls
    // come before the classes are registered.
    tolua_usertype(L, kRef);
    tolua_usertype(L, kString);
    beginBindingModule(L, "eng");
    registerRef(L);
    registerStringObject(L);
    endBindingModule(L);
    lua_register(L, "print", luaPrint);
    replaceToluaFunctions(L);
}

} // namespace eng
