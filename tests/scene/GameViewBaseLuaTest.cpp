/*
 * Checks that a game view which overrides nothing passes its events on to Lua functions, and that
 * animations can be driven from Lua too. The fixture gives the script the view's send, receive and
 * interactive buffers as globals, so a handler reads from them what the view wrote just before
 * calling it. Handlers add short notes to a Lua table, and log() brings them back as one string
 * whose order the tests compare. Network tests talk to a local scripted server and drive the view
 * pass by pass. View, host and Lua engine have to be taken down in that order.
 */
#include <gtest/gtest.h>

#include <lua.hpp>

#include <cstring>
#include <memory>
#include <string>

#include "SceneFixture.h"
#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/lua/LuaEngine.h"
#include "engine/lua/LuaRefs.h"
#include "engine/lua/ScriptHandlerMgr.h"
#include "framework/TKDataForLua.h"
#include "framework/TKDataForLuaBinding.h"
#include "net/TcpClientSock.h"
#include "scene/AniBase.h"
#include "scene/AniManage.h"
#include "support/GameTestServer.h"

using eng::test::AuthenAnswer;
using eng::test::GameTestServer;
using eng::test::TcpScriptStep;
using eng::test::gameMessage;

namespace {

// A game view whose callbacks all keep their base bodies: everything goes to Lua.
class ScriptedGameView : public GameViewBase {
public:
    // No scene and no loading screen are given, so the view is tested on its own.
    ScriptedGameView() : GameViewBase(nullptr, nullptr) {}
    using GameViewBase::m_bCloseSocketInBg;
};

// The data buffers as globals "send", "recv", "inter"; `log` collects what the handlers saw.
constexpr const char* kPrelude = R"(
log = {}
function note(text) log[#log + 1] = text end
function message() return recv:GetBufferLen() .. ":" .. string.format("%04X", (function()
    recv:Reset(false); recv:MovePosForInt(1, false); return recv:GetUShortValue() end)()) end
)";

class GameViewLuaTest : public scenetest::SceneFixture {
protected:
    GameViewLuaTest()
    {
        // The pass clocks and the global info are static, so they are set anew for each test.
        GameViewBase::ResetPassClocks();
        GameViewBase::m_GlobalInfo.m_iUserID = 4711;
        GameViewBase::m_GlobalInfo.m_iGameType = 0;
        RegisterTKDataForLua(L());
        // The script gets the view's own buffers, so the bytes the view puts in are the ones a
        // handler sees.
        PushTKDataForLua(L(), GameViewBase::GetGameGCDataWithType(GC_DATA_SEND_MSG));
        lua_setglobal(L(), "send");
        PushTKDataForLua(L(), GameViewBase::GetGameGCDataWithType(GC_DATA_REC_MSG));
        lua_setglobal(L(), "recv");
        PushTKDataForLua(L(), GameViewBase::GetGameGCDataWithType(GC_DATA_INTERACTIVE));
        lua_setglobal(L(), "inter");
        // Needs the globals above. Its message() gives length and type: it skips the leading int
        // and reads the next 16 bits, so an empty message of type A001 reads "12:A001".
        run(kPrelude);
        view.reset(new ScriptedGameView());
    }
    ~GameViewLuaTest() override
    {
        // The view holds functions pinned in the Lua state, so it goes before the engine that owns
        // the state. Doing it here also lets it go before the server member, which is destroyed
        // after this body.
        view.reset();
        host.reset();
        eng::LuaEngine::destroyInstance();
        // The locks are static. One left up by a test must not hold back the messages of the next.
        GameViewBase::m_iLockMainMsgCount = 0;
        GameViewBase::m_iLockMainMsgTime = 0;
    }

    lua_State* L() { return eng::LuaEngine::getInstance()->getLuaStack()->getLuaState(); }
    // A failed assertion returns from run() alone; the calling test is marked as failed but goes
    // on.
    void run(const std::string& code) { ASSERT_EQ(0, eng::LuaEngine::getInstance()->executeString(code)) << code; }
    // Pins the function that `code` evaluates to.
    int pin(const std::string& code)
    {
        // The added "return" makes the function expression a chunk whose single result is the
        // function. Code that does not load or run gives 0 instead of an id.
        const std::string chunk = "return " + code;
        if (luaL_loadstring(L(), chunk.c_str()) != 0 || lua_pcall(L(), 0, 1, 0) != 0)
            return 0;
        const int id = eng::refFunction(L(), -1);
        // The reference keeps the function alive, so it can leave the stack here.
        lua_pop(L(), 1);
        return id;
    }
    void handle(GameViewBaseHandlerType type, const std::string& function)
    {
        view->RegisterLuaHandlerBase(type, pin(function));
    }
    std::string log()
    {
        run("result = table.concat(log, ' ')");
        lua_getglobal(L(), "result");
        // Copied into a string before the pop, because Lua may free its text once the value is off
        // the stack.
        std::string text = lua_tostring(L(), -1);
        lua_pop(L(), 1);
        return text;
    }
    bool passUntil(const std::function<bool()>& done)
    {
        // Drives the view directly, without frames. The condition is checked before each pass and
        // once more at the end, and the limit keeps a message that does not arrive from hanging
        // the test.
        for (int i = 0; i < 100000 && !done(); ++i)
            view->GameUpdate(0.0f);
        return done();
    }

    // The view is reference counted and the host may hold it too, so the smart pointer must
    // release it, not delete it.
    struct Releaser {
        void operator()(ScriptedGameView* v) const { v->release(); }
    };
    std::unique_ptr<ScriptedGameView, Releaser> view;
    GameTestServer server;
};

} // namespace

// A session whose game lives in Lua: the authentication, queued and second-socket messages and
// the per-pass update reach the script with their bytes and numbers.
TEST_F(GameViewLuaTest, AnOnlineSessionReachesTheScript)
{
    AuthenAnswer answer;
    answer.result = -1;
    server.setAuthenAnswer(answer);
    // The server reads the authentication, then waits. The gate holds the game messages back until
    // the test has checked the log so far, which makes the order certain.
    server.main().setScript({TcpScriptStep::readFrames(1), TcpScriptStep::waitGate("play"),
                             GameTestServer::sendMessages({gameMessage(0xA001, "abcd"), gameMessage(0xA002)})});
    server.second().setScript({TcpScriptStep::readFrames(1), TcpScriptStep::waitGate("bulletin"),
                               GameTestServer::sendMessages({gameMessage(0xFF30, "prize")})});
    ASSERT_TRUE(server.start());
    // Address and port are filled in after the server's start and before the connection is made.
    std::strcpy(GameViewBase::m_GlobalInfo.m_szServerIP, "127.0.0.1");
    GameViewBase::m_GlobalInfo.m_iServerPort = server.port();

    handle(GVB_AUTHEN_RES_OK, "function() note('ok' .. inter:GetIntValue()) end");
    handle(GVB_MAIN_SOCKET_MSG, "function() note('main' .. message()) end");
    handle(GVB_ALL_SOCKET_MSG, "function() note('all' .. message()) end");
    handle(GVB_SHOW_BULL_INFO, "function() note('bull' .. message()) end");
    // Counts without a note, because the number of passes varies from run to run and would spoil
    // the exact comparison of the log.
    handle(GVB_UPDATE, "function() updates = (updates or 0) + 1; now = inter:GetIntValue() end");
    host.add(view.get());
    view->IniMainSocketAuthen();
    // The second socket's own answer comes to the script too.
    ASSERT_TRUE(passUntil([&] { return log().find("FFA1") != std::string::npos; }));
    EXPECT_EQ(log(), "ok1 all68:FFA1") << "-1 means back at a held table";

    server.main().release("play");
    ASSERT_TRUE(passUntil([&] { return log().find("A002") != std::string::npos; }));
    server.second().release("bulletin");
    ASSERT_TRUE(passUntil([&] { return log().find("bull") != std::string::npos; }));
    // The lengths are 12 bytes of head plus the body: "abcd" gives 16, no body 12 and "prize" 17.
    EXPECT_EQ(log(), "ok1 all68:FFA1 main16:A001 main12:A002 bull17:FF30");
    run("ok_updates = updates > 0 and now == " + std::to_string(GetTime()));
    lua_getglobal(L(), "ok_updates");
    EXPECT_TRUE(lua_toboolean(L(), -1));
    lua_pop(L(), 1);
}

TEST_F(GameViewLuaTest, FirstHandlingAtArrivalDecidesWhatIsQueued)
{
    // The function returns 1 for A002, which means handled on the spot, and 0 for others, which
    // then go into the queue.
    handle(GVB_FIRST_MAIN_SOCKET_MSG, "function() note('first' .. message()); "
                                      "recv:Reset(false); recv:MovePosForInt(1, false); "
                                      "return recv:GetUShortValue() == 0xA002 and 1 or 0 end");
    std::string queued = gameMessage(0xA001);
    std::string handled = gameMessage(0xA002, "xy");
    // Feeds the bytes in as the socket would, without a connection. A001 is queued and A002 is
    // not, so the count ends at 1.
    view->SingleServerCallbackTCPReadData(queued.data(), static_cast<int>(queued.size()));
    view->SingleServerCallbackTCPReadData(handled.data(), static_cast<int>(handled.size()));
    EXPECT_EQ(view->GetQueuedMsgCount(), 1u);
    EXPECT_EQ(log(), "first12:A001 first14:A002");

    view->UnregisterLuaHandlerBase(GVB_FIRST_MAIN_SOCKET_MSG);
    view->SingleServerCallbackTCPReadData(handled.data(), static_cast<int>(handled.size()));
    EXPECT_EQ(view->GetQueuedMsgCount(), 2u) << "without a function nothing is handled at arrival";
}

TEST_F(GameViewLuaTest, TheFirstRegistrationStaysUntilUnregistered)
{
    // The engine may hold references of its own, so the checks compare with this count.
    const int before = eng::getFunctionRefCount(L());
    handle(GVB_QUIT_GAME_LOG, "function() note('first') end");
    handle(GVB_QUIT_GAME_LOG, "function() note('second') end");
    host.step(); // handler entries are let go with the frame's pool
    EXPECT_EQ(eng::getFunctionRefCount(L()), before + 1) << "the unused function is let go";
    view->CallBackQuitGameLog();
    // Frees the slot: the call after it notes nothing, and a later registration is accepted again.
    view->UnregisterLuaHandlerBase(GVB_QUIT_GAME_LOG);
    view->CallBackQuitGameLog();
    host.step();
    EXPECT_EQ(eng::getFunctionRefCount(L()), before);
    handle(GVB_QUIT_GAME_LOG, "function() note('third') end");
    view->CallBackQuitGameLog();
    EXPECT_EQ(log(), "first third");
    // There are three buffers; 3 names none of them and gives null.
    EXPECT_EQ(GameViewBase::GetGameGCDataWithType(3), nullptr);
}

TEST_F(GameViewLuaTest, KickOutNoticesCarryTheCodeAndTheWholeRecord)
{
    // Notes the code, the record's length and the 7 characters after its first 16 bytes. Without a
    // record it writes "-" and does not read.
    handle(GVB_KICK_OUT_SERVER_NOTICE, "function() local code = inter:GetIntValue(); local n = recv:GetBufferLen(); "
                                       "local text = n > 0 and (function() recv:Reset(false); "
                                       "recv:MovePosForStr(16, false); return recv:GetString(7) end)() or '-'; "
                                       "note(code .. '/' .. n .. '/' .. text) end");
    // The length of 4 is given because the bytes contain zeros, at which a plain literal would
    // end. The text follows at 12 + 4 = 16, where the handler looks.
    std::string kick = gameMessage(GameTestServer::kKickOut, std::string("\x02\x00\x00\x00", 4) + "go away");
    view->HandleKickOutServer(kick.data(), static_cast<int>(kick.size()));
    view->CallBackKickOutServerNotice(GameViewBase::kMainDropped, nullptr);
    // The message is 23 bytes long, but the script gets the full record of 528. A dropped main
    // connection has no record, so its length is 0 and only the code 1001 is carried.
    EXPECT_EQ(log(), "0/528/go away 1001/0/-");
}

TEST_F(GameViewLuaTest, BackgroundCanBeTakenOverByTheScript)
{
    // The test needs a connection, not a login, so the server leaves the authentication
    // unanswered.
    server.setAnswerAuthen(false);
    ASSERT_TRUE(server.start());
    std::strcpy(GameViewBase::m_GlobalInfo.m_szServerIP, "127.0.0.1");
    GameViewBase::m_GlobalInfo.m_iServerPort = server.port();
    view->IniMainSocketAuthen();
    ASSERT_TRUE(view->IsMainSocketConnect());

    // Returns a global, so the answer can be changed between the calls without registering again.
    // With 1 the script takes over and the socket stays open; with 0 the view closes it.
    handle(GVB_ENTER_BACKGROUND, "function() note('bg'); return keep end");
    handle(GVB_ENTER_FOREGROUND, "function() note('fg') end");
    run("keep = 1");
    view->CallBackGameEnterBackGround();
    EXPECT_TRUE(view->IsMainSocketConnect()) << "the script kept the connection";
    view->CallBackGameEnterForeGround();
    run("keep = 0");
    view->CallBackGameEnterBackGround();
    EXPECT_FALSE(view->IsMainSocketConnect());
    EXPECT_NE(view->GetMainSocket(), nullptr) << "the socket objects stay for the reconnect";
    EXPECT_EQ(log(), "bg fg bg");
}

TEST_F(GameViewLuaTest, TheBackKeyAndTheMaskReachTheScript)
{
    handle(GVB_KEY_PRESS, "function() note('key' .. inter:GetIntValue()) end");
    handle(GVB_SHOW_MASK_LAYER, "function() note('mask' .. inter:GetIntValue()) end");
    host.add(view.get());
    host.keyBack();
    view->ShowMaskLayer(true);
    view->ShowMaskLayer(false);
    // The key's number is taken from the engine's enum, and the mask's state arrives as 1 or 0.
    EXPECT_EQ(log(), "key" + std::to_string(static_cast<int>(eng::EventKeyboard::KeyCode::KEY_BACK)) +
                         " mask1 mask0");
}

TEST_F(GameViewLuaTest, DebugTextOnlyBehindTheDebugSwitch)
{
    host.add(view.get());
    view->DebugMessageBox("hidden");
    EXPECT_EQ(view->getChildrenCount(), 1u) << "only the animation queue";
    GameViewBase::m_GlobalInfo.m_bDebugLableShow = true;
    view->DebugMessageBox("connect main port error");
    view->DebugMessageBox("Authen err: 5");
    // The animation queue and one label: the second text took the place of the first instead of
    // adding another.
    ASSERT_EQ(view->getChildrenCount(), 2u);
    auto* label = dynamic_cast<eng::Label*>(view->getChildren().back());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Authen err: 5");
    EXPECT_EQ(label->getLocalZOrder(), 10000);
    EXPECT_EQ(label->getPosition(), eng::Vec2(600, 300));
}

TEST_F(GameViewLuaTest, ScalingToTheWindow)
{
    const eng::Size window = eng::Director::getInstance()->getWinSizeInPixels();
    // The scale is the window divided by the given size, for each axis by itself: half the width
    // gives 2, twice the height 0.5.
    view->ScalelScreen(window.width / 2, window.height * 2);
    EXPECT_FLOAT_EQ(view->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(view->getScaleY(), 0.5f);
}

// Animations driven by their Lua function: start, frames with dt, end; the lock passes from
// one locking animation to the next without a gap.
TEST_F(GameViewLuaTest, ScriptedAnimationsHandTheLockOver)
{
    // Builds a function for an animation that lasts `length` frames. Event 2 is a frame, and
    // returning 1 there ends the animation; the start (0) and the end (1) are only noted.
    run("frames = {}; function ani(name, length) return function(obj, event, dt) "
        "if event == 2 then frames[name] = (frames[name] or 0) + 1; return frames[name] >= length and 1 or 0 end; "
        "note(name .. event) end end");
    AniManage* queue = new AniManage();
    host.add(queue);
    auto make = [&](const std::string& name, int length) {
        auto* animation = new AniBase();
        eng::ScriptHandlerMgr::getInstance()->addObjectHandler(
            animation, pin("ani('" + name + "', " + std::to_string(length) + ")"), AniBase::kLuaHandlerType);
        return animation;
    };
    GameViewBase::ResetLockTally();
    AniBase* first = make("a", 2);
    AniBase* second = make("b", 1);
    queue->ShowAni(first, true);
    queue->ShowAni(second, true);
    // The queue holds its own references, so the test can give up the ones from new at once.
    first->release();
    second->release();
    std::string locks;
    for (int frame = 0; frame < 4; ++frame) {
        host.step();
        locks += std::to_string(GameViewBase::m_iLockMainMsgCount);
    }
    // The count is read after each frame. It stays at 1 while "a" gives way to "b", since a 0 in
    // between would let messages through, and falls to 0 in the fourth frame.
    EXPECT_EQ(locks, "1110");
    // Each animation raised the lock once and gave it back, although the count read after a frame
    // was never 2.
    EXPECT_EQ(GameViewBase::GetLockTally().raised, 2);
    EXPECT_TRUE(GameViewBase::GetLockTally().Balanced());
    EXPECT_EQ(log(), "a0 a1 b0 b1");
    EXPECT_EQ(queue->GetPlaying(), nullptr);
    queue->removeFromParent();
    queue->release();
}

TEST_F(GameViewLuaTest, AnAnimationWithoutAFunctionNeverEnds)
{
    AniManage* queue = new AniManage();
    host.add(queue);
    auto* animation = new AniBase();
    queue->ShowAni(animation, true);
    animation->release();
    // The end is reported by the Lua function. With none there, the animation still plays after 30
    // frames and its lock stays up.
    host.step(30);
    EXPECT_EQ(queue->GetPlaying(), animation);
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 1);
    // Taken down while the animation is still playing; the queue is removed from the host before
    // the test gives up its reference.
    queue->removeFromParent();
    queue->release();
}
