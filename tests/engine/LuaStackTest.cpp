/*
 * Runs C++-to-Lua calls and Value conversions against a live engine and checks what each leaves on
 * the Lua stack. The three suite names are aliases of one fixture, so each test gets its own
 * engine, with no globals or function ids carried over. Functions are pinned with refChunk,
 * arguments are pushed in order, and the call names the argument count. Most tests end on the
 * stack height, since a leftover value would shift the arguments of later calls.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/base/Value.h"
#include "engine/lua/LuaRefs.h"
#include "LuaFixture.h"

namespace eng::test {
namespace {

using LuaStackCalls = LuaFixture;
using LuaStackValues = LuaFixture;
using LuaStackRefs = LuaFixture;

// The literal ids hold only because teardown destroys the engine, which restarts the count for
// each test.
TEST_F(LuaStackRefs, IdsStartAtOneAndIncrease)
{
    int first = refChunk(L(), "return function() return 1 end");
    int second = refChunk(L(), "return function() return 2 end");
    removeFunctionByRef(L(), second);
    int third = refChunk(L(), "return function() return 3 end");
    EXPECT_EQ(1, first);
    EXPECT_EQ(2, second);
    EXPECT_EQ(3, third); // ids are never reused
    // 0 means the chunk ran but returned no function; a chunk that failed would give -1.
    EXPECT_EQ(0, refChunk(L(), "return 'not a function'"));
    // Ids 1 and 3 are live: the removed one no longer counts and the string never did.
    EXPECT_EQ(2, getFunctionRefCount(L()));

    EXPECT_EQ(3, stack()->executeFunctionByHandler(third, 0));
    // A removed id still pushes one value, nil, so the single pop below balances the stack.
    getFunctionByRef(L(), second);
    EXPECT_TRUE(lua_isnil(L(), -1));
    lua_pop(L(), 1);
    EXPECT_EQ(0, lua_gettop(L()));
}

TEST_F(LuaStackCalls, HandlerResultsAreNumbers)
{
    struct Case {
        const char* function;
        int expected;
    };
    // Called with a = 6 and b = 7. Booleans become 0 or 1, a string or no result gives 0, and 7 -
    // 6 + 0.75 = 1.75 is cut to 1.
    const Case cases[] = {
        {"return function(a, b) return a * b end", 42},
        {"return function(a, b) return a > b end", 0},
        {"return function(a, b) return a < b end", 1},
        {"return function() return 'text' end", 0},
        {"return function() end", 0},
        {"return function(a, b) return b - a + 0.75 end", 1},
    };
    for (const Case& c : cases) {
        int handler = refChunk(L(), c.function);
        stack()->pushInt(6);
        stack()->pushInt(7);
        EXPECT_EQ(c.expected, stack()->executeFunctionByHandler(handler, 2)) << c.function;
        EXPECT_EQ(0, lua_gettop(L())) << c.function;
    }
}

TEST_F(LuaStackCalls, ErrorsGiveZeroAndLogATraceback)
{
    run("function inner() error('bad move') end");
    // Without the error this would return 5, so the 0 below can only come from the failure path.
    int handler = refChunk(L(), "return function(x) inner() return x end");
    stack()->pushInt(5);
    EXPECT_EQ(0, stack()->executeFunctionByHandler(handler, 1));
    EXPECT_EQ(0, lua_gettop(L()));
    EXPECT_TRUE(logs.contains("[LUA ERROR]"));
    EXPECT_TRUE(logs.contains("bad move"));
    EXPECT_TRUE(logs.contains("stack traceback:"));
    EXPECT_TRUE(logs.contains("in function 'inner'"));

    // The stack is usable again after the error.
    stack()->pushInt(5);
    // Pinned with the argument already pushed: refChunk pops what it adds, so 5 is still on top
    // for the call.
    int echo = refChunk(L(), "return function(x) return x end");
    EXPECT_EQ(5, stack()->executeFunctionByHandler(echo, 1));
}

TEST_F(LuaStackCalls, BadHandlersAndNonFunctionsAreLoggedAndPopped)
{
    // Nothing is pinned under 99, yet both arguments must go, or they would pile up with each
    // failed call.
    stack()->pushInt(1);
    stack()->pushInt(2);
    EXPECT_EQ(0, stack()->executeFunctionByHandler(99, 2));
    EXPECT_EQ(0, lua_gettop(L()));
    EXPECT_TRUE(logs.contains("handler 99 does not reference a Lua function"));

    // The string sits where the function belongs, below its one argument; both are popped.
    stack()->pushString("not callable");
    stack()->pushInt(1);
    EXPECT_EQ(0, stack()->executeFunction(1));
    EXPECT_EQ(0, lua_gettop(L()));

    // More arguments than values: nothing is popped or called.
    stack()->pushInt(1);
    EXPECT_EQ(0, stack()->executeFunctionByHandler(1, 3));
    EXPECT_EQ(1, lua_gettop(L()));
    stack()->clean();
    EXPECT_EQ(0, lua_gettop(L()));
}

// "keep" stays at index 1 through a successful call (2.5 * 2 = 5) and through a lookup of a
// missing global, which must not leave its nil behind.
TEST_F(LuaStackCalls, CallsLeaveValuesBelowThemAlone)
{
    stack()->pushString("keep");
    run("function twice(n) return n * 2 end");
    lua_getglobal(L(), "twice");
    stack()->pushFloat(2.5f);
    EXPECT_EQ(5, stack()->executeFunction(1));
    ASSERT_EQ(1, lua_gettop(L()));
    EXPECT_STREQ("keep", lua_tostring(L(), 1));
    EXPECT_EQ(0, engine()->executeGlobalFunction("noSuchFunction"));
    EXPECT_EQ(1, lua_gettop(L()));
}

TEST_F(LuaStackValues, NestedMapsBecomeTablesAndComeBack)
{
    ValueMap deep{{"flag", Value(true)}, {"ratio", Value(0.25)}};
    ValueVector list{Value(1), Value("two"), Value(deep)};
    ValueMap nested{{"list", Value(list)}, {"empty", Value(ValueMap())}};
    ValueMap root{{"name", Value("table 3")}, {"count", Value(3)}, {"nested", Value(nested)},
                  {"off", Value(false)}};
    stack()->pushValue(Value(root));
    lua_setglobal(L(), "v");
    run(R"(
        assert(v.name == "table 3" and v.count == 3 and v.off == false)
        local list = v.nested.list
        assert(#list == 3 and list[1] == 1 and list[2] == "two")
        assert(list[3].flag == true and list[3].ratio == 0.25)
        assert(type(v.nested.empty) == "table" and next(v.nested.empty) == nil)
    )");
    lua_getglobal(L(), "v");
    // Whole trees are compared, so the table with keys 1 to 3 must equal the ValueVector it came
    // from, and the empty table the empty ValueMap.
    EXPECT_EQ(Value(root), stack()->toValue(-1));
    lua_pop(L(), 1);
}

TEST_F(LuaStackValues, ScalarsIntKeysAndBytes)
{
    ValueMapIntKey byId{{5, Value("five")}, {-1, Value(2.5f)}};
    stack()->pushValue(Value(byId));
    lua_setglobal(L(), "byId");
    // A null Value must still push one slot, nil, for lua_setglobal to pop.
    stack()->pushValue(Value());
    lua_setglobal(L(), "none");
    // The length is passed because a C string would end at the zero byte, after "a".
    stack()->pushString("a\0b", 3);
    lua_setglobal(L(), "bytes");
    // Above the largest 32-bit signed int, 2147483647, so a trip through int would not keep the
    // value.
    stack()->pushValue(Value(static_cast<unsigned int>(4000000000u)));
    lua_setglobal(L(), "big");
    run(R"(
        assert(byId[5] == "five" and byId[-1] == 2.5)
        assert(none == nil)
        assert(#bytes == 3 and bytes:byte(2) == 0)
        assert(big == 4000000000)
    )");
}

// The table contains itself, so an unbounded conversion would never return. The outer levels must
// still arrive intact.
TEST_F(LuaStackValues, CyclicTablesStopAtTheDepthLimit)
{
    run("cycle = {name = 'loop'}; cycle.self = cycle");
    lua_getglobal(L(), "cycle");
    Value value = stack()->toValue(-1);
    lua_pop(L(), 1);
    ASSERT_EQ(Value::Type::MAP, value.getType());
    EXPECT_EQ("loop", value.asValueMap().at("name").asString());
    EXPECT_EQ(Value::Type::MAP, value.asValueMap().at("self").getType());
}

} // namespace
} // namespace eng::test
