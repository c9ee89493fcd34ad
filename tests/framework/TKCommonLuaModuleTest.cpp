/*
 * Drives the tkcommon Lua module from scripts and compares what the scripts see with the native
 * objects behind it. The fixture registers the module in the Lua state; a test runs a chunk that
 * leaves its results in global variables, then reads those from C++. Error cases go through
 * errorOf, which returns the message that a chunk raised. The later tests cover object lifetime on
 * both sides, the folders that scripts may reach, and the clamping of numbers that do not fit the
 * native type.
 */
#include <climits>
#include <fstream>
#include <string>
#include <vector>

#include "TKLayerFixture.h"
#include "engine/base/Ref.h"
#include "engine/lua/LuaObjects.h"
#include "framework/SoundManage.h"
#include "framework/TKCipher.h"
#include "framework/TKCommonFunc.h"
#include "framework/TKCommonLuaModule.h"
#include "framework/TKConf.h"
#include "framework/TKDataForLua.h"
#include "framework/TKGameLayer.h"
#include "framework/TKLocalData.h"

namespace {

// Relies on the base fixture for the Lua state, the host and the helpers that run a chunk or
// evaluate an expression to text. It adds the module registration and the cleanup of the
// singletons that scripts create.
class TKCommonLuaTest : public fwtest::LayerFixture {
protected:
    // The base goes first, because the lines below already use its host and Lua state. Pointing
    // the resource path at the writable folder keeps configuration files of one test inside its
    // own host. The global named writable lets scripts build full paths.
    void SetUp() override
    {
        LayerFixture::SetUp();
        ResetConfState();
        SetExternalResourcePath(host.writablePath().c_str());
        register_all_tkcommon(L());
        lua_pushstring(L(), host.writablePath().c_str());
        lua_setglobal(L(), "writable");
    }
    // The singletons go before the base fixture takes down what they were created on, and a new
    // test then starts without the volumes, stored keys or configuration of the last one.
    void TearDown() override
    {
        SoundManage::destroyInstance();
        TKLocalData::destroyInstance();
        ResetConfState();
        ResetExternalResourcePath();
        LayerFixture::TearDown();
    }

    // The error a chunk raises; "" when it runs.
    std::string errorOf(const std::string& code)
    {
        // Loading fails on a syntax error and the call on a runtime error; either way the message
        // is left on top of the stack. The && keeps the call from running when nothing was loaded.
        if (luaL_loadstring(L(), code.c_str()) == 0 && lua_pcall(L(), 0, 0, 0) == 0)
            return "";
        // The result is null for an error value that is neither a string nor a number. The text
        // belongs to Lua and may be collected once popped, so it is copied before the pop.
        const char* text = lua_tostring(L(), -1);
        std::string message = text ? text : "<no message>";
        lua_pop(L(), 1);
        return message;
    }
};

TEST_F(TKCommonLuaTest, TheModuleExistsOnlyOnceAHostRegistersIt)
{
    // The fixture has already registered the module, so the state is thrown away first; L() then
    // gives a new one in which nothing is registered.
    eng::LuaEngine::destroyInstance();
    EXPECT_EQ(luaString("type(tkcommon)"), "nil") << "a fresh Lua state has no module";
    EXPECT_EQ(register_all_tkcommon(L()), 1);
    EXPECT_EQ(luaString("type(tkcommon)"), "table");
}

// Every class with every member the scripts call, and the free functions.
TEST_F(TKCommonLuaTest, EveryClassAndFunctionIsReachable)
{
    // The script collects the names that are absent instead of stopping at the first, so a failure
    // lists them together. The class table is tested before it is indexed, since indexing nil
    // would raise an error and hide the remaining names. The variable missing is global because
    // C++ reads it afterwards.
    run(R"(
        local members = {
            TKLoadingBase = {"new", "create", "SetProNum", "GetProNum", "SetLoadTimeGap", "GetLoadTimeGap",
                             "SetLimitTime", "GetLimitTime"},
            TKGameLayer = {"new", "create", "AddNextFrameToDo", "AddPlist", "RemovePlist", "AddTextureNoLoad",
                           "RemoveTextureNoLoad", "SetWaitAsyncHttpRes", "SetWaitDownloadRes",
                           "SetNeedDiableOtherTouch", "SetAllElementPosMove", "SetTimer", "KillTimer",
                           "KillAllTimer", "GetTKDataForLua", "BlockGetWebsiteContent", "AsyncGetWebsiteContent",
                           "SetLuaHttpAsyResHandle", "SetLuaFileDownLoadHandle"},
            TKDataForLua = {"Reset", "GetIntValue", "GetString", "GetUShortValue", "GetShortValue",
                            "GetUCharValue", "GetCharValue", "GetFloatValue", "GetDoubleValue",
                            "GetLongLongValue", "SetIntValue", "SetString", "SetUCharValue", "SetCharValue",
                            "SetUShortVlaue", "SetShortVlaue", "SetFloatValue", "SetDoubleValue",
                            "SetLongLongValue", "MovePosForInt", "MovePosForStr", "MovePosForShort",
                            "ResetBufferLen"},
            TKCodeConvert = {"code_convert"},
            TKConf = {"SetFileAndSection", "SetFileClose", "GetTKConfInfoPoint", "GetTKConfInfoSize",
                      "GetTKConfInfoInt", "GetTKConfInfoFloat"},
            TKFileTools = {"new", "destroy", "IsFileOpen", "GetFileSize", "GetFileBuffer", "GetLine"},
            TKImageSprite = {"spriteWithFile"},
            TKLocalData = {"sharedLocalData", "getBoolForKey", "getIntegerForKey", "getFloatForKey",
                           "getStringForKey", "setBoolForKey", "setIntegerForKey", "setFloatForKey",
                           "setStringForKey", "flush", "reset"},
            TKRemoveChildManage = {"sharedRemoveChildManage", "RemoveChild", "RemoveAllChild"},
            SoundManage = {"shareSoundManage", "SetAllAttribute", "GetAllAttribute", "SetVolumeInfo",
                           "PlaySoundByFile", "PlayMusicByFile", "StopBackgroundMusic", "StopAllSound",
                           "SetBackgroundMusicOpen", "SetSoundOpen"},
        }
        local functions = {"aes_enc_r", "aes_dec_r", "MakeMD5", "GetTime", "TKRand", "CharArrayToHexString",
                           "HexStringToCharArray", "ClearConfInfo", "FlushConf", "SetConfValueStr",
                           "SetConfValueInt", "SetConfValueFloat", "GetConfValueStr", "GetConfValueInt",
                           "GetConfValueFloat", "GetConfAllSecName"}
        missing = {}
        for class, names in pairs(members) do
            for _, name in ipairs(names) do
                if type(tkcommon[class]) ~= "table" or type(tkcommon[class][name]) ~= "function" then
                    missing[#missing + 1] = class .. "." .. name
                end
            end
        end
        for _, name in ipairs(functions) do
            if type(tkcommon[name]) ~= "function" then missing[#missing + 1] = name end
        end
        missing = table.concat(missing, " ")
    )");
    EXPECT_EQ(luaString("missing"), "");
}

TEST_F(TKCommonLuaTest, ObjectsCarryTheirLuaTypesAndTheEngineMethodsOfTheirBases)
{
    // The calls to setName, addChild and SetTimer go to methods that the loading or layer class
    // takes from a base, which shows that the Lua classes are chained. The variables are global so
    // that the objects can be reached by the checks that follow.
    run(R"(
        layer = tkcommon.TKGameLayer:create()
        loading = tkcommon.TKLoadingBase:create()
        layer:setName("scripted")
        loading:SetProNum(40)
        loading:SetTimer(print, 3, 10)
        loading:addChild(tkcommon.TKGameLayer:create())
        loading:SetLimitTime(1500)
        loading:SetLoadTimeGap(0.25)
        types = tolua.type(layer) .. " " .. tolua.type(loading) .. " " ..
                tolua.type(tkcommon.SoundManage:shareSoundManage()) .. " " ..
                tolua.type(layer:GetTKDataForLua(1)) .. " " .. tolua.type(tkcommon.TKLocalData:sharedLocalData())
        values = layer:getName() .. " " .. loading:GetProNum() .. " " .. loading:GetLimitTime() .. " " ..
                 loading:GetLoadTimeGap()
        owned = tkcommon.TKGameLayer:new(loading)
    )");
    EXPECT_EQ(luaString("types"), "tkcommon.TKGameLayer tkcommon.TKLoadingBase tkcommon.SoundManage "
                                  "tkcommon.TKDataForLua tkcommon.TKLocalData");
    EXPECT_EQ(luaString("values"), "scripted 40 1500 0.25");
    lua_getglobal(L(), "owned");
    // Popping the value is harmless here: the global still refers to the userdata, and the pointer
    // is to the native layer.
    auto* owned = static_cast<TKGameLayer*>(eng::LuaObjects::toObject(L(), -1));
    lua_pop(L(), 1);
    ASSERT_NE(owned, nullptr);
    ASSERT_NE(owned->GetLoadingLayer(), nullptr);
    EXPECT_EQ(owned->GetLoadingLayer()->GetProNum(), 40) << "new hands the loading layer to the layer";
    // An index without a buffer and an image that does not exist both give nil, so a script can
    // test the result instead of catching an error.
    EXPECT_EQ(luaString("tostring(layer:GetTKDataForLua(3))"), "nil");
    EXPECT_EQ(luaString("tostring(tkcommon.TKImageSprite:spriteWithFile('missing.png', layer))"), "nil");
}

// Count errors name the binding and both counts; type errors name the argument.
TEST_F(TKCommonLuaTest, BadCallsRaiseTheirExactErrors)
{
    run("layer = tkcommon.TKGameLayer:create() data = layer:GetTKDataForLua(2)");
    // The counts include the object before the colon, so layer:KillTimer() counts as 1. SetTimer
    // takes 4 or 5, and the message names the nearer limit: 3 is told 4, and 6 is told 5. 0/0 is
    // not a number and is refused like a text. 2^40 is first clamped to 2147483647 and then fails
    // the range check, which is why the message shows the clamped size.
    const struct {
        const char* code;
        const char* message;
    } cases[] = {
        {"layer:KillTimer()", "tkcommon.TKGameLayer:KillTimer has wrong number of arguments: 1, was expecting 2\n"},
        {"layer:SetTimer(print, 1)", "tkcommon.TKGameLayer:SetTimer has wrong number of arguments: 3, was expecting 4\n"},
        {"layer:SetTimer(print, 1, 1, 1, 1)",
         "tkcommon.TKGameLayer:SetTimer has wrong number of arguments: 6, was expecting 5\n"},
        {"tkcommon.TKGameLayer:create(1)", "tkcommon.TKGameLayer:create has wrong number of arguments: 2, was expecting 1\n"},
        {"data:SetString('abc')", "tkcommon.TKDataForLua:SetString has wrong number of arguments: 2, was expecting 3\n"},
        {"tkcommon.SoundManage:shareSoundManage():SetVolumeInfo(1)",
         "tkcommon.SoundManage:SetVolumeInfo has wrong number of arguments: 2, was expecting 3\n"},
        {"tkcommon.TKRand('many')", "invalid iMaxValue in function 'TKRand'"},
        {"tkcommon.TKRand(0/0)", "invalid iMaxValue in function 'TKRand'"},
        {"layer:SetTimer('later', 1, 1)", "invalid func in function 'tkcommon.TKGameLayer:SetTimer'"},
        {"layer:SetTimer(print, 'one', 1)", "invalid id in function 'tkcommon.TKGameLayer:SetTimer'"},
        {"layer:SetWaitDownloadRes(1)", "invalid flag in function 'tkcommon.TKGameLayer:SetWaitDownloadRes'"},
        {"data:GetString(-1)", "invalid n in function 'tkcommon.TKDataForLua:GetString'"},
        {"tkcommon.CharArrayToHexString('abc', 4)", "'CharArrayToHexString': length 4 outside the text of 3 bytes"},
        {"data:ResetBufferLen(2^40)", "'tkcommon.TKDataForLua:ResetBufferLen': size 2147483647 outside 0 .. 16777216"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorOf(c.code), c.message) << c.code;
    // Called with a dot, the method gets a data object as its first argument. Only part of the
    // message is compared here.
    EXPECT_NE(errorOf("tkcommon.TKLoadingBase.SetProNum(data, 1)")
                  .find("'tkcommon.TKLoadingBase:SetProNum': argument #1 is a tkcommon.TKDataForLua, expected "
                        "tkcommon.TKLoadingBase"),
              std::string::npos);
}

TEST_F(TKCommonLuaTest, FreeFunctionsWithAnotherCountReturnNothing)
{
    // The free functions need one argument more than their use suggests, as the calls with a
    // closing 0 show; with another count they return no value at all and raise no error. Four
    // results of zero values join to 0000. MakeMD5 with a length takes just that many bytes, so
    // abcdef with 3 gives the digest of abc.
    run(R"(
        counts = select('#', tkcommon.GetTime()) .. select('#', tkcommon.TKRand()) ..
                 select('#', tkcommon.MakeMD5('abc')) .. select('#', tkcommon.GetConfValueStr('k'))
        now = tkcommon.GetTime(0)
        md5 = tkcommon.MakeMD5('abc', 0) .. " " .. tkcommon.MakeMD5('abcdef', 3, 0)
        rand = tkcommon.TKRand(1e300)
    )");
    EXPECT_EQ(luaString("counts"), "0000");
    // The two clock readings happen at different moments, so a difference of up to 1000 ms is
    // accepted.
    EXPECT_NEAR(std::stod(luaString("now")), static_cast<double>(GetTime()), 1000.0);
    EXPECT_EQ(luaString("md5"), MakeMD5(std::string("abc")) + " " + MakeMD5(std::string("abc")));
    const double rand = std::stod(luaString("rand"));
    EXPECT_GE(rand, 0);
    EXPECT_LT(rand, static_cast<double>(INT_MAX)) << "a count beyond the int range is clamped";
}

// Lua helpers: the bytes of an array from index `first` as a text, and a text of `n` bytes without zero.
const char* const kByteHelpers = R"(
    function bytesOf(array, first)
        local parts = {}
        for i = first, #array do parts[#parts + 1] = string.char(array[i]) end
        return table.concat(parts)
    end
    function filler(n)
        local parts = {}
        for i = 1, n do parts[i] = string.char(1 + (i * 7) % 255) end
        return table.concat(parts)
    end
)";

// Runs the native cipher directly, as the reference for what the Lua wrappers return. Encryption
// makes the text 16 bytes longer, 3 bytes becoming 19, so the buffer has that much room to spare.
// The length comes back through the pointer, and only that part of the buffer is returned. A
// failed call is recorded against the running test.
std::string NativeCipher(const std::string& data, bool encrypt)
{
    std::vector<char> out(data.size() + 16);
    int length = 0;
    const auto call = encrypt ? &aes_enc_r : &aes_dec_r;
    EXPECT_EQ(call(data.data(), static_cast<int>(data.size()), nullptr, 0, out.data(), &length), 0);
    return std::string(out.data(), static_cast<std::size_t>(length));
}

// The cipher and hex wrappers read their texts up to the first zero byte, as zero-terminated texts.
TEST_F(TKCommonLuaTest, WrappersTakeTheTextUpToItsFirstZeroByte)
{
    run(kByteHelpers);
    // A cipher result is one array: the return code, the length, then the bytes from index 3 on.
    // Three bytes give the head 0 19. The escapes stand in a raw literal, so it is Lua that turns
    // \0 into a zero byte.
    run(R"(
        local sealed = tkcommon.aes_enc_r("abc\0def", 3, "", 0)
        sealedHead = sealed[1] .. " " .. sealed[2]
        sealedBytes = bytesOf(sealed, 3)
        hex = tkcommon.CharArrayToHexString("ab\0cd", 2)
        decoded = bytesOf(tkcommon.HexStringToCharArray("41420043"), 1)
        decodedZero = #tkcommon.HexStringToCharArray("0041")
        notHex = #tkcommon.HexStringToCharArray("4G")
        partlyHex = bytesOf(tkcommon.HexStringToCharArray("41424G43"), 1)
        oddHex = #tkcommon.HexStringToCharArray("41424")
    )");
    EXPECT_EQ(luaString("sealedHead"), "0 19");
    lua_getglobal(L(), "sealedBytes");
    // The cipher text may contain zero bytes, so it is fetched with its length; a read up to the
    // terminator could cut it short.
    size_t length = 0;
    const char* bytes = lua_tolstring(L(), -1, &length);
    EXPECT_EQ(std::string(bytes, length), NativeCipher("abc", true));
    lua_pop(L(), 1);
    EXPECT_EQ(luaString("hex"), "6162");
    EXPECT_EQ(luaString("decoded"), "AB") << "a decoded zero byte ends the array";
    EXPECT_EQ(luaString("decodedZero"), "0");
    EXPECT_EQ(luaString("notHex"), "0");
    EXPECT_EQ(luaString("partlyHex"), "AB") << "the bytes decoded before the first character that is not hex";
    EXPECT_EQ(luaString("oddHex"), "0") << "an odd length decodes nothing";
}

// A cipher text without zero bytes decrypts whole; the round trip restores the text.
TEST_F(TKCommonLuaTest, AesRoundTripOfATextWithoutZeroBytes)
{
    std::string plain;
    // Tries round trip 0, round trip 1 and so on until the cipher text has no zero byte, because
    // the decrypting wrapper would stop reading there. The emptiness test comes first and forces
    // at least one round, before there is any text to encrypt.
    for (int i = 0; plain.empty() || NativeCipher(plain, true).find('\0') != std::string::npos; ++i)
        plain = "round trip " + std::to_string(i);
    lua_pushlstring(L(), plain.data(), plain.size());
    lua_setglobal(L(), "plain");
    run(kByteHelpers);
    // The script passes the cipher text back without the two head values, hence index 3. Ten bytes
    // are refused: the array then holds the code -1 and the length 0 and nothing else, so its size
    // is 2.
    run(R"(
        local sealed = tkcommon.aes_enc_r(plain, #plain, "", 0)
        local cipher = bytesOf(sealed, 3)
        local opened = tkcommon.aes_dec_r(cipher, #cipher, "", 0)
        openedHead = opened[1] .. " " .. opened[2]
        roundTrip = bytesOf(opened, 3) == plain
        short = tkcommon.aes_dec_r("0123456789", 10, "", 0)
        shortHead = short[1] .. " " .. short[2] .. " " .. #short
    )");
    EXPECT_EQ(luaString("openedHead"), "0 " + std::to_string(plain.size()));
    EXPECT_EQ(luaString("tostring(roundTrip)"), "true");
    EXPECT_EQ(luaString("shortHead"), "-1 0 2") << "a refused input gives the code and no bytes";
}

// Output at most 4096 bytes: at most 4080 bytes to encrypt, 4112 to decrypt, 8190 hex characters.
TEST_F(TKCommonLuaTest, WrapperLimitsAreCheckedBeforeTheBuffer)
{
    // The filler bytes are 1 + (i * 7) % 255, which stays within 1 to 255. A zero among them would
    // end the text early and raise the wrong error.
    run(kByteHelpers);
    // Each call sits exactly on its limit: 4080 + 16 and 4112 - 16 both give 4096, and 4095 pairs
    // of hex digits are 8190 characters. The table below goes one step further each time, where
    // 4096 pairs make 8192 characters. A length reaching past a zero byte is refused as well, even
    // if the Lua string is longer.
    run(R"(
        encLength = tkcommon.aes_enc_r(filler(4080), 4080, "", 0)[2]
        decLength = tkcommon.aes_dec_r(filler(4112), 4112, "", 0)[2]
        hexLength = #tkcommon.HexStringToCharArray(string.rep("41", 4095))
    )");
    EXPECT_EQ(luaString("encLength"), "4096");
    EXPECT_EQ(luaString("decLength"), "4096");
    EXPECT_EQ(luaString("hexLength"), "4095");
    const struct {
        const char* code;
        const char* message;
    } cases[] = {
        {"tkcommon.aes_enc_r(filler(4081), 4081, '', 0)", "'aes_enc_r': length 4081 over the limit of 4080"},
        {"tkcommon.aes_dec_r(filler(4113), 4113, '', 0)", "'aes_dec_r': length 4113 over the limit of 4112"},
        {"tkcommon.aes_enc_r('ab\\0cd', 5, '', 0)", "'aes_enc_r': length 5 outside the text of 2 bytes"},
        {"tkcommon.CharArrayToHexString('ab\\0cd', 3)", "'CharArrayToHexString': length 3 outside the text of 2 bytes"},
        {"tkcommon.HexStringToCharArray(string.rep('41', 4096))",
         "'HexStringToCharArray': hex length 8192 over the limit of 8190"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorOf(c.code), c.message) << c.code;
}

TEST_F(TKCommonLuaTest, CodeConvertGivesAnEmptyArrayWithoutABridge)
{
    // A conversion that fails still returns a table, so a script can take its length without
    // testing for nil first.
    run(R"(converted = #tkcommon.TKCodeConvert:code_convert("utf-8", "gb2312", "text", 4))");
    EXPECT_EQ(luaString("converted"), "0") << "no bridge converts here";
}

TEST_F(TKCommonLuaTest, BufferValuesAreCheckedAndKeepTheirWidth)
{
    // Reset(false) goes back to the start and keeps what was written, so the reads must follow the
    // order of the writes. 2^32 + 5 keeps its low 32 bits, 5, and 70000 becomes 70000 - 65536 =
    // 4464. 1e300 is clamped to the largest 64-bit value, which prints as ...808 because a Lua
    // number rounds it up. The values take 4 + 2 + 8 + 5 = 19 bytes, so the move ends exactly at
    // byte 8192.
    run(R"(
        data = tkcommon.TKGameLayer:create():GetTKDataForLua(2)
        data:Reset(true)
        data:SetIntValue(2^32 + 5)
        data:SetUShortVlaue(70000)
        data:SetLongLongValue(1e300)
        data:SetString("hello", 5)
        data:Reset(false)
        values = data:GetIntValue() .. " " .. data:GetUShortValue() .. " " .. string.format("%.0f",
                 data:GetLongLongValue()) .. " " .. data:GetString(5)
        data:MovePosForStr(8192 - 19, false)
        tail = pcall(data.GetIntValue, data)
    )");
    EXPECT_EQ(luaString("values"), "5 4464 9223372036854775808 hello");
    EXPECT_EQ(luaString("tostring(tail)"), "false") << "a read past the end is an error";
    // Buffer 2 in Lua is this static object, so C++ sees the position that the script left. The
    // native read gives 0 at the end, where the Lua binding raises an error.
    EXPECT_EQ(TKGameLayer::m_stTKDataHttpSend.GetIntValue(), 0) << "the position stays at the end";
}

TEST_F(TKCommonLuaTest, LayerTimersTasksAndFlagsReachTheNativeLayer)
{
    // The timer is set to 0.05 s and two shots. The half second run below would have time for
    // about ten, so exactly two entries show that the count is kept.
    run(R"(
        layer = tkcommon.TKGameLayer:create()
        fired = {}
        layer:SetTimer(function(id) fired[#fired + 1] = id end, 7, 0.05, 2)
        layer:AddNextFrameToDo(function() task = "ran" end)
        layer:SetWaitAsyncHttpRes(true)
        layer:SetNeedDiableOtherTouch(true)
        layer:AddPlist("missing.plist")
    )");
    lua_getglobal(L(), "layer");
    auto* layer = static_cast<TKGameLayer*>(eng::LuaObjects::toObject(L(), -1));
    lua_pop(L(), 1);
    ASSERT_NE(layer, nullptr);
    // The layer joins the host before any frame runs, because its timers and the queued task need
    // frames to fire.
    host.add(layer);
    EXPECT_TRUE(layer->GetWaitAsyncHttpRes());
    EXPECT_TRUE(layer->GetNeedDiableOtherTouch());
    // The plist file does not exist, yet its name is entered in the list.
    EXPECT_EQ(layer->GetPlistList().size(), 1u);
    host.stepSeconds(0.5);
    EXPECT_EQ(luaString("table.concat(fired, ',')"), "7,7");
    EXPECT_EQ(luaString("task"), "ran");
    // Stops the timers while the Lua state that holds their callbacks still exists.
    run("layer:KillAllTimer()");
}

TEST_F(TKCommonLuaTest, DeferredRemovalIsQueuedAndCarriedOutFromLua)
{
    // Both layers are held in globals, so the handle of the child can still be asked for its
    // parent after the removal.
    run("parent = tkcommon.TKGameLayer:create() child = tkcommon.TKGameLayer:create() parent:addChild(child)");
    lua_getglobal(L(), "parent");
    host.add(static_cast<eng::Node*>(eng::LuaObjects::toObject(L(), -1)));
    lua_pop(L(), 1);
    // The request only queues the child. RemoveAllChild further down carries it out at once,
    // without waiting for a frame.
    run("manage = tkcommon.TKRemoveChildManage:sharedRemoveChildManage() manage:RemoveChild(child)");
    EXPECT_EQ(TKRemoveChildManage::sharedRemoveChildManage()->GetQueuedCount(), 1u);
    EXPECT_EQ(luaString("tostring(child:getParent() == parent)"), "true") << "nothing is removed before the frame ends";
    run("manage:RemoveAllChild()");
    EXPECT_EQ(luaString("tostring(child:getParent())"), "nil");
}

// A userdata is only ever used as the class it was made as: not through another class's
// methods or collector, not after tolua.cast, and never freed by tolua++ itself.
TEST_F(TKCommonLuaTest, AUserdataOfAnotherClassIsNeverUsedAsThatClass)
{
    // The test takes its own reference and then clears the pool, which leaves exactly one. The
    // count of 1 at the end thus shows that Lua neither released the layer nor kept a reference to
    // it.
    auto* layer = TKGameLayer::create();
    layer->retain();
    eng::AutoreleasePool::getInstance().clear();
    layer->setName("kept");
    eng::LuaObjects::push(L(), layer, "tkcommon.TKGameLayer");
    lua_setglobal(L(), "layer");
    // The three handles differ in ownership: the script owns the file, the data object belongs to
    // the layer class, and the store is a singleton. A collector applied to the wrong one would
    // free something Lua does not own.
    run(R"(
        file = tkcommon.TKFileTools:new("agent.txt")
        data = layer:GetTKDataForLua(0)
        store = tkcommon.TKLocalData:sharedLocalData()
    )");
    // A collector handed a foreign object must return quietly, while a method must raise an error.
    // After a refused cast the method receives nil, hence the invalid self. Replacing the
    // metatable does not help either, because the object is still known by the class it was
    // created as.
    const struct {
        const char* code;
        const char* message; // "" when the call must simply do nothing
    } cases[] = {
        {"tkcommon.TKFileTools['.collector'](layer)", ""},
        {"tkcommon.TKFileTools['.collector'](store)", ""},
        {"tkcommon.TKFileTools['.collector'](data)", ""},
        {"tkcommon.TKFileTools.GetLine(layer)", "invalid self in function 'tkcommon.TKFileTools:GetLine'"},
        {"tkcommon.TKFileTools.destroy(data)", "invalid self in function 'tkcommon.TKFileTools:destroy'"},
        {"tkcommon.TKDataForLua.GetIntValue(file)", "invalid self in function 'tkcommon.TKDataForLua:GetIntValue'"},
        {"tkcommon.TKDataForLua.GetIntValue(tolua.cast(file, 'tkcommon.TKDataForLua'))",
         "invalid self in function 'tkcommon.TKDataForLua:GetIntValue'"},
        {"tkcommon.TKLocalData.flush(tolua.cast(file, 'tkcommon.TKLocalData'))",
         "invalid self in function 'tkcommon.TKLocalData:flush'"},
        {"tkcommon.TKRemoveChildManage.RemoveAllChild(store)",
         "invalid self in function 'tkcommon.TKRemoveChildManage:RemoveAllChild'"},
        {"tkcommon.SoundManage.StopAllSound(layer)", "expected tkcommon.SoundManage"},
        {"tkcommon.TKLoadingBase.SetProNum(layer, 5)", "expected tkcommon.TKLoadingBase"},
        {"local other = tkcommon.TKGameLayer:create()\n"
         "debug.setmetatable(other, debug.getmetatable(tkcommon.TKLoadingBase:create())) other:SetProNum(5)",
         "is a tkcommon.TKGameLayer, expected tkcommon.TKLoadingBase"},
        // The file's own metatable goes back afterwards, so its collector frees it.
        {"local other = tkcommon.TKFileTools:new('agent.txt') local own = debug.getmetatable(other)\n"
         "debug.setmetatable(other, debug.getmetatable(data))\n"
         "local ok, message = pcall(other.GetIntValue, other) debug.setmetatable(other, own) error(message, 0)",
         "invalid self in function 'tkcommon.TKDataForLua:GetIntValue'"},
    };
    // Only a part of the message is searched for, as the error may carry a position or further
    // text around it. The calls that must do nothing are compared with the empty text instead.
    for (const auto& c : cases) {
        const std::string error = errorOf(c.code);
        if (*c.message)
            EXPECT_NE(error.find(c.message), std::string::npos) << c.code << " gave " << error;
        else
            EXPECT_EQ(error, "") << c.code;
    }
    EXPECT_EQ(luaString("tostring(tolua.cast(file, 'tkcommon.TKDataForLua'))"), "nil");
    // Ownership cannot be handed to Lua for the layer or the store, so tolua++ has no reason to
    // delete them on collection.
    EXPECT_EQ(luaString("tostring(tolua.takeownership(layer)) .. ' ' .. tostring(tolua.takeownership(store))"),
              "false false");
    // After the misuse above, the real owners must still be able to use their objects.
    run("file:IsFileOpen() data:GetIntValue() store:flush()");

    // A collector called by hand takes the file once; the collection after it frees nothing twice.
    run("tkcommon.TKFileTools['.collector'](file)");
    EXPECT_NE(errorOf("file:IsFileOpen()").find("destroyed"), std::string::npos);
    // The second call by hand finds the file already gone and must not raise an error. Lua runs a
    // finalizer in one collection and frees the memory in a later one, so two are requested.
    run("tkcommon.TKFileTools['.collector'](file) file = nil data = nil store = nil collectgarbage() collectgarbage()");
    eng::LuaEngine::destroyInstance(); // closing the state frees no object tolua++ was asked to own
    EXPECT_EQ(layer->getName(), "kept");
    EXPECT_EQ(layer->getReferenceCount(), 1u);
    // Gives back the reference taken at the start; it comes last, since it destroys the layer.
    layer->release();
}

// A script keeps its handle after C++ has destroyed the object; using it is an error, not a crash.
TEST_F(TKCommonLuaTest, ObjectsDestroyedInCppAreInvalidInLua)
{
    run(R"(
        layer = tkcommon.TKGameLayer:create()
        sound = tkcommon.SoundManage:shareSoundManage()
        file = tkcommon.TKFileTools:new("agent.txt")
    )");
    // The layer was created by the script and added to no parent, so the pool held its only
    // reference and clearing it destroys the object. The Lua handle remains and has to report
    // that.
    eng::AutoreleasePool::getInstance().clear();
    SoundManage::destroyInstance();
    EXPECT_EQ(luaString("tostring(tolua.isnull(layer))"), "true");
    EXPECT_NE(errorOf("layer:KillAllTimer()").find("destroyed"), std::string::npos);
    EXPECT_NE(errorOf("sound:StopAllSound()").find("destroyed"), std::string::npos);
    run("file:destroy()");
    EXPECT_NE(errorOf("file:IsFileOpen()").find("destroyed"), std::string::npos);
    EXPECT_NE(errorOf("file:destroy()").find("destroyed"), std::string::npos);
    // The file was destroyed by the script, so the collection that now meets its handle must not
    // free it again.
    run("collectgarbage()");
}

TEST_F(TKCommonLuaTest, FileOperationsStayInsideTheAppFolders)
{
    // The paths leave the allowed folders as absolute names, through leading dots, or through dots
    // after a valid folder. The bare inside.txt is refused too, because with true the name is
    // taken as a full path; the same file opens below once writable is put in front.
    const std::string refused[] = {
        "tkcommon.TKFileTools:new('/etc/hostname', true)",
        "tkcommon.TKFileTools:new('../agent.txt')",
        "tkcommon.TKFileTools:new(writable .. '../outside.txt', true)",
        "tkcommon.TKFileTools:new('inside.txt', true)",
        "tkcommon.FlushConf('/tmp/outside.conf')",
        "tkcommon.FlushConf('../../outside.conf')",
        "tkcommon.GetConfValueStr('k', '/etc/passwd', 's', '')",
        "tkcommon.TKConf:SetFileAndSection('/etc/outside.conf', 's')",
        "tkcommon.TKLocalData:sharedLocalData('../outside')",
        "tkcommon.TKImageSprite:spriteWithFile('/etc/outside.png', nil)",
        "tkcommon.TKGameLayer:create():AddPlist('/etc/outside.plist')",
        "tkcommon.SoundManage:shareSoundManage():PlayMusicByFile('../outside.mp3', true)",
    };
    for (const std::string& code : refused)
        EXPECT_NE(errorOf(code).find("is outside the app's folders"), std::string::npos) << code;

    // The content is 6 + 1 + 7 = 14 bytes. GetLine passes over the empty line, so the second call
    // already gives second, and the third reports the end through rt.
    std::ofstream(host.writableFile("inside.txt")) << "first\n\nsecond\n";
    // The order matters: flushing writes the values to the file, and clearing then drops them from
    // memory, so the reads that follow can only succeed from the file. The arguments of a setter
    // are value, key, file and section.
    run(R"(
        local file = tkcommon.TKFileTools:new(writable .. "inside.txt", true)
        local one, two, three = file:GetLine(), file:GetLine(), file:GetLine()
        lines = tostring(file:IsFileOpen()) .. " " .. file:GetFileSize() .. " " .. one.str .. " " .. two.str ..
                " " .. tostring(three.rt)
        file:destroy()
        tkcommon.SetConfValueStr("blue", "colour", "script.conf", "LOOK")
        tkcommon.SetConfValueInt(12, "size", "script.conf", "LOOK")
        tkcommon.FlushConf("script.conf")
        tkcommon.ClearConfInfo("script.conf")
        conf = tkcommon.GetConfValueStr("colour", "script.conf", "LOOK", "none") .. " " ..
               tkcommon.GetConfValueInt("size", "script.conf", "LOOK", "0") .. " " ..
               tkcommon.GetConfAllSecName("script.conf")[1]
    )");
    EXPECT_EQ(luaString("lines"), "true 14 first second false");
    EXPECT_EQ(luaString("conf"), "blue 12 LOOK");
    std::ifstream written(host.writableFile("script.conf"));
    EXPECT_TRUE(written.good()) << "the file went to the writable folder";
}

TEST_F(TKCommonLuaTest, ConfListsComeBackAsTables)
{
    // The gap in 1,2,,4 must come back as 0 in its own place, so the later numbers keep their
    // positions.
    std::ofstream(host.writableFile("lists.conf"))
        << "[s]\nints = 1,2,,4\nfloats = 0.5,2\npts = ccp(10,20) ccp(30,40)\nsizes = CCSize(100,50)\n";
    // The file and section are selected once, and the list readers then take just a key. Besides
    // the table they return a code, which is 0 for a key that was found and 3 for one that is
    // missing.
    run(R"(
        tkcommon.TKConf:SetFileAndSection(writable .. "lists.conf", "s")
        local ints, code = tkcommon.TKConf:GetTKConfInfoInt("ints")
        local floats = tkcommon.TKConf:GetTKConfInfoFloat("floats")
        local points = tkcommon.TKConf:GetTKConfInfoPoint("pts")
        local sizes = tkcommon.TKConf:GetTKConfInfoSize("sizes")
        local _, missing = tkcommon.TKConf:GetTKConfInfoInt("none")
        lists = table.concat(ints, ",") .. " " .. code .. " " .. table.concat(floats, ",") .. " " ..
                points[2].x .. "/" .. points[2].y .. " " .. sizes[1].width .. "x" .. sizes[1].height .. " " .. missing
        tkcommon.TKConf:SetFileClose()
    )");
    EXPECT_EQ(luaString("lists"), "1,2,0,4 0 0.5,2 30/40 100x50 3");
}

TEST_F(TKCommonLuaTest, SoundAndLocalStoreAnswerThroughTheirTables)
{
    // 3e10 exceeds the int range and is stored as 2147483647, not wrapped. A missing text key
    // gives the default that was passed, and a missing flag gives false. The volumes 0.25 and 0.75
    // are exact in binary, so they print without rounding digits.
    run(R"(
        local sound = tkcommon.SoundManage:shareSoundManage()
        sound:SetAllAttribute(0.25, 0.75, false, true)
        local a = sound:GetAllAttribute()
        attributes = a.fMusicVol .. " " .. a.fSoundVol .. " " .. tostring(a.bOpenMusic) .. " " .. tostring(a.bOpenSound)
        local store = tkcommon.TKLocalData:sharedLocalData()
        store:setStringForKey("name", "ravenmoor")
        store:setIntegerForKey("coins", 3e10)
        stored = store:getStringForKey("name") .. " " .. store:getIntegerForKey("coins") .. " " ..
                 store:getStringForKey("missing", "fallback") .. " " .. tostring(store:getBoolForKey("flag"))
    )");
    EXPECT_EQ(luaString("attributes"), "0.25 0.75 false true");
    EXPECT_EQ(luaString("stored"), "ravenmoor 2147483647 fallback false");
}

} // namespace
