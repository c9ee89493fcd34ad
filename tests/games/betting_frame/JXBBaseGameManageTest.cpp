/*
 * Drives the betting games' connection manager against local scripted servers and checks what it
 * reports to its owner. Network tests prepare the server's answers, start it, point the manager at
 * its port, call IniMainSocketAuthen and then run ReadMsgUpdate until the report arrives. Parsing
 * tests pass bytes straight to HandleMainSocketNetMsg and look at the result at once. In both
 * cases the reports land in the vectors of RecordingOwner. Keep-alive timing follows the engine's
 * wall clock, which the tests set by hand, while waiting is limited by real time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "backend/DataModel.h"
#include "backend/UserInfoModel.h"
#include "engine/base/Clock.h"
#include "games/betting_frame/JXBBaseGameManage.h"
#include "net/TcpClientSock.h"
#include "support/BettingMessages.h"
#include "support/GameTestServer.h"
#include "tests/scene/SceneFixture.h"

using eng::test::AuthenAnswer;
using eng::test::GameTestServer;
using eng::test::TcpScriptStep;
using eng::test::TcpTestServer;
using eng::test::gameMessage;
using eng::test::gameMessageId;
using eng::test::littleEndian32;
using ns_bgame_qz_game::JXBBaseGameManage;
namespace betting = eng::test::betting;

namespace {

constexpr double kWait = 5.0;

// The owner of a manager: records every report.
class RecordingOwner : public ns_bgame_qz_game::IBGameCallBack {
public:
    // Each row is {type, code, code2}, with its text at the same index in texts. In the tests
    // below type 0 goes with connection and server list failures, and type 1 with kick-outs, where
    // the two codes are the kick-out's kind and code.
    void CallBackGameError(int type, int code, int code2, std::string text) override
    {
        errors.push_back({type, code, code2});
        texts.push_back(text);
    }
    // The row's order is result, server id, lock server id, game id, server time, as the accepted
    // authentication test shows with {0, 30, 7, 1002, 99}.
    void CallBackAuthenResult(int result, int a, int b, int c, int serverTime) override
    {
        authen.push_back({result, a, b, c, serverTime});
    }
    // Copies by length, so zero bytes inside a message are kept and the buffer need not outlive
    // the call.
    void CallBackHandleMainSocketNetMsg(char* msg, int len) override { main.emplace_back(msg, std::size_t(len)); }
    bool CallBackFirstHandleMainSocketNetMsg(char* msg, int len) override
    {
        // Returning false lets the message go on to the queue; returning true takes it at arrival,
        // even while messages are held.
        if (gameMessageId(std::string(msg, std::size_t(len))) != firstHandled)
            return false;
        first.emplace_back(msg, std::size_t(len));
        return true;
    }
    void CallBackHandleAllSocketNetMsg(char* msg, int len) override { second.emplace_back(msg, std::size_t(len)); }
    void CallBackHandleActiveMoney(int a, int b) override { money.push_back({a, b}); }
    void CallBackHandleActGameBaseTaskInfo(char* msg, int len) override { tasks.emplace_back(msg, std::size_t(len)); }
    void CallBackHandleActGameBaseTaskTips(int value, char* text) override
    {
        tips.push_back(std::to_string(value) + ":" + text);
    }

    std::vector<std::vector<int>> errors;
    std::vector<std::string> texts;
    std::vector<std::vector<int>> authen;
    std::vector<std::string> main, first, second, tasks, tips;
    std::vector<std::vector<int>> money;
    // The one message id the owner takes at arrival. The tests that leave it at 0 see their
    // messages queued as usual.
    uint16_t firstHandled = 0;
};

// A manager whose game version is that of crash.
class Manager : public JXBBaseGameManage {
public:
    explicit Manager(RecordingOwner* owner) : JXBBaseGameManage(owner) { m_cGameVer = 1; }
};

class BettingManagerTest : public scenetest::SceneFixture {
protected:
    BettingManagerTest()
    {
        JXBBaseGameManage::ResetKeepAliveClock();
        UserInfoModel* user = UserInfoModel::getInstance();
        user->m_iUserID = 4711;
        std::strcpy(user->m_szToken, "token-abc");
        // The 0x05 in expectedAuthenRequest matches the low byte of this value, so the two have to
        // change together.
        user->m_iVipType = 0x105;
        // A fixed start time keeps the keep-alive arithmetic independent of the machine's clock.
        setWallMs(1767225600000LL);
    }
    ~BettingManagerTest() override
    {
        // The manager holds a pointer to owner and connections to server, and it reads the
        // singletons, so it goes before all of them.
        manager.reset();
        UserInfoModel::destroyInstance();
        DataModel::destroyInstance();
    }

    // The clock is set in seconds but read back in milliseconds, hence the division.
    static void setWallMs(int64_t ms) { eng::Clock::getInstance().setWall(static_cast<double>(ms) / 1000.0); }
    static int64_t wallMs() { return eng::Clock::getInstance().nowMilliseconds(); }

    void target(uint16_t port) { manager->SetCurrentServer(entryOf(port)); }
    static ClientServerInfo entryOf(uint16_t port)
    {
        // The two zeros leave the entry without a proxy address and port.
        const betting::ServerEntry entry = betting::loopbackServer(port);
        return ClientServerInfo{entry.ip, entry.port, 0, 0};
    }

    // Starts the server and connects the manager to it.
    void connect(const AuthenAnswer& answer = AuthenAnswer())
    {
        // The answer is set before the server starts. No frame is stepped afterwards: the main
        // socket is already connected when IniMainSocketAuthen returns, although its
        // authentication answer has not been processed yet.
        server.setAuthenAnswer(answer);
        ASSERT_TRUE(server.start());
        target(server.port());
        manager->IniMainSocketAuthen(true);
        ASSERT_TRUE(manager->IsMainSocketConnect());
    }
    // Connected on both sockets, the authentication answer released.
    void authenticated()
    {
        // A failed ASSERT in connect() returns only from connect(), so without this wrapper the
        // steps below would run on a missing connection.
        ASSERT_NO_FATAL_FAILURE(connect());
        ASSERT_TRUE(stepUntil([&] { return !owner.authen.empty(); }));
        ASSERT_TRUE(manager->IsAllSocketConnect());
        ASSERT_TRUE(server.second().waitForFrames(1, kWait));
        ASSERT_TRUE(stepUntil([&] { return !owner.second.empty(); }));
        // Removes the second socket's own authentication answer, so that later entries come from
        // the test itself. At this point the server has read one frame, the authentication
        // request, on the second socket.
        owner.second.clear();
    }

    // Frames with the clock standing still until the predicate holds (real-time limit).
    bool stepUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The condition is checked before each frame, so one that already holds releases no queued
        // message.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            // A frame time of 0 also keeps a timed hold from running down during the wait.
            manager->ReadMsgUpdate(0.0f);
        }
        return true;
    }
    // The main socket's script: feeding the test's messages.
    void feedMain() { server.main().setScript({TcpScriptStep::feed()}); }
    void feed(const std::string& message) { server.main().feed(eng::test::tcpFrame(message)); }

    // Tests clear this by assigning a new RecordingOwner to it, never by creating another object,
    // because the manager keeps its address.
    RecordingOwner owner;
    std::unique_ptr<Manager> manager = std::make_unique<Manager>(&owner);
    GameTestServer server;
};

// Builds the exact request: user id and lock server (4 bytes each), token (32), version text (12),
// eight single bytes and eight zeros. That is a body of 68 bytes, or 80 with the 12-byte head.
std::string expectedAuthenRequest(const std::string& token, int lockServer)
{
    std::string body = littleEndian32(4711) + littleEndian32(static_cast<uint32_t>(lockServer));
    // The token must not exceed 32 characters, or the unsigned subtraction wraps. "token-abc" has
    // 9 and gets 23 zeros.
    body += token + std::string(32 - token.size(), '\0');
    body += std::string("v1.0.0") + std::string(6, '\0');
    // The brace form takes a list of characters, so the zeros count as content instead of ending
    // the text.
    body += std::string{1, 0x05, 1, static_cast<char>(BaseLogic::s_cNowVerType),
                        static_cast<char>(BaseFunc::getInstance()->getSysLangType()), 0, 0, 0};
    body += std::string(8, '\0');
    return gameMessage(JXBBaseGameManage::kAuthenReq, body);
}

} // namespace

TEST_F(BettingManagerTest, AuthenticationRequestBytesWithTheTokenAlwaysEnded)
{
    struct Case {
        std::string token;
        std::string sent;
    };
    const std::string full = "0123456789abcdefghijklmnopqrstuv"; // 32 characters, no room for the zero
    // The full token loses its last character: 31 characters are sent and the field's 32nd byte
    // stays zero.
    for (const Case& c : {Case{"token-abc", "token-abc"}, Case{full, full.substr(0, 31)}}) {
        SCOPED_TRACE(c.token);
        std::memcpy(UserInfoModel::getInstance()->m_szToken, c.token.c_str(), c.token.size() + 1);
        GameTestServer local;
        // With no answer coming back, the exchange stops after the request being compared.
        local.setAnswerAuthen(false);
        ASSERT_TRUE(local.start());
        manager = std::make_unique<Manager>(&owner);
        manager->m_iLockServerID = 12;
        target(local.port());
        manager->IniMainSocketAuthen(true);
        ASSERT_TRUE(local.main().waitForFrames(1, kWait));
        EXPECT_EQ(local.mainMessages().at(0), expectedAuthenRequest(c.sent, 12));
        // The manager has to go before the local server, which ends with this pass of the loop.
        manager.reset();
    }
}

TEST_F(BettingManagerTest, AcceptedAuthenticationConnectsTheSecondSocketOnTheNextPort)
{
    AuthenAnswer answer;
    answer.result = 0;
    answer.gameId = 1002;
    answer.lockServerId = 7;
    answer.serverId = 30;
    answer.serverTime = 99;
    ASSERT_NO_FATAL_FAILURE(connect(answer));
    ASSERT_TRUE(stepUntil([&] { return !owner.authen.empty(); }));
    EXPECT_EQ(owner.authen, (std::vector<std::vector<int>>{{0, 30, 7, 1002, 99}}));
    EXPECT_TRUE(manager->IsAllSocketConnect());
    ASSERT_TRUE(server.second().waitForFrames(1, kWait));
    // The second request carries lock server 0, the manager's own setting, and not the 7 from the
    // main socket's answer.
    EXPECT_EQ(server.secondMessages().at(0), expectedAuthenRequest("token-abc", 0));
    ASSERT_TRUE(stepUntil([&] { return !owner.second.empty(); }));
    // On the second socket the authentication answer is passed on as an ordinary message; on the
    // main socket it becomes CallBackAuthenResult.
    EXPECT_EQ(gameMessageId(owner.second[0]), JXBBaseGameManage::kAuthenRes);
    EXPECT_TRUE(owner.errors.empty());
}

TEST_F(BettingManagerTest, RefusedAuthenticationClosesBothAndIsNoError)
{
    AuthenAnswer answer;
    answer.result = 3;
    ASSERT_NO_FATAL_FAILURE(connect(answer));
    ASSERT_TRUE(stepUntil([&] { return !owner.authen.empty(); }));
    EXPECT_EQ(owner.authen[0][0], 3);
    // The refusal reaches the owner only through CallBackAuthenResult. Both sockets are closed and
    // the error list stays empty, so code that watches errors alone would not notice it.
    EXPECT_FALSE(manager->IsMainSocketConnect());
    EXPECT_FALSE(manager->IsAllSocketConnect());
    EXPECT_TRUE(owner.errors.empty());
}

TEST_F(BettingManagerTest, SecondSocketRefusedReports225)
{
    server.setAuthenAnswer(AuthenAnswer());
    ASSERT_TRUE(server.start(GameTestServer::Second::Refuse));
    target(server.port());
    manager->IniMainSocketAuthen(true);
    // The authentication result is still reported when the second connection fails, and the error
    // is already recorded by the time the wait ends.
    ASSERT_TRUE(stepUntil([&] { return !owner.authen.empty(); }));
    EXPECT_EQ(owner.errors, (std::vector<std::vector<int>>{{0, JXBBaseGameManage::kSecondFailed, 0}}));
}

// The largest message either socket takes is 4096 bytes; one more drops the socket.
TEST_F(BettingManagerTest, MessageSizeLimitOnBothSockets)
{
    struct Case {
        bool mainSocket;
        std::size_t size;
        bool accepted;
    };
    for (const Case& c : {Case{true, 4096, true}, Case{true, 4097, false}, Case{false, 4096, true},
                          Case{false, 4097, false}}) {
        SCOPED_TRACE(std::to_string(c.mainSocket) + " " + std::to_string(c.size));
        GameTestServer local;
        // The head takes 12 bytes, so a size of 4096 means a body of 4084 characters.
        const std::string big = gameMessage(0xE0F0, std::string(c.size - 12, 'x'));
        if (c.mainSocket)
            local.setReplies(GameTestServer::kAuthenReq, {big});
        else
            local.setSecondReplies(GameTestServer::kAuthenReq, {big});
        ASSERT_TRUE(local.start());
        owner = RecordingOwner();
        manager = std::make_unique<Manager>(&owner);
        target(local.port());
        manager->IniMainSocketAuthen(true);
        std::vector<std::string>& got = c.mainSocket ? owner.main : owner.second;
        // The second socket also hears its authentication answer first.
        const std::size_t wanted = c.mainSocket ? 1 : 2;
        // An accepted message is awaited by count, a refused one by the error it causes, since
        // nothing would ever arrive for it.
        ASSERT_TRUE(stepUntil([&] { return c.accepted ? got.size() == wanted : !owner.errors.empty(); }));
        if (c.accepted) {
            EXPECT_EQ(got.back(), big);
            EXPECT_TRUE(owner.errors.empty());
        } else {
            const int dropped = c.mainSocket ? JXBBaseGameManage::kMainDropped : JXBBaseGameManage::kSecondDropped;
            EXPECT_EQ(owner.errors.at(0), (std::vector<int>{0, dropped, 0}));
            EXPECT_FALSE(c.mainSocket ? manager->IsMainSocketConnect() : manager->IsAllSocketConnect());
            // The list cannot simply be expected empty, because the second socket's may already
            // hold its authentication answer.
            EXPECT_TRUE(std::none_of(got.begin(), got.end(), [&](const std::string& m) { return m == big; }));
        }
        manager.reset();
    }
}

TEST_F(BettingManagerTest, KeepAliveAtTwentySecondsOnEveryConnectedSocket)
{
    // Taken before connecting. The wall clock does not move during the handshake, so base is also
    // the time at which both sockets connected.
    const int64_t base = wallMs();
    ASSERT_NO_FATAL_FAILURE(authenticated());
    auto keepAlives = [&](bool mainSocket) {
        return GameTestServer::withId(mainSocket ? server.mainMessages() : server.secondMessages(),
                                      JXBBaseGameManage::kKeepAlive).size();
    };
    // The frames at 19999 ms and 20000 ms together must produce exactly one keep-alive per socket.
    setWallMs(base + 19999);
    manager->ReadMsgUpdate(0.0f);
    setWallMs(base + 20000);
    manager->ReadMsgUpdate(0.0f);
    // Two frames on each socket: the authentication request and the keep-alive.
    ASSERT_TRUE(server.main().waitForFrames(2, kWait));
    ASSERT_TRUE(server.second().waitForFrames(2, kWait));
    EXPECT_EQ(keepAlives(true), 1u);
    EXPECT_EQ(keepAlives(false), 1u);
    EXPECT_EQ(GameTestServer::withId(server.mainMessages(), JXBBaseGameManage::kKeepAlive)[0],
              gameMessage(JXBBaseGameManage::kKeepAlive));
    // A closed socket gets none.
    manager->GetAllSocket()->DisconnectServer(1, false);
    // Another 20 seconds after the last keep-alive. The main socket reaches three frames, the
    // request and two keep-alives, while the closed second socket stays at one keep-alive.
    setWallMs(base + 40000);
    manager->ReadMsgUpdate(0.0f);
    ASSERT_TRUE(server.main().waitForFrames(3, kWait));
    EXPECT_EQ(keepAlives(true), 2u);
    EXPECT_EQ(keepAlives(false), 1u);
}

TEST_F(BettingManagerTest, HeldMessagesWaitAndThenComeOnePerFrame)
{
    // The feed script is installed before authenticated() starts the server.
    feedMain();
    ASSERT_NO_FATAL_FAILURE(authenticated());
    manager->m_iLockMainMsgCount = 1;
    for (uint16_t id : {0xE001, 0xE002, 0xE003})
        feed(gameMessage(id));
    ASSERT_TRUE(stepUntil([&] { return manager->GetQueuedMsgCount() == 3; }));
    // Ten frames of half a second make five seconds, which shows that a hold by count does not run
    // out with time.
    for (int i = 0; i < 10; ++i)
        manager->ReadMsgUpdate(0.5f);
    EXPECT_TRUE(owner.main.empty());
    manager->m_iLockMainMsgCount = 0;
    // Each frame releases a single message, in order of arrival, even though all three were
    // waiting.
    manager->ReadMsgUpdate(0.0f);
    ASSERT_EQ(owner.main.size(), 1u);
    EXPECT_EQ(gameMessageId(owner.main[0]), 0xE001);
    manager->ReadMsgUpdate(0.0f);
    ASSERT_EQ(owner.main.size(), 2u);
    EXPECT_EQ(gameMessageId(owner.main[1]), 0xE002);
    // A timed hold counts down with the frame time.
    manager->m_iLockMainMsgTime = 200;
    // 0.125 s is 125 ms, so the hold goes from 200 to 75 and still blocks. The fraction is exact
    // in binary, which keeps the expected value whole.
    manager->ReadMsgUpdate(0.125f);
    EXPECT_EQ(manager->m_iLockMainMsgTime, 75);
    EXPECT_EQ(owner.main.size(), 2u);
    // The remaining 75 ms are used up by this frame, and the third message is released in the same
    // frame rather than the next.
    manager->ReadMsgUpdate(0.125f);
    EXPECT_EQ(owner.main.size(), 3u);
    // A counter lowered below 0 returns to 0 even with nothing queued.
    manager->m_iLockMainMsgCount = -1;
    manager->ReadMsgUpdate(0.0f);
    EXPECT_EQ(manager->m_iLockMainMsgCount, 0);
}

TEST_F(BettingManagerTest, OwnerTakesMessagesAtArrival)
{
    feedMain();
    ASSERT_NO_FATAL_FAILURE(authenticated());
    owner.firstHandled = 0xE015;
    // The hold separates the two paths: a message in the queue cannot reach the owner, so 0xE015
    // can only have been taken at arrival.
    manager->m_iLockMainMsgCount = 1;
    feed(gameMessage(0xE015, std::string(8, 'c')));
    feed(gameMessage(0xE016));
    ASSERT_TRUE(stepUntil([&] { return manager->GetQueuedMsgCount() == 1; }));
    // 0xE016 was sent second and is already queued, so 0xE015 must have been dealt with by now.
    ASSERT_EQ(owner.first.size(), 1u);
    EXPECT_EQ(gameMessageId(owner.first[0]), 0xE015);
    // A message shorter than its head is dropped at arrival.
    feed(std::string("\x03\0\0\0\x01\xE0", 6));
    // A whole message follows the short one. The queue reaching 2, with 0xE016 and 0xE017, shows
    // that the short one was skipped and the connection still works.
    feed(gameMessage(0xE017));
    ASSERT_TRUE(stepUntil([&] { return manager->GetQueuedMsgCount() == 2; }));
}

TEST_F(BettingManagerTest, KickOuts)
{
    struct Case {
        int kind;
        int code;
        bool atOnce;        // handled at arrival, not queued
        bool keepsSockets;
    };
    // In these cases kind 2 leaves both sockets connected and the others close them. The kind
    // alone does not decide the timing: 2/1 is handled at arrival, 2/5 waits in the queue.
    for (const Case& c : {Case{0, 1, true, false}, Case{1, 3, false, false}, Case{3, 0, false, false},
                          Case{2, 5, false, true}, Case{2, 1, true, true}}) {
        SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.code));
        GameTestServer local;
        local.main().setScript({TcpScriptStep::feed()});
        ASSERT_TRUE(local.start());
        owner = RecordingOwner();
        manager = std::make_unique<Manager>(&owner);
        target(local.port());
        manager->IniMainSocketAuthen(true);
        ASSERT_TRUE(stepUntil([&] { return !owner.authen.empty() && manager->IsAllSocketConnect(); }));
        // With messages held, a kick-out reported without lifting the hold must have bypassed the
        // queue.
        manager->m_iLockMainMsgCount = 1;
        local.main().feed(eng::test::tcpFrame(betting::kickOut(c.kind, c.code, "Bye now")));
        if (c.atOnce) {
            ASSERT_TRUE(stepUntil([&] { return !owner.errors.empty(); }));
            EXPECT_EQ(manager->GetQueuedMsgCount(), 0u);
        } else {
            ASSERT_TRUE(stepUntil([&] { return manager->GetQueuedMsgCount() == 1; }));
            EXPECT_TRUE(owner.errors.empty());
            // Lifting the hold and running one frame delivers the queued kick-out; its effects on
            // the sockets are checked only after that.
            manager->m_iLockMainMsgCount = 0;
            manager->ReadMsgUpdate(0.0f);
        }
        EXPECT_EQ(owner.errors, (std::vector<std::vector<int>>{{1, c.kind, c.code}}));
        EXPECT_EQ(owner.texts, std::vector<std::string>{"Bye now"});
        EXPECT_EQ(manager->IsMainSocketConnect(), c.keepsSockets);
        EXPECT_EQ(manager->IsAllSocketConnect(), c.keepsSockets);
        manager.reset();
    }
}

// A kick-out's text is read within its field and the message.
TEST_F(BettingManagerTest, KickOutTextStaysInsideTheMessage)
{
    // The text field starts at byte 16, so a message cut to 20 bytes leaves four characters,
    // "abcd".
    std::string cut = betting::kickOut(1, 4, "abcdefgh").substr(0, 20);
    manager->HandleMainSocketNetMsg(&cut[0], static_cast<int>(cut.size()));
    std::string noZero = betting::kickOut(1, 4) ;
    // Fills the whole text field without a zero byte. Reading has to stop at the field's 512
    // characters and not run on into "tail".
    std::memset(&noZero[16], 'z', noZero.size() - 16);
    noZero += "tail";
    manager->HandleMainSocketNetMsg(&noZero[0], static_cast<int>(noZero.size()));
    // 14 bytes end before the text field begins, so this message gives no report and only two
    // texts are expected.
    std::string headOnly = betting::kickOut(1, 4).substr(0, 14);
    manager->HandleMainSocketNetMsg(&headOnly[0], static_cast<int>(headOnly.size()));
    ASSERT_EQ(owner.texts.size(), 2u);
    EXPECT_EQ(owner.texts[0], "abcd");
    EXPECT_EQ(owner.texts[1], std::string(512, 'z'));
}

TEST_F(BettingManagerTest, ServerListTriesItsEntriesInOrder)
{
    server.setAuthenAnswer(AuthenAnswer());
    ASSERT_TRUE(server.start());
    // A port nobody listens on, so connecting to it is refused.
    const uint16_t refusing = TcpTestServer::unusedPort();
    target(refusing);
    std::string list = betting::serverList({betting::loopbackServer(refusing), betting::loopbackServer(refusing),
                                            betting::loopbackServer(server.port())});
    manager->HandleMainSocketNetMsg(&list[0], static_cast<int>(list.size()));
    // No frame is stepped in between: the two refusing entries and the working one are all tried
    // within the call above.
    ASSERT_TRUE(manager->IsMainSocketConnect());
    // The list is used up by then, and the entry that worked has become the current server.
    EXPECT_TRUE(manager->GetServerList().empty());
    EXPECT_EQ(manager->GetCurrentServer().iPort, server.port());
    ASSERT_TRUE(stepUntil([&] { return !owner.authen.empty() && manager->IsAllSocketConnect(); }));
    EXPECT_TRUE(owner.errors.empty());

    // The same manager goes on, still connected from the first list. A list of refusing entries
    // leaves it disconnected, with one error for the whole list and not one per entry.
    owner = RecordingOwner();
    std::string refused = betting::serverList({betting::loopbackServer(refusing), betting::loopbackServer(refusing),
                                               betting::loopbackServer(refusing)});
    manager->HandleMainSocketNetMsg(&refused[0], static_cast<int>(refused.size()));
    EXPECT_FALSE(manager->IsMainSocketConnect());
    EXPECT_EQ(owner.errors, (std::vector<std::vector<int>>{{0, JXBBaseGameManage::kNoServer, 0}}));
}

TEST_F(BettingManagerTest, ServerListAnswersAndCounts)
{
    GameTestServer local;
    // Without authentication answers, the cases see only the effect of the list itself.
    local.setAnswerAuthen(false);
    ASSERT_TRUE(local.start());
    struct Case {
        std::string message;
        std::vector<std::vector<int>> errors;
        bool connects;
    };
    // Counts of -2, -1 and 0 each have an error code of their own and do not connect. The count's
    // field ends at byte 16, so the last case, cut to 15 bytes, is ignored without an error.
    const std::vector<Case> cases = {
        {betting::serverList(-2, {}), {{0, 129, 0}}, false},
        {betting::serverList(-1, {}), {{0, 126, 0}}, false},
        {betting::serverList(0, {}), {{0, 128, 0}}, false},
        // A count above the entries that fit is capped to them.
        {betting::serverList(5, {betting::loopbackServer(local.port())}), {}, true},
        {betting::serverList(0x7FFFFFFF, {betting::loopbackServer(local.port())}), {}, true},
        // A positive count with no entry present: the current server again, not an empty list.
        {betting::serverList(3, {}), {}, true},
        // Another negative count: the current server again.
        {betting::serverList(-7, {}), {}, true},
        // Shorter than the count's field: dropped.
        {betting::serverList(1, {}).substr(0, 15), {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.size());
        owner = RecordingOwner();
        manager = std::make_unique<Manager>(&owner);
        // Sets the current server, which the cases without a usable entry fall back to.
        target(local.port());
        std::string message = c.message;
        manager->HandleMainSocketNetMsg(&message[0], static_cast<int>(message.size()));
        EXPECT_EQ(owner.errors, c.errors);
        // The manager is new in each case, so a connection here can only come from this one
        // message.
        EXPECT_EQ(manager->IsMainSocketConnect(), c.connects);
        manager.reset();
    }
}

TEST_F(BettingManagerTest, SystemMessagesOnRelease)
{
    struct Case {
        std::string message;
        std::vector<std::vector<int>> money;
        std::size_t tasks;
        std::vector<std::string> tips;
    };
    // Messages cut just short of their fields are dropped: two 4-byte amounts after the 12-byte
    // head need 20 bytes, so 19 give no report. Task info with value 0 gives none either, and a
    // tip's text ends at its first zero byte.
    const std::vector<Case> cases = {
        {betting::activeMoney(3, -4), {{3, -4}}, 0, {}},
        {betting::activeMoney(3, -4).substr(0, 19), {}, 0, {}},
        {betting::taskInfo(0), {}, 0, {}},
        {betting::taskInfo(9), {}, 1, {}},
        {betting::taskInfo(9).substr(0, 15), {}, 0, {}},
        {betting::taskTips(7, "Well done"), {}, 0, {"7:Well done"}},
        {betting::taskTips(7, std::string("Stop\0more", 9)), {}, 0, {"7:Stop"}},
        {betting::taskTips(7, ""), {}, 0, {"7:"}},
        {betting::giftPackage(), {}, 0, {}},
        {gameMessage(0xA001).substr(0, 11), {}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.size());
        owner = RecordingOwner();
        std::string message = c.message;
        manager->HandleMainSocketNetMsg(&message[0], static_cast<int>(message.size()));
        EXPECT_EQ(owner.money, c.money);
        EXPECT_EQ(owner.tasks.size(), c.tasks);
        EXPECT_EQ(owner.tips, c.tips);
        // System messages are not passed on to the game, not even those dropped for their length.
        EXPECT_TRUE(owner.main.empty());
    }
    // An id the manager does not handle itself goes to the owner byte for byte.
    std::string game = gameMessage(0xE0AA, "x");
    manager->HandleMainSocketNetMsg(&game[0], static_cast<int>(game.size()));
    EXPECT_EQ(owner.main, std::vector<std::string>{game});
}

TEST_F(BettingManagerTest, SocketsDroppedByThePeerReportTheirCodes)
{
    // The second socket's server side reads the authentication request and then closes, so the
    // drop comes after a successful connection.
    server.second().setScript({TcpScriptStep::readFrames(1), TcpScriptStep::close()});
    server.setAuthenAnswer(AuthenAnswer());
    ASSERT_TRUE(server.start());
    target(server.port());
    manager->IniMainSocketAuthen(true);
    ASSERT_TRUE(stepUntil([&] { return !owner.errors.empty(); }));
    EXPECT_EQ(owner.errors, (std::vector<std::vector<int>>{{0, JXBBaseGameManage::kSecondDropped, 0}}));
    // Losing the second socket alone leaves the main one connected.
    EXPECT_TRUE(manager->IsMainSocketConnect());
    // A silent close reports nothing.
    manager->CloseAllSocketConnect(true);
    // One more frame gives a delayed report the chance to show up; the count has to stay at the
    // one error from before.
    manager->ReadMsgUpdate(0.0f);
    EXPECT_EQ(owner.errors.size(), 1u);
    EXPECT_FALSE(manager->IsMainSocketConnect());
}

TEST_F(BettingManagerTest, EnterServerFromTheLobbyList)
{
    // With no lobby list loaded there is no match, and the result is 0.
    EXPECT_EQ(manager->GetEnterServerInfo(1002, 0), 0);
    ServerInfoRes other;
    other.iGameId = 1001;
    other.iServerPort = 1;
    ServerInfoRes crash;
    crash.iGameId = 1002;
    crash.iServerIP = 0x0100007F;
    crash.iServerPort = 9100;
    crash.iServerIP2 = 0x0200007F;
    crash.iServerPort2 = 9200;
    // The other game comes first in the list, so taking the first entry instead of matching the
    // game id would fail the port check.
    DataModel::getInstance()->setServerInfoData({other, crash});
    manager->m_iLockServerID = 5;
    EXPECT_EQ(manager->GetEnterServerInfo(1002, 0), 1);
    // The earlier lock server 5 does not survive the call, which was given 0 as its second
    // argument.
    EXPECT_EQ(manager->m_iLockServerID, 0);
    const ClientServerInfo& current = manager->GetCurrentServer();
    EXPECT_EQ(current.uIP, 0x0100007Fu);
    EXPECT_EQ(current.iPort, 9100);
    // The entry's second address and port end up as the proxy's.
    EXPECT_EQ(current.uProxyIP, 0x0200007Fu);
    EXPECT_EQ(current.iProxyPort, 9200);
}
