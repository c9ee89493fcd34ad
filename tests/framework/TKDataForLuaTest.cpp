#include <cstring>
#include <map>

#include <gtest/gtest.h>
#include <tolua++.h>

#include "engine/lua/LuaEngine.h"
#include "framework/TKDataForLua.h"
#include "framework/TKDataForLuaBinding.h"
#include "framework/TKSimpleJsonString.h"
#include "support/Host.h"

namespace {

class TKDataForLuaTest : public ::testing::Test {
protected:
    eng::test::Host host;
};

TEST_F(TKDataForLuaTest, WritesAndReads)
{
    TKDataForLua data;
    data.Reset(true);
    data.SetIntValue(3);
    data.SetIntValue(0);
    EXPECT_EQ(data.GetBufferLen(), 8);
    EXPECT_EQ(data.GetPosition(), 8);
    const unsigned char expected[8] = {3, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(data.GetBuffer(), expected, 8), 0);
    data.Reset(false);
    EXPECT_EQ(data.GetBufferLen(), 8);
    data.SetIntValue(1);
    EXPECT_EQ(data.GetBufferLen(), 12);

    data.Reset(true);
    data.SetShortVlaue(70000);
    data.SetCharValue(-1);
    data.SetLongLongValue(-5);
    data.SetDoubleValue(2.25);
    data.SetString("ab\0c", 4);
    data.Reset(false);
    EXPECT_EQ(data.GetShortValue(), 4464);
    EXPECT_EQ(data.GetUCharValue(), 255);
    EXPECT_EQ(data.GetLongLongValue(), -5);
    EXPECT_EQ(data.GetDoubleValue(), 2.25);
    EXPECT_EQ(data.GetString(4), std::string("ab\0c", 4));
    const int at = data.GetPosition();
    EXPECT_EQ(data.GetString(0), "");
    EXPECT_EQ(data.GetPosition(), at);
    EXPECT_TRUE(data.MovePosForShort(-2, false));
    EXPECT_EQ(data.GetPosition(), at - 4);
}

TEST_F(TKDataForLuaTest, SetBufferAndGrow)
{
    TKDataForLua data;
    std::string big(8192, 'x');
    EXPECT_FALSE(data.SetBuffer(big.data(), 8192));
    EXPECT_EQ(data.GetBufferLen(), 0);
    EXPECT_TRUE(data.SetBuffer(big.data(), 8191));
    EXPECT_EQ(data.GetBufferLen(), 8191);
    data.ResetBufferLen(4096);
    EXPECT_EQ(data.GetBufferCapacity(), 8192);
    EXPECT_EQ(data.GetBufferLen(), 8191);
    data.ResetBufferLen(20000);
    EXPECT_EQ(data.GetBufferCapacity(), 20000);
    EXPECT_EQ(data.GetBufferLen(), 0);
    EXPECT_EQ(data.GetBuffer()[0], 0);
}

TEST_F(TKDataForLuaTest, NothingPassesTheEnds)
{
    TKDataForLua data;
    ASSERT_TRUE(data.MovePosForStr(8190, false));
    EXPECT_EQ(data.GetIntValue(), 0);
    EXPECT_TRUE(data.IsOutOfRange());
    EXPECT_EQ(data.GetPosition(), 8190);
    EXPECT_EQ(data.GetString(3), "");
    EXPECT_EQ(data.GetDoubleValue(), 0);
    EXPECT_FALSE(data.SetIntValue(1));
    EXPECT_EQ(data.GetBufferLen(), 0);
    EXPECT_TRUE(data.SetShortVlaue(0x0102));
    EXPECT_FALSE(data.IsOutOfRange());
    EXPECT_EQ(data.GetPosition(), 8192);
    EXPECT_EQ(data.GetUCharValue(), 0);
    EXPECT_TRUE(data.IsOutOfRange());
    EXPECT_FALSE(data.MovePosForInt(1, true));
    EXPECT_FALSE(data.MovePosForInt(-3000, false));
    EXPECT_EQ(data.GetPosition(), 8192);
    EXPECT_FALSE(data.SetBufferLen(8193));
    EXPECT_FALSE(data.SetBufferLen(-1));
    EXPECT_EQ(data.GetString(-1), "");
    EXPECT_FALSE(data.SetString("abc", -1));
}

TEST_F(TKDataForLuaTest, LengthNeverPassesTheCapacity)
{
    TKDataForLua data;
    std::string block(8192, 'a');
    ASSERT_TRUE(data.SetString(block.data(), 8192));
    data.Reset(false);
    ASSERT_TRUE(data.SetString(block.data(), 100));
    EXPECT_EQ(data.GetBufferLen(), 8192);
}

class TKDataForLuaScriptTest : public TKDataForLuaTest {
protected:
    void SetUp() override
    {
        L = eng::LuaEngine::getInstance()->getLuaStack()->getLuaState();
        RegisterTKDataForLua(L);
        PushTKDataForLua(L, &data);
        lua_setglobal(L, "buf");
    }
    void TearDown() override { eng::LuaEngine::destroyInstance(); }

    // Empty when the chunk ran; else the error text.
    std::string run(const char* code)
    {
        if (luaL_loadstring(L, code) != 0 || lua_pcall(L, 0, 0, 0) != 0) {
            std::string error = lua_tostring(L, -1) ? lua_tostring(L, -1) : "?";
            lua_pop(L, 1);
            return error;
        }
        return std::string();
    }

    lua_State* L = nullptr;
    TKDataForLua data;
};

TEST_F(TKDataForLuaScriptTest, ScriptReadsAndWrites)
{
    data.SetIntValue(-2);
    data.SetShortVlaue(513);
    data.SetString("hey", 3);
    data.Reset(false);
    ASSERT_EQ(run("a = buf:GetIntValue() b = buf:GetUShortValue() s = buf:GetString(3)"
                  " buf:Reset(true) buf:SetIntValue(7) buf:SetString('xyz', 2) n = buf:GetBufferLen()"),
              "");
    lua_getglobal(L, "a");
    EXPECT_EQ(lua_tonumber(L, -1), -2);
    lua_getglobal(L, "b");
    EXPECT_EQ(lua_tonumber(L, -1), 513);
    lua_getglobal(L, "s");
    EXPECT_STREQ(lua_tostring(L, -1), "hey");
    lua_getglobal(L, "n");
    EXPECT_EQ(lua_tonumber(L, -1), 6);
    lua_pop(L, 4);
    EXPECT_EQ(std::memcmp(data.GetBuffer(), "\x07\0\0\0xy", 6), 0);
    EXPECT_EQ(run("local own = TKDataForLua:new() own:SetDoubleValue(1.5) own:Reset(false)"
                  " d = own:GetDoubleValue()"),
              "");
}

TEST_F(TKDataForLuaScriptTest, ScriptReadPastTheEndRaises)
{
    data.MovePosForStr(8190, false);
    const std::string error = run("v = buf:GetIntValue()");
    EXPECT_NE(error.find("pass the end of the buffer"), std::string::npos) << error;
    EXPECT_EQ(data.GetPosition(), 8190);
    EXPECT_NE(run("buf:GetString(5)"), "");
    EXPECT_NE(run("buf:SetLongLongValue(1)"), "");
    EXPECT_NE(run("buf:MovePosForInt(-5000)"), "");
    EXPECT_NE(run("buf:SetBufferLen(9000)"), "");
    EXPECT_NE(run("buf:SetString('ab', 5)"), "");
    EXPECT_EQ(run("buf:GetShortValue()"), "");
}

TEST_F(TKDataForLuaScriptTest, ScriptNumbersOfAnySizeKeepTheirLowBits)
{
    ASSERT_EQ(run("buf:SetIntValue(4294967301) buf:SetUCharValue(1e300) buf:SetShortVlaue(-1)"
                  " buf:SetCharValue(0/0) buf:SetUShortVlaue(65537)"),
              "");
    data.Reset(false);
    EXPECT_EQ(data.GetIntValue(), 5);
    EXPECT_EQ(data.GetUCharValue(), 0xFF) << "a huge number is taken as the largest one";
    EXPECT_EQ(data.GetShortValue(), -1);
    EXPECT_EQ(data.GetCharValue(), 0) << "NaN writes 0";
    EXPECT_EQ(data.GetUShortValue(), 1);
    EXPECT_EQ(data.GetBufferLen(), 10);
    // Lengths and steps far outside the int range are refused, not wrapped.
    EXPECT_NE(run("buf:MovePosForInt(1e12)"), "");
    EXPECT_NE(run("buf:GetString(1e12)"), "");
    EXPECT_NE(run("buf:SetBufferLen(-1e12)"), "");
    EXPECT_EQ(data.GetPosition(), 10);
}

TEST(TKSimpleJsonStringTest, Texts)
{
    TKSimpleJsonString json;
    json.AddMember("fileName", "%s", "pack/a.png");
    json.AddMember("iErrorType", "%d", 104);
    EXPECT_EQ(json.GetJsonString(), "{\"fileName\" : pack/a.png,\"iErrorType\" : 104}");
    EXPECT_EQ(json.GetJsonString(), "{\"fileName\" : pack/a.png,\"iErrorType\" : 104}}");

    TKSimpleJsonString none;
    EXPECT_EQ(none.GetJsonString(), "");

    TKSimpleJsonString progress;
    progress.AddMember("fileName", "%s", "x.zip");
    progress.AddMember("iHaveDoneSize", "%d", 10);
    progress.AddMember("iTotalSize", "%d", 20);
    progress.AddMember("iHaveDoneNum", "%d", 1);
    progress.AddMember("iTotalFileNum", "%d", 3);
    EXPECT_EQ(progress.GetJsonString(), "{\"fileName\" : x.zip,\"iHaveDoneSize\" : 10,\"iTotalSize\" : 20,"
                                        "\"iHaveDoneNum\" : 1,\"iTotalFileNum\" : 3}");

    TKSimpleJsonString longValue;
    const std::string name(600, 'n');
    longValue.AddMember("fileName", "%s", name.c_str());
    EXPECT_EQ(longValue.GetJsonString(), "{\"fileName\" : " + name + "}");
}

TEST(TKSimpleJsonStringTest, Parse)
{
    std::map<std::string, std::string> out;
    TKSimpleJsonString::ParseSimpleJsonString("{\"a\" : 1,\"b\" : x y}", out);
    EXPECT_EQ(out.size(), 2u);
    EXPECT_EQ(out["a"], "1");
    EXPECT_EQ(out["b"], "x y");
    out.clear();
    TKSimpleJsonString::ParseSimpleJsonString("{\"k\" : \"v\",junk,\"k\" : w}", out);
    EXPECT_EQ(out["k"], "w");
}

} // namespace
