/*
 * Runs Lua scripts against the gamebase and tkcommon bindings and compares what the script sees
 * with the C++ objects behind it. The fixture registers the modules in the engine's Lua state;
 * scripts leave results in globals or in a log table, and value(), errorOf() and global() read
 * them back. The main themes are argument checks with exact error texts, field conversion, and who
 * owns an object when script, scene and collector all know it. The last tests fetch from a local
 * web server and play a short session with a local game server. Much of the view's state is
 * static, so the fixture resets it after each test.
 */
#include <gtest/gtest.h>

#include <lua.hpp>
#include <tolua++.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/base/Ref.h"
#include "engine/lua/LuaEngine.h"
#include "engine/lua/LuaObjects.h"
#include "engine/lua/LuaRefs.h"
#include "framework/TKCommonFunc.h"
#include "framework/TKCommonLuaModule.h"
#include "net/DownloadTestSupport.h"
#include "net/TKCommonLuaNet.h"
#include "net/TKHttpClient.h"
#include "scene/AniBase.h"
#include "scene/AniManage.h"
#include "scene/GameBaseLuaModule.h"
#include "support/GameTestServer.h"
#include "support/HttpTestServer.h"

using eng::test::GameTestServer;
using eng::test::TcpScriptStep;
using eng::test::gameMessage;

namespace {

// Gives a test a Lua state with both modules loaded and a writable folder known to C++ and script
// alike. Construction and teardown are strictly ordered, since Lua, views and the downloader refer
// to one another.
class GameBaseLuaTest : public scenetest::SceneFixture {
protected:
    GameBaseLuaTest()
    {
        GameViewBase::ResetPassClocks();
        // The resource path points at the host's writable folder, so paths used by scripts and by
        // the C++ side meet in the same place.
        SetExternalResourcePath(host.writablePath().c_str());
        InstallTKCommonNetLua();
        register_all_tkcommon(L());
        EXPECT_EQ(register_all_gamebase(L()), 1);
        lua_pushstring(L(), host.writablePath().c_str());
        lua_setglobal(L(), "writable");
        // Callbacks in the scripts write to log through note(). It is a global table, so the C++
        // side can read single entries such as log[1].
        run("log = {} function note(text) log[#log + 1] = tostring(text) end");
    }
    ~GameBaseLuaTest() override
    {
        TKFileDowndloader::destroyInstance(); // before the host's scheduler goes
        host.reset();                         // views leave while Lua still exists
        // Dropping the engine throws the whole Lua state away, so globals of one test never reach
        // the next.
        eng::LuaEngine::destroyInstance();
        // These fields are static and outlive the view; a lock left over here would change how the
        // next test's view behaves.
        GameViewBase::m_iLockMainMsgCount = 0;
        GameViewBase::m_iLockMainMsgTime = 0;
        GameViewBase::m_iRoomShowDuiHuanBox = 0;
        GameViewBase::m_bNeedSendPushMsg = false;
        TKHttpClient::ResetNameResolution();
        ResetExternalResourcePath();
    }

    lua_State* L() { return eng::LuaEngine::getInstance()->getLuaStack()->getLuaState(); }
    // ASSERT only leaves run() itself. After a failed script the test goes on, and later checks
    // may fail as a consequence.
    void run(const std::string& code) { ASSERT_EQ(0, eng::LuaEngine::getInstance()->executeString(code)) << code; }
    // Evaluates an expression and returns it as text, with nil becoming "nil". A failing
    // expression comes back as "<error ...>", so the comparison prints the reason. Each path pops
    // the one value it left, which keeps the Lua stack level.
    std::string value(const std::string& expression)
    {
        const std::string chunk = "return tostring(" + expression + ")";
        // Loading and running both leave their message on top of the stack, so one branch can
        // handle either failure.
        if (luaL_loadstring(L(), chunk.c_str()) != 0 || lua_pcall(L(), 0, 1, 0) != 0) {
            std::string message = lua_tostring(L(), -1);
            lua_pop(L(), 1);
            return "<error " + message + ">";
        }
        std::string text = lua_tostring(L(), -1);
        lua_pop(L(), 1);
        return text;
    }
    // The error a chunk raises; "" when it runs.
    std::string errorOf(const std::string& code)
    {
        // Results are discarded (0 wanted), so a successful chunk leaves nothing to pop.
        if (luaL_loadstring(L(), code.c_str()) == 0 && lua_pcall(L(), 0, 0, 0) == 0)
            return "";
        std::string message = lua_tostring(L(), -1);
        lua_pop(L(), 1);
        return message;
    }
    // Returns the C++ object behind a Lua global, or null when it is of another class. The pointer
    // is borrowed: popping the stack does not end the object, but the script letting go of it may.
    template <typename T>
    T* global(const char* name)
    {
        lua_getglobal(L(), name);
        auto* object = dynamic_cast<T*>(eng::LuaObjects::toObject(L(), -1));
        lua_pop(L(), 1);
        return object;
    }
    // A view made by the script, kept on screen by the host.
    GameViewBase* scriptedView()
    {
        run("view = gamebase.GameViewBase:create(nil, nil)");
        GameViewBase* view = global<GameViewBase>("view");
        // The scene's reference keeps the view alive even if the script's global is overwritten or
        // collected.
        if (view)
            host.add(view);
        return view;
    }

    // Started only by the online session test; the others never open a connection to it.
    GameTestServer server;
};

TEST_F(GameBaseLuaTest, EveryClassAndMemberIsReachable)
{
    // The script collects missing names instead of stopping at the first, so one run lists them
    // all. A member counts only if it is a function in the class table. The calls at the end show
    // that AniBase also inherits methods from the layer and the node.
    run(R"(
        local members = {
            AniManage = {"new", "ShowAni", "Clear", "release", "destroy"},
            AniBase = {"create", "new", "setDelegate", "CallBackAniStart", "CallBackAniEnd", "UpdateFrame"},
            BaseGlobal = {"IsSameDay", "GetJSON", "GetXML", "GetOtherCount", "CutTTFWidth", "GetUTF8TextNum",
                          "CutUTF8TextNum", "GetDirAllFolder", "GetDirAllFiles", "removeDir", "GetDistance"},
            UserLoginDataDef = {"create"},
            GlobalInfoDef = {"create"},
            GameViewBase = {"create", "QuitGame", "QuitGameToLobby", "IniParaInfo", "ReadLocalSetting",
                            "WriteSettingInfo", "DebugMessageBox", "UpdateNetMsgByScene", "GameEnterBackGround",
                            "GameEnterForeGround", "IniMainSocketAuthen", "CloseAllSocketConnect",
                            "DelayCloseAllSocketConnect", "SendMsgToMainSocket", "SendMsgToAllSocket",
                            "SingleServerCallbackTCPReadData", "LockMainMsg", "UnLockMainMsg", "ClearMainMsgLock",
                            "LockMainMsgTimer", "IsMainSocketConnect", "ShowMaskLayer", "ClearDataBeforeEnter",
                            "GetNetExpLevel", "AddAllWinNum", "SetLobbyPropTips", "SetLobbyShowGamePavilion",
                            "SendAuthenReq", "SendTestNetReq", "AuthenResultOtherError", "CallBackQuitGameLog",
                            "CallBackNoMoneyKick", "CallBackFirstVacResult", "GetAniManage",
                            "RegisterLuaHandlerBase", "UnregisterLuaHandlerBase", "GetGameGCDataWithType"},
        }
        local net = {
            TKFileDowndloader = {"shareFileDownloader", "SetResourceUpdateExtraUrlPathMode", "ResourceUpdate",
                                 "SingleFileDownload", "AsyncTKGameLayerDestory", "StopFileDownload", "SetProxyUrl",
                                 "ClearProxyUrl"},
            TKWebClient = {"shareWebClient", "IniGameID", "AddUrlUseHex", "setUrlUseSSL", "isUrlUseSSL",
                           "SetBlockTimeOut"},
        }
        missing = {}
        local function check(module, classes)
            for class, names in pairs(classes) do
                for _, name in ipairs(names) do
                    if type(module[class]) ~= "table" or type(module[class][name]) ~= "function" then
                        missing[#missing + 1] = class .. "." .. name
                    end
                end
            end
        end
        check(gamebase, members)
        check(tkcommon, net)
        for _, name in ipairs({"TKHttpClient_AddDNSInfo", "TKHttpClient_SetDPlus", "TKUnZip_UnZip"}) do
            if type(tkcommon[name]) ~= "function" then missing[#missing + 1] = name end
        end
        if type(gamebase.GameSceneBase) ~= "table" then missing[#missing + 1] = "GameSceneBase" end
        missing = table.concat(missing, " ")

        local ani = gamebase.AniBase:create()
        local queue = gamebase.AniManage:new()
        types = tolua.type(ani) .. " " .. tolua.type(queue) .. " " .. tolua.type(gamebase.GlobalInfoDef:create()) ..
                " " .. tolua.type(gamebase.UserLoginDataDef:create()) .. " " ..
                tolua.type(tkcommon.TKWebClient:shareWebClient()) .. " " ..
                tolua.type(tkcommon.TKFileDowndloader:shareFileDownloader())
        ani:SetTimer(print, 1, 10)  -- a method of the layer base
        ani:setName("ani")          -- and of the engine's node
        queue:release()
    )");
    EXPECT_EQ(value("missing"), "");
    // The text holds the Lua type names in the order in which the script made the objects.
    EXPECT_EQ(value("types"), "gamebase.AniBase gamebase.AniManage gamebase.GlobalInfoDef gamebase.UserLoginDataDef "
                              "tkcommon.TKWebClient tkcommon.TKFileDowndloader");
}

TEST_F(GameBaseLuaTest, BadCallsRaiseTheirExactErrors)
{
    ASSERT_NE(scriptedView(), nullptr);
    run("info = gamebase.GlobalInfoDef:create() ani = gamebase.AniBase:create() queue = gamebase.AniManage:new()");
    // The count in a message includes the object before the colon: view:SendMsgToMainSocket()
    // passes 1 argument. Called with a dot and nothing else, GlobalInfoDef.create() passes 0.
    const struct {
        const char* code;
        // Compared in full, with the trailing blanks and line breaks, which differ between
        // messages. 70000 is refused as a message type instead of being cut to 16 bits, and 20
        // characters do not fit a 20-byte field because the closing zero needs a place.
        const char* message;
    } cases[] = {
        {"view:SendMsgToMainSocket()",
         "gamebase.GameViewBase:SendMsgToMainSocket has wrong number of arguments: 1, was expecting 2\n "},
        {"view:LockMainMsg(1)", "gamebase.GameViewBase:LockMainMsg has wrong number of arguments: 2, was expecting 1\n "},
        {"view:RegisterLuaHandlerBase(4)",
         "gamebase.GameViewBase:RegisterLuaHandlerBase has wrong number of arguments: 2, was expecting 3 \n"},
        {"gamebase.GlobalInfoDef.create()", "gamebase.GlobalInfoDef:create has wrong number of arguments: 0, was expecting 1\n "},
        {"ani:ShowAni(ani)", "attempt to call method 'ShowAni' (a nil value)"},
        {"queue:ShowAni()", "gamebase.AniManage:ShowAni has wrong number of arguments: 1, was expecting 2\n "},
        {"gamebase.BaseGlobal:IsSameDay(1)", "gamebase.BaseGlobal:IsSameDay has wrong number of arguments: 2, was expecting 3\n "},
        {"gamebase.BaseGlobal:IsSameDay('a', 1)", "invalid iTimeOne in function 'gamebase.BaseGlobal:IsSameDay'"},
        {"view:SendMsgToMainSocket(70000)", "invalid iMsgType in function 'gamebase.GameViewBase:SendMsgToMainSocket'"},
        {"view:RegisterLuaHandlerBase(4, 'f')", "invalid handler in function 'gamebase.GameViewBase:RegisterLuaHandlerBase'"},
        {"info.m_iUserID = 'many'", "invalid value in function 'gamebase.GlobalInfoDef:m_iUserID'"},
        {"info.m_bUseProxy = 1", "invalid value in function 'gamebase.GlobalInfoDef:m_bUseProxy'"},
        {"ani.m_iAniFrameIndex = {}", "invalid value in function 'gamebase.AniBase:m_iAniFrameIndex'"},
        {"info.m_bIOSReviewControl = true", "'gamebase.GlobalInfoDef:m_bIOSReviewControl' is read-only"},
        {"info.m_szServerIP = string.rep('1', 20)",
         "'gamebase.GlobalInfoDef:m_szServerIP': a text of 20 bytes does not fit the field of 20 bytes"},
    };
    for (const auto& c : cases) {
        const std::string error = errorOf(c.code);
        // Lua's own errors carry the chunk position; the bindings' do not.
        EXPECT_TRUE(error == c.message || error.find(std::string("]:1: ") + c.message) != std::string::npos)
            << c.code << " gave " << error;
    }
    // Reads the field back, as an error alone would not prove that the value stayed untouched.
    EXPECT_EQ(value("info.m_bIOSReviewControl"), "false") << "the refused write left nothing behind";
    run("queue:release()");
}

// A method without a result leaves the object as its single result, the queue's letting go too.
TEST_F(GameBaseLuaTest, MethodsWithoutAResultLeaveTheObject)
{
    ASSERT_NE(scriptedView(), nullptr);
    // same() counts the results with select("#", ...), so a method returning nothing, or the
    // object plus something else, yields false. Using q1 as the expected value after its release
    // works because the Lua variable itself still exists. The unlock at the end evens out the
    // static lock count.
    run(R"(
        ani = gamebase.AniBase:create()
        local q1, q2 = gamebase.AniManage:new(), gamebase.AniManage:new()
        results = {}
        local function same(name, object, ...)
            results[#results + 1] = name .. "=" .. tostring(select("#", ...) == 1 and select(1, ...) == object)
        end
        same("ShowAni", q1, q1:ShowAni(ani))
        same("Clear", q1, q1:Clear())
        same("release", q1, q1:release())
        same("destroy", q2, q2:destroy())
        same("LockMainMsg", view, view:LockMainMsg())
        view:UnLockMainMsg()
        results = table.concat(results, " ")
    )");
    EXPECT_EQ(value("results"), "ShowAni=true Clear=true release=true destroy=true LockMainMsg=true");
}

TEST_F(GameBaseLuaTest, RecordsAreZeroedIndependentAndKeepTheirFieldTypes)
{
    // The values are chosen at the limits of the fields: too large, negative, fractional, a long
    // text replaced by a shorter one, and a text of 63 characters. b is never written and shows
    // whether two records share memory.
    run(R"(
        a = gamebase.GlobalInfoDef:create()
        b = gamebase.GlobalInfoDef:create()
        a.m_iUserID = 4711
        a.m_iServerPort = 70000
        a.m_iServerPort2 = -5
        a.m_iGameType = -1
        a.m_fOpenMusic = 0.5
        a.m_bUseProxy = true
        a.m_szServerIP = "192.168.100.200"
        a.m_szServerIP = "10.0.0.1"
        a.m_strProxyServer = string.rep("p", 63)
        a.m_iSelfMoney = 1e12
        login = gamebase.UserLoginDataDef:create()
        login.iUserID = 77
        login.iMoney = 5000
        login.szUserToken = "token-123"
        login.szNickName = "Raven"
    )");
    // Numbers out of range are held at the nearest limit, not wrapped: 70000 becomes 65535, where
    // wrapping would give 4464, and the negative ones become 0.
    EXPECT_EQ(value("a.m_iUserID .. ' ' .. a.m_iServerPort .. ' ' .. a.m_iServerPort2 .. ' ' .. a.m_iGameType"),
              "4711 65535 0 0");
    // 1e12 is held at the largest 32-bit signed value in the same way.
    EXPECT_EQ(value("a.m_fOpenMusic .. ' ' .. tostring(a.m_bUseProxy) .. ' ' .. a.m_szServerIP .. ' ' .. "
                    "#a.m_strProxyServer .. ' ' .. a.m_iSelfMoney"),
              "0.5 true 10.0.0.1 63 2147483647");
    EXPECT_EQ(value("b.m_iUserID .. ' ' .. b.m_szServerIP .. '|' .. tostring(b.m_bUseProxy)"), "0 |false");
    // The shorter text cleared the rest of the field.
    lua_getglobal(L(), "a");
    // The global a still refers to the record, so the pointer stays valid after the pop.
    auto* record = static_cast<GlobalInfo*>(tolua_tousertype(L(), -1, nullptr));
    lua_pop(L(), 1);
    ASSERT_NE(record, nullptr);
    // The whole 20-byte field is compared: 8 characters and 12 zeros. Nothing of the longer
    // address written before may remain behind the text.
    EXPECT_EQ(std::string(record->m_szServerIP, sizeof(record->m_szServerIP)),
              std::string("10.0.0.1") + std::string(12, '\0'));

    run("view = gamebase.GameViewBase:create(nil, nil) view:IniParaInfo(login)");
    // IniParaInfo() carries the login data over into the static record, where iMoney turns up as
    // m_iSelfMoney.
    EXPECT_EQ(GameViewBase::m_GlobalInfo.m_iUserID, 77);
    EXPECT_EQ(GameViewBase::m_GlobalInfo.m_iSelfMoney, 5000);
    EXPECT_STREQ(GameViewBase::m_GlobalInfo.m_szUserToken, "token-123");
    EXPECT_EQ(value("login.szNickName .. ' ' .. login.iMoney"), "Raven 5000");
    // Dropping the globals and collecting here runs the records' collectors within the test.
    run("a = nil b = nil login = nil collectgarbage()");
}

TEST_F(GameBaseLuaTest, HandlerTableKeepsTheFirstAndTheLocksFollowTheScript)
{
    GameViewBase* view = scriptedView();
    ASSERT_NE(view, nullptr);
    // Id 0 belongs to the mask layer, and its handler finds the flag as an integer in the buffer
    // inter. The second registration is ignored because the id is taken. After unregistering, one
    // call passes without a note, and then the third handler can take the place.
    run(R"(
        inter = view:GetGameGCDataWithType(2)
        view:RegisterLuaHandlerBase(0, function() note("first" .. inter:GetIntValue()) end)
        view:RegisterLuaHandlerBase(0, function() note("second") end)
        view:ShowMaskLayer(true)
        view:UnregisterLuaHandlerBase(0)
        view:ShowMaskLayer(true)
        view:RegisterLuaHandlerBase(0, function() note("third") end)
        view:ShowMaskLayer(false)
    )");
    EXPECT_EQ(value("table.concat(log, ' ')"), "first1 third");
    EXPECT_EQ(view->GetHandlerCount(), 1u);

    eng::test::LogRecorder logs;
    // Unlocking without a lock must leave the count at 0 instead of going negative; it is only
    // logged.
    run("view:UnLockMainMsg()");
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
    // Locks are counted, so two calls need two unlocks, or one ClearMainMsgLock() as used next.
    run("view:LockMainMsg() view:LockMainMsg()");
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 2);
    run("view:ClearMainMsgLock() view:LockMainMsgTimer(250) view:LockMainMsgTimer(300)");
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
    EXPECT_EQ(GameViewBase::m_iLockMainMsgTime, 300) << "the script sets the time lock";
    EXPECT_TRUE(logs.contains("m_iLockMainMsgCount already = 0"));
    EXPECT_TRUE(logs.contains("m_iLockMainMsgCount++ = 2"));

    // The duel of two views shows what is shared: the value written through other is read through
    // view below.
    run("other = gamebase.GameViewBase:create(nil, nil) other.m_iRoomShowDuiHuanBox = 3 "
        "view.m_bNeedSendPushMsg = true view.m_cLoginType = 255");
    EXPECT_EQ(GameViewBase::m_iRoomShowDuiHuanBox, 3);
    EXPECT_TRUE(GameViewBase::m_bNeedSendPushMsg);
    // 255 comes back as -1, since the field is a signed 8-bit value for the script, while
    // GetLoginType() returns the same bits as 255.
    EXPECT_EQ(value("view.m_iRoomShowDuiHuanBox .. ' ' .. view.m_cLoginType .. ' ' .. view:GetNetExpLevel(100)"),
              "3 -1 1");
    EXPECT_EQ(view->GetLoginType(), 255);
}

TEST_F(GameBaseLuaTest, AnimationsReachTheirDelegateAndTheQueue)
{
    // The delegate receives 0 at the start, 2 for a frame with its time step, and 1 at the end.
    // Its answer of 1 to event 2 is what makes UpdateFrame() return true. ShowAni() takes the lock
    // flag as an optional second argument, so only second is marked.
    run(R"(
        ani = gamebase.AniBase:create()
        ani:setDelegate(function(object, event, dt)
            note(tolua.type(object) .. ":" .. event .. (dt and (":" .. dt) or ""))
            return event == 2 and 1 or 0
        end)
        ani:CallBackAniStart()
        finished = ani:UpdateFrame(0.5)
        ani:CallBackAniEnd()
        queue = gamebase.AniManage:new()
        second = gamebase.AniBase:new()
        queue:ShowAni(ani)
        queue:ShowAni(second, true)
        locks = tostring(ani.m_bLockMsg) .. " " .. tostring(second.m_bLockMsg)
        ani.m_iAniFrameIndex = 12
    )");
    EXPECT_EQ(value("table.concat(log, ' ')"), "gamebase.AniBase:0 gamebase.AniBase:2:0.5 gamebase.AniBase:1");
    EXPECT_EQ(value("finished"), "true");
    EXPECT_EQ(value("locks"), "false true");
    AniBase* ani = global<AniBase>("ani");
    ASSERT_NE(ani, nullptr);
    // The script's m_iAniFrameIndex and the C++ member iAniFrameIndex are the same storage under
    // two names.
    EXPECT_EQ(ani->iAniFrameIndex, 12);
    AniManage* queue = global<AniManage>("queue");
    ASSERT_NE(queue, nullptr);
    // No frame has run since ShowAni(), so both animations are still waiting.
    EXPECT_EQ(queue->GetWaitingCount(), 2u);
    // A second holder on the C++ side makes destroy() refuse. The release below has to come before
    // the next attempt, which then succeeds.
    queue->retain();
    EXPECT_NE(errorOf("queue:destroy()").find("still held elsewhere"), std::string::npos);
    queue->release();
    run("queue:destroy()");
    // The variable remains in Lua but no longer leads to an object, so a later call raises an
    // error instead of touching freed memory. The C++ pointer queue must not be used from here on.
    EXPECT_EQ(value("tolua.isnull(queue)"), "true");
    EXPECT_NE(errorOf("queue:Clear()").find("destroyed"), std::string::npos);

    // A view's own queue stays the view's.
    GameViewBase* view = scriptedView();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetAniManage(), nullptr);
    run("viewQueue = view:GetAniManage()");
    EXPECT_EQ(value("tolua.type(viewQueue)"), "gamebase.AniManage");
    // The script only borrowed this queue, so it has no reference to give back, and destroy()
    // fails because the view still holds it.
    EXPECT_NE(errorOf("viewQueue:release()").find("holds no reference"), std::string::npos);
    EXPECT_NE(errorOf("viewQueue:destroy()").find("held elsewhere"), std::string::npos);
}

// What a script makes with `new` is the collector's unless it is handed to a node; a record is
// only ever freed by its own class's collector.
TEST_F(GameBaseLuaTest, WhatAScriptDropsIsCollectedAndOnlyAsItsOwnClass)
{
    auto* parent = eng::Node::create();
    host.add(parent);
    eng::LuaObjects::push(L(), parent, "eng.Node");
    lua_setglobal(L(), "parent");
    // Both readings of the live count follow a host step, so they are taken at the same point of
    // the loop.
    host.step();
    const long before = eng::Ref::liveCount();
    // Each round leaves a queue with one animation inside. Both must go, although only the queue
    // was ever in a variable.
    run("for i = 1, 20 do local queue = gamebase.AniManage:new() queue:ShowAni(gamebase.AniBase:new()) end");
    // kept is handed to a node before the script forgets it, while held stays in a global.
    // Collecting twice also catches objects let go by finalizers in the first round.
    run(R"(
        kept = gamebase.AniManage:new()
        parent:addChild(kept)
        kept = nil
        held = gamebase.AniManage:new()
        collectgarbage() collectgarbage()
    )");
    host.step();
    EXPECT_EQ(eng::Ref::liveCount(), before + 2) << "only the queue on the node and the one still held live on";
    ASSERT_EQ(parent->getChildrenCount(), 1);
    // One reference means that the node is the sole owner: the script's share was given back when
    // its variable was collected.
    EXPECT_EQ(parent->getChildren().at(0)->getReferenceCount(), 1u);
    // The script gives up its own reference, and as nobody else holds the queue it dies at once,
    // leaving just the one on the node.
    run("held:release()");
    EXPECT_NE(errorOf("held:Clear()").find("destroyed"), std::string::npos);
    EXPECT_EQ(eng::Ref::liveCount(), before + 1);

    run("info = gamebase.GlobalInfoDef:create() info.m_iUserID = 9 login = gamebase.UserLoginDataDef:create()");
    // Each line calls a record's collector on something that is not its own: a node, a record of
    // the other class, or a record cast to the wrong class. None may raise an error or free
    // anything.
    const char* cases[] = {
        "gamebase.GlobalInfoDef['.collector'](parent)",
        "gamebase.GlobalInfoDef['.collector'](login)",
        "gamebase.UserLoginDataDef['.collector'](info)",
        "gamebase.GlobalInfoDef['.collector'](tolua.cast(login, 'gamebase.GlobalInfoDef'))",
    };
    for (const char* code : cases)
        EXPECT_EQ(errorOf(code), "") << code;
    // Reading all three objects afterwards shows that they survived with their contents.
    EXPECT_EQ(value("info.m_iUserID .. ' ' .. login.iUserID .. ' ' .. parent:getChildrenCount()"), "9 0 1");
    run("info = nil login = nil collectgarbage()");
}

TEST_F(GameBaseLuaTest, ViewsDestroyedInCppAreInvalidInLua)
{
    GameViewBase* view = scriptedView();
    ASSERT_NE(view, nullptr);
    run("queue = view:GetAniManage()");
    // Takes the scene and its views down while the Lua state lives on, so the script is left with
    // variables for objects that are gone.
    host.reset();
    EXPECT_EQ(value("tolua.isnull(view)"), "true");
    EXPECT_NE(errorOf("view:LockMainMsg()").find("destroyed"), std::string::npos);
    // Writing a field, reading one and calling a method go through different bindings, so each is
    // checked on its own.
    EXPECT_NE(errorOf("view.m_cLoginType = 1").find("destroyed"), std::string::npos);
    EXPECT_NE(errorOf("return view.m_iRoomShowDuiHuanBox").find("destroyed"), std::string::npos);
}

TEST_F(GameBaseLuaTest, FoldersArchivesAndAddressesStayInsideTheApp)
{
    // One file lies a folder deeper than the other, so the count of 2 below also proves that the
    // search goes into subfolders.
    dltest::writeFile(host.writableFile("games/101/a/one.txt"), "1");
    dltest::writeFile(host.writableFile("games/101/two.txt"), "2");
    ASSERT_TRUE(dltest::makeZip(host.writableFile("pack.zip"), {{"inner/file.txt", "zipped"}}));
    // Covers absolute paths, climbing out with "..", the app folder itself, and download targets.
    // removeDir('games', true) is refused here, while the same name with false is accepted further
    // down, so the flag takes part in the decision.
    const std::string refused[] = {
        "gamebase.BaseGlobal:removeDir('/tmp', true)",
        "gamebase.BaseGlobal:removeDir(writable, true)",
        "gamebase.BaseGlobal:removeDir('.', false)",
        "gamebase.BaseGlobal:removeDir('games/../..', false)",
        "gamebase.BaseGlobal:removeDir('games', true)",
        "gamebase.BaseGlobal:GetDirAllFiles('/etc', true)",
        "gamebase.BaseGlobal:GetDirAllFolder('../..', false)",
        "tkcommon.TKUnZip_UnZip('/etc/archive.zip')",
        "tkcommon.TKUnZip_UnZip(writable .. 'pack.zip', '/tmp/elsewhere')",
        "tkcommon.TKUnZip_UnZip('pack.zip')",
        "tkcommon.TKFileDowndloader:shareFileDownloader():ResourceUpdate('http://127.0.0.1/', '/tmp/', nil, false, '', false)",
        "tkcommon.TKFileDowndloader:shareFileDownloader():SingleFileDownload('http://127.0.0.1/f', writable, nil, "
        "false, false, '', '../f')",
    };
    for (const std::string& code : refused)
        EXPECT_NE(errorOf(code).find("is outside the app's folders"), std::string::npos) << code;

    // Runs after the refusals, so finding both files also shows that no refused call deleted them.
    // The folder is removed last because the listing needs it.
    run(R"(
        files = #gamebase.BaseGlobal:GetDirAllFiles(writable .. "games/101", true)
        unzipped = tkcommon.TKUnZip_UnZip(writable .. "pack.zip", writable .. "out")
        removed = gamebase.BaseGlobal:removeDir("games", false)
    )");
    EXPECT_EQ(value("files"), "2");
    EXPECT_EQ(value("unzipped"), "0");
    EXPECT_EQ(dltest::readFile(host.writableFile("out/inner/file.txt")), "zipped");
    EXPECT_EQ(value("removed"), "0");
    EXPECT_FALSE(dltest::exists(host.writableFile("games")));
    // The refused downloads must have been stopped before they were queued.
    EXPECT_EQ(TKFileDowndloader::shareFileDownloader()->GetQueuedRequestCount(), 0u);

    EXPECT_NE(errorOf("tkcommon.TKHttpClient_AddDNSInfo('api.example.com', 'evil host')").find("not an IPv4 address"),
              std::string::npos);
    EXPECT_NE(errorOf("tkcommon.TKHttpClient_AddDNSInfo('a/b', '10.1.2.3')").find("not a host name"), std::string::npos);
    // The two literals join without a separator, which Lua accepts between statements. A valid
    // pair must then be found by the C++ client as well.
    run("tkcommon.TKHttpClient_AddDNSInfo('api.example.com', '10.1.2.3')"
        "web = tkcommon.TKWebClient:shareWebClient() web:setUrlUseSSL('https://api.example.com/', true)");
    // SSL is set for one address only; a different host must still answer false.
    EXPECT_EQ(value("web:isUrlUseSSL('https://api.example.com/') and not web:isUrlUseSSL('http://other/')"), "true");
    EXPECT_EQ(TKHttpClient::GetIpFromMapDns("api.example.com"), "10.1.2.3");
}

// The layer's web gets from a script, with their answers read from the shared buffers.
TEST_F(GameBaseLuaTest, AScriptFetchesThroughTheLayerWebGets)
{
    eng::test::HttpTestServer web;
    web.on("/block", eng::test::HttpReply::text(200, "blocking answer"));
    web.on("/async", eng::test::HttpReply::text(200, "later"));
    // The address ends in a slash, so the script can append the bare name of a page.
    lua_pushstring(L(), web.url("/").c_str());
    lua_setglobal(L(), "base");
    // Buffer 2 is reset for writing before the request and buffer 1 for reading after it.
    // "blocking answer" has 15 bytes, hence GetString(15). The asynchronous answer arrives in
    // buffer 0 as a code, a length and then the text, and must be read in that order.
    run(R"(
        tkcommon.TKWebClient:shareWebClient():SetBlockTimeOut(5)
        layer = tkcommon.TKGameLayer:create()
        layer:GetTKDataForLua(2):Reset(true)
        blockCode = layer:BlockGetWebsiteContent(base .. "block")
        local answer = layer:GetTKDataForLua(1)
        answer:Reset(false)
        blockText = answer:GetString(15)
        layer:SetLuaHttpAsyResHandle(function(msgType)
            local data = layer:GetTKDataForLua(0)
            data:Reset(false)
            local code, length = data:GetIntValue(), data:GetIntValue()
            note(msgType .. ":" .. code .. ":" .. data:GetString(length))
        end)
        asyncResult = layer:AsyncGetWebsiteContent(base .. "async", layer, 42)
    )");
    EXPECT_EQ(value("blockCode .. ' ' .. blockText"), "0 blocking answer");
    TKGameLayer* layer = global<TKGameLayer>("layer");
    ASSERT_NE(layer, nullptr);
    host.add(layer);
    // The asynchronous answer comes in only while the host is pumped. Until then log[1] is missing
    // and reads as "nil".
    ASSERT_TRUE(host.pumpUntil([&] { return value("log[1]") != "nil"; }));
    // 42 is the number given with the request and returned to the handler, followed by code 0 and
    // the page's text.
    EXPECT_EQ(value("log[1]"), "42:0:later");
}

// A game whose logic lives in the script: it authenticates, sends from the send buffer when the
// server accepts it and reads the server's answer from the received buffer.
TEST_F(GameBaseLuaTest, AScriptPlaysAnOnlineSessionThroughTheView)
{
    // The server waits for two frames, the login and the script's own message, before it answers.
    // If the script sent nothing, no answer would come and the loop below would run out.
    server.main().setScript({TcpScriptStep::readFrames(1), TcpScriptStep::readFrames(1),
                             GameTestServer::sendMessages({gameMessage(0xA011, "pong!")})});
    ASSERT_TRUE(server.start());
    std::strcpy(GameViewBase::m_GlobalInfo.m_szServerIP, "127.0.0.1");
    // The port is read after start(), once the server is listening.
    GameViewBase::m_GlobalInfo.m_iServerPort = server.port();
    GameViewBase::m_GlobalInfo.m_iUserID = 4711;
    ASSERT_NE(scriptedView(), nullptr);
    // A message starts with a head of three integers, 12 bytes, which the script skips before
    // writing or reading its contents. The id is a 16-bit value behind the first integer, so the
    // second handler resets and reads twice: once for the id, once for the 5 characters of the
    // text.
    run(R"(
        send = view:GetGameGCDataWithType(0)
        recv = view:GetGameGCDataWithType(1)
        inter = view:GetGameGCDataWithType(2)
        view:RegisterLuaHandlerBase(7, function()
            note("authen" .. inter:GetIntValue())
            send:Reset(true)
            send:MovePosForInt(3, true)
            send:SetIntValue(0x01020304)
            send:SetString("ping", 4)
            view:SendMsgToMainSocket(0xA010)
        end)
        view:RegisterLuaHandlerBase(4, function()
            recv:Reset(false)
            recv:MovePosForInt(1, false)
            local id = recv:GetUShortValue()
            recv:Reset(false)
            recv:MovePosForInt(3, false)
            note(string.format("%04X:", id) .. recv:GetString(5))
        end)
        view:IniMainSocketAuthen()
        function pass() view:UpdateNetMsgByScene(0) end
    )");
    lua_getglobal(L(), "pass");
    // The reference keeps the function reachable after the pop, so the loop can fetch it by
    // number.
    const int pass = eng::refFunction(L(), -1);
    lua_pop(L(), 1);
    bool answered = false;
    // Each pass lets the view handle its network messages. The limit turns a missing answer into a
    // failed check instead of an endless loop.
    for (int i = 0; i < 200000 && !answered; ++i) {
        eng::getFunctionByRef(L(), pass);
        ASSERT_EQ(lua_pcall(L(), 0, 0, 0), 0);
        answered = value("log[2]") != "nil";
    }
    EXPECT_EQ(value("table.concat(log, ' ')"), "authen0 A011:pong!");
    const std::vector<std::string> sent = GameTestServer::withId(server.mainMessages(), 0xA010);
    ASSERT_EQ(sent.size(), 1u);
    // Skips the 12-byte head. 0x01020304 travels with its lowest byte first, so the server sees 04
    // 03 02 01 and then the text.
    EXPECT_EQ(sent[0].substr(12), std::string("\x04\x03\x02\x01", 4) + "ping");
    EXPECT_EQ(value("view:IsMainSocketConnect()"), "true");
    // Only one integer is written and no room is left for the head, so the buffer holds 4 bytes,
    // fewer than the 12 required.
    EXPECT_EQ(errorOf("send:Reset(true) send:SetIntValue(1) view:SendMsgToMainSocket(0xA012)"),
              "'gamebase.GameViewBase:SendMsgToMainSocket': a message of 4 bytes is outside 12 .. 4096")
        << "a message shorter than its head is not sent silently";
    run("view:CloseAllSocketConnect(false)");
    EXPECT_EQ(value("view:IsMainSocketConnect()"), "false");
}

} // namespace
