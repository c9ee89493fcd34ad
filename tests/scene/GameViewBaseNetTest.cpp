/*
 * Drives a game view against a scripted TCP server on loopback, then checks the bytes the server
 * received and the callbacks the view made. A recording subclass of the view turns callbacks into
 * vectors, and the tests compare those vectors whole, so an extra or missing call fails as well as
 * a wrong one. Control normally runs from a connect or an injected message, through update passes
 * that read the socket into a queue, to the release of queued messages. Server address, user data
 * and message locks are static members shared by views, so the fixture sets them before a view
 * connects and clears the locks afterwards. Server answers and scripts have to be in place before
 * the server starts.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "SceneFixture.h"
#include "engine/base/Clock.h"
#include "engine/files/Settings.h"
#include "framework/TKCommonFunc.h"
#include "net/TcpClientSock.h"
#include "scene/AniBase.h"
#include "scene/AniManage.h"
#include "support/GameTestServer.h"

using eng::test::AuthenAnswer;
using eng::test::GameTestServer;
using eng::test::TcpScriptStep;
using eng::test::TcpTestServer;
using eng::test::gameMessage;
using eng::test::gameMessageId;
using eng::test::littleEndian32;

namespace {

// Limit passed to the server's wait calls. They return early once their condition holds, so a
// passing test does not spend this time.
constexpr double kWait = 5.0;

// A game view that records what the base hands to the game.
class RecordingGameView : public GameViewBase {
public:
    // The scene may be null; most tests need none. Tests of leaving the game or of the scene's
    // test server pass one and must keep it alive for longer than the view.
    explicit RecordingGameView(GameSceneBase* scene = nullptr) : GameViewBase(scene, nullptr) {}

    // Copies by explicit length, because messages are binary and hold zero bytes that would cut a
    // C string short. The copy also stays valid after the caller reuses its buffer.
    void CallBackHandleMainSocketNetMsg(char* message, int length) override
    {
        handled.emplace_back(message, static_cast<std::size_t>(length));
        if (sink)
            sink->emplace_back(message, static_cast<std::size_t>(length));
    }
    // Receives what arrives on the second socket. Keeping it apart from the main socket's messages
    // lets a test tell which connection delivered an answer.
    void CallBackHandleAllSocketNetMsg(char* message, int length) override
    {
        second.emplace_back(message, static_cast<std::size_t>(length));
    }
    // Stores the argument itself: 0 after an ordinary success, 1 when the server answered -1. The
    // vector's size therefore shows how often the game was told, and its content in which way.
    void CallBackAuthenResOK(int again) override { authenOk.push_back(again); }
    void CallBackNetDelayTime() override { ++delayReports; }
    void CallBackKickOutServerNotice(int code, const char*) override { notices.push_back(code); }
    void CallBackQuitGameLog() override
    {
        if (sink)
            sink->push_back("log");
    }
    // Opens the base's flag to tests. With false, entering the background keeps the connection and
    // the queued messages.
    void SetCloseSocketInBg(bool on) { m_bCloseSocketInBg = on; }
    void ReportAuthenResult(int result, int serverId, int lockServerId, int gameId) override
    {
        // The row order is fixed as result, server, lock server, game. An answer with 5, 8, 9 and
        // 10 must therefore appear as {5, 8, 9, 10}.
        reports.push_back({result, serverId, lockServerId, gameId});
    }
    // Each of these overrides passes the id it is expected to serve as a literal instead of
    // reading it from the message. A message routed to the wrong callback then shows up as an id
    // that differs from the one in its own head.
    void CallBackHandleActiveMoney(char* message, int length) override { system(0xFFA3, message, length); }
    void CallBackHandleActGameBaseTaskInfo(char* message, int length) override { system(0xFFA4, message, length); }
    void CallBackHandleActGameBaseTaskTips(char* message, int length) override { system(0xFFA5, message, length); }
    void CallBackHandleActGameGetLiBao(char* message, int length) override { system(0xFFA6, message, length); }
    void CallBackHandleUserPropInfoRes(char* message, int length) override { system(0xFFB2, message, length); }
    void system(uint16_t callback, char* message, int length)
    {
        systemCalls.emplace_back(callback, std::string(message, static_cast<std::size_t>(length)));
    }

    std::vector<std::string> handled;
    std::vector<std::string> second;
    std::vector<int> authenOk;
    std::vector<int> notices;
    std::vector<std::vector<int>> reports;
    // The system-message callback (named by the id it serves) and the message it got.
    std::vector<std::pair<uint16_t, std::string>> systemCalls;
    std::vector<std::string>* sink = nullptr; // outlives the view
    int delayReports = 0;
};

// Returns the address in network order. On a little-endian host that is 0x0100007F, so writing it
// low byte first in entry() gives the bytes 7F 00 00 01.
uint32_t loopback()
{
    return htonl(INADDR_LOOPBACK);
}

// Builds one server-list entry of 16 bytes: address, port, proxy address and proxy port, four
// bytes each. A list body is a four-byte count followed by that many entries.
std::string entry(uint32_t ip, int port, uint32_t proxyIp = 0, int proxyPort = 0)
{
    return littleEndian32(ip) + littleEndian32(static_cast<uint32_t>(port)) + littleEndian32(proxyIp) +
           littleEndian32(static_cast<uint32_t>(proxyPort));
}

class GameViewNetTest : public scenetest::SceneFixture {
protected:
    GameViewNetTest()
    {
        // Static state outlives a single test, so the clocks of the update pass are reset before a
        // view exists. The values below are the ones expectedAuthenRequest() spells out again;
        // change both together.
        GameViewBase::ResetPassClocks();
        GlobalInfo& info = GameViewBase::m_GlobalInfo;
        info.m_iUserID = 4711;
        info.m_iGameType = 0;
        info.m_iLockServerID = 12;
        std::strcpy(info.m_szUserToken, "token-abc");
        std::strcpy(info.m_szVersion, "1.2.3");
        info.m_iVipType = 0x105;
        info.m_iRoomAttr = 7;
        info.m_iServerListID = 3;
        GameSceneBase::m_GlobalGameInfo.iLanguage = 2;
        GameSceneBase::m_GlobalGameInfo.iAuthenExtra = 0x01020304;
    }
    ~GameViewNetTest() override
    {
        // The view goes first, so that whatever its teardown does to the lock counters is wiped by
        // the zeroes that follow. A lock left behind would hold back the queue of the next test.
        view.reset();
        GameViewBase::m_iLockMainMsgCount = 0;
        GameViewBase::m_iLockMainMsgTime = 0;
    }

    // Starts the server with this authentication answer and makes it the target.
    void serve(const AuthenAnswer& answer)
    {
        // The answer must be set before the server starts. An ASSERT in this helper only returns
        // from the helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the
        // test as well.
        server.setAuthenAnswer(answer);
        ASSERT_TRUE(server.start());
        target(server.port());
    }

    void target(uint16_t port)
    {
        std::strcpy(GameViewBase::m_GlobalInfo.m_szServerIP, "127.0.0.1");
        GameViewBase::m_GlobalInfo.m_iServerPort = port;
    }

    RecordingGameView& makeView()
    {
        // The new view is constructed before the old one is released, so two views exist for a
        // moment when a loop calls this repeatedly. The reference returned is valid until the next
        // call or reset.
        view.reset(new RecordingGameView());
        return *view;
    }

    // Passes until the predicate holds, with the clock standing still (real-time limit).
    bool passUntil(const std::function<bool()>& done)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The predicate is tested before the first pass, so a condition that already holds costs
        // no update. Passing 0.0f keeps the silence timer from advancing, however many passes the
        // loop needs.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            view->GameUpdate(0.0f);
        }
        return true;
    }

    // Views are reference counted. Dropping one reference leaves a view alive while a parent still
    // holds it, which a plain delete would not respect.
    struct Releaser {
        void operator()(RecordingGameView* v) const { v->release(); }
    };
    std::unique_ptr<RecordingGameView, Releaser> view;
    // Members are destroyed in reverse order, so the server would go before the view. The explicit
    // view.reset() in the destructor body makes the view leave while the server still exists.
    GameTestServer server;
};

// Builds the whole 80-byte request by hand: a 12-byte head, user id and lock server id (8), token
// (32), version (12), eight single bytes, the extra value (4) and the list id (4). Tests that cut
// out a field rely on these offsets.
std::string expectedAuthenRequest()
{
    std::string body = littleEndian32(4711) + littleEndian32(12);
    std::string token("token-abc");
    // Fixed-width fields are filled up with zeroes: "token-abc" has 9 characters and gets 23,
    // "1.2.3" has 5 and gets 7.
    body += token + std::string(32 - token.size(), '\0');
    std::string version("1.2.3");
    body += version + std::string(12 - version.size(), '\0');
    // The brace list makes a string of exactly eight bytes. A string literal would end at its
    // first zero byte.
    body += std::string{0, 0x05, 1, 6, 2, 7, 0, 0};
    body += littleEndian32(0x01020304) + littleEndian32(3);
    return gameMessage(GameTestServer::kAuthenReq, body);
}

} // namespace

TEST_F(GameViewNetTest, AuthenticationRequestBytes)
{
    // With the server silent, the request is the only traffic and can be compared byte for byte,
    // including the frame around the message.
    server.setAnswerAuthen(false);
    ASSERT_TRUE(server.start());
    target(server.port());
    makeView().IniMainSocketAuthen();
    ASSERT_TRUE(view->IsMainSocketConnect());
    ASSERT_TRUE(server.main().waitForFrames(1, kWait));
    EXPECT_EQ(server.main().receivedBytes(0), eng::test::tcpFrame(expectedAuthenRequest()));
}

// A token of 32 characters fills the request's field without a zero.
TEST_F(GameViewNetTest, AuthenticationCarriesTheWholeToken)
{
    const std::string token = "0123456789abcdefghijklmnopqrstuv";
    // Copies 33 bytes, the 32 characters and their terminator, so the global buffer needs room for
    // one more byte than the field in the request.
    std::memcpy(GameViewBase::m_GlobalInfo.m_szUserToken, token.c_str(), token.size() + 1);
    server.setAnswerAuthen(false);
    ASSERT_TRUE(server.start());
    target(server.port());
    makeView().IniMainSocketAuthen();
    ASSERT_TRUE(server.main().waitForFrames(1, kWait));
    const std::string request = server.mainMessages().at(0);
    // The token starts at 20, after the 12-byte head and two four-byte ids. Finding the version at
    // 52 = 20 + 32 shows that the full token neither lost a character nor ran into the next field.
    EXPECT_EQ(request.substr(20, 32), token);
    EXPECT_EQ(request.substr(52, 5), std::string("1.2.3"));
}

TEST_F(GameViewNetTest, BothSocketsAuthenticateThenTheGameHearsIt)
{
    AuthenAnswer answer;
    answer.result = 0;
    // Differs from the 4711 set by the fixture, so the later check proves that an online view
    // takes over the user id from the answer.
    answer.userId = 4712;
    answer.serverId = 30;
    answer.serverTime = 99;
    ASSERT_NO_FATAL_FAILURE(serve(answer));
    host.add(&makeView());
    view->IniMainSocketAuthen();
    ASSERT_TRUE(passUntil([&] { return !view->authenOk.empty(); }));
    EXPECT_EQ(view->authenOk, std::vector<int>{0});
    EXPECT_EQ(view->reports, (std::vector<std::vector<int>>{{0, 30, 0, 0}}));
    EXPECT_EQ(GameViewBase::m_GlobalInfo.m_iUserID, 4712);
    EXPECT_EQ(GameViewBase::m_GlobalInfo.m_iServerID, 30);
    EXPECT_TRUE(GameViewBase::m_GlobalInfo.m_bAuthenOK);
    // Success on the main socket makes the view send the same kind of request on the second one.
    // That answer arrives later and needs further passes, hence the separate wait below.
    ASSERT_TRUE(server.second().waitForFrames(1, kWait));
    EXPECT_EQ(gameMessageId(server.secondMessages()[0]), GameTestServer::kAuthenReq);
    ASSERT_TRUE(passUntil([&] { return !view->second.empty(); }));
    EXPECT_EQ(gameMessageId(view->second[0]), GameTestServer::kAuthenRes);
}

// A result of -1 still counts as success, but the game hears 1 instead of 0 and the room list gets
// no report, unlike after a result of 0.
TEST_F(GameViewNetTest, AgainAtTheTableTellsTheGame)
{
    AuthenAnswer answer;
    answer.result = -1;
    ASSERT_NO_FATAL_FAILURE(serve(answer));
    host.add(&makeView());
    view->IniMainSocketAuthen();
    ASSERT_TRUE(passUntil([&] { return !view->authenOk.empty(); }));
    EXPECT_EQ(view->authenOk, std::vector<int>{1});
    EXPECT_TRUE(view->reports.empty());
}

TEST_F(GameViewNetTest, SecondSocketFailingMeansNoSuccess)
{
    ASSERT_TRUE(server.start(GameTestServer::Second::Refuse));
    target(server.port());
    host.add(&makeView());
    view->IniMainSocketAuthen();
    // The main answer alone sets m_bAuthenOK, before the outcome of the second connection counts.
    // One more pass then gives a premature success callback the chance to show itself.
    ASSERT_TRUE(passUntil([&] { return GameViewBase::m_GlobalInfo.m_bAuthenOK; }));
    view->GameUpdate(0.0f);
    EXPECT_TRUE(view->authenOk.empty());
    EXPECT_FALSE(view->GetAllSocket()->IsSocketConnectOK());
}

TEST_F(GameViewNetTest, RefusedAuthenticationClosesAndReports)
{
    AuthenAnswer answer;
    answer.result = 5;
    answer.serverId = 8;
    answer.lockServerId = 9;
    answer.gameId = 10;
    ASSERT_NO_FATAL_FAILURE(serve(answer));
    makeView().IniMainSocketAuthen();
    // A positive result is a refusal. The four numbers of the answer reach the report in order,
    // the main socket is closed, and the game gets no success callback.
    ASSERT_TRUE(passUntil([&] { return !view->reports.empty(); }));
    EXPECT_EQ(view->reports, (std::vector<std::vector<int>>{{5, 8, 9, 10}}));
    EXPECT_FALSE(view->IsMainSocketConnect());
    EXPECT_TRUE(view->authenOk.empty());
}

TEST_F(GameViewNetTest, RefusedFirstListEntryMovesToTheSecond)
{
    ASSERT_TRUE(server.start());
    target(TcpTestServer::unusedPort());
    std::string list = littleEndian32(2) + entry(loopback(), TcpTestServer::unusedPort()) + entry(loopback(), server.port());
    makeView();
    // The third argument is the list id. It has to travel from this message into m_GlobalInfo and
    // from there into the authentication request.
    std::string message = gameMessage(GameViewBase::kServerList, list, 44);
    view->HandleMainSocketNetMsg(message.data(), static_cast<int>(message.size()));
    // No update pass lies between the message and this check: handling the list tries its entries
    // in turn and connects before it returns.
    ASSERT_TRUE(view->IsMainSocketConnect());
    EXPECT_EQ(GameViewBase::m_GlobalInfo.m_iServerPort, server.port());
    EXPECT_EQ(GameViewBase::m_GlobalInfo.m_iServerListID, 44);
    ASSERT_TRUE(server.main().waitForFrames(1, kWait));
    const std::string request = server.mainMessages()[0];
    // The list id is the last field of the request: 12 + 8 + 32 + 12 + 8 + 4 = 76.
    EXPECT_EQ(request.substr(76, 4), littleEndian32(44));
}

TEST_F(GameViewNetTest, AllRefusedThenTheProxyRoundThenOneFailure)
{
    const uint16_t refused = TcpTestServer::unusedPort();
    GlobalInfo& info = GameViewBase::m_GlobalInfo;
    std::strcpy(info.m_strProxyServer, "127.0.0.1");
    info.m_iProxyPort = TcpTestServer::unusedPort();
    target(refused);
    makeView();
    std::string list = littleEndian32(2) + entry(loopback(), refused) + entry(loopback(), refused);
    std::string message = gameMessage(GameViewBase::kServerList, list);
    view->HandleMainSocketNetMsg(message.data(), static_cast<int>(message.size()));
    // Two entries fail directly and the proxy round fails as well, yet exactly one row is
    // expected. The failure is reported at the end of the last round, not once for each attempt.
    // The proxy flag stays set, which shows that the second round took place.
    EXPECT_EQ(view->reports, (std::vector<std::vector<int>>{{GameViewBase::kNoServer, 0, 0, 0}}));
    EXPECT_TRUE(info.m_bUseProxy);
    EXPECT_FALSE(view->IsMainSocketConnect());
}

// Without a proxy address there is no second round, so the failure is reported straight away and
// the proxy flag stays off.
TEST_F(GameViewNetTest, RefusedWithoutProxyReportsOnce)
{
    target(TcpTestServer::unusedPort());
    makeView().IniMainSocketAuthen();
    EXPECT_EQ(view->reports, (std::vector<std::vector<int>>{{GameViewBase::kNoServer, 0, 0, 0}}));
    EXPECT_FALSE(GameViewBase::m_GlobalInfo.m_bUseProxy);
}

TEST_F(GameViewNetTest, ServerListErrorAnswersAndBadCounts)
{
    struct Case {
        std::string body;
        std::vector<std::vector<int>> reports;
    };
    // The first three bodies are answers with a meaning of their own, and each gives its own
    // report. The other three are malformed and give none: a count of 256 although all 4096 bytes
    // of entries are present, a count of 2 with a single entry, and a body too short to hold the
    // count.
    const std::vector<Case> cases = {
        {littleEndian32(static_cast<uint32_t>(-2)), {{GameViewBase::kListRefused, 0, 0, 0}}},
        {littleEndian32(static_cast<uint32_t>(-1)), {{GameViewBase::kListFailed, 0, 0, 0}}},
        {littleEndian32(0), {{GameViewBase::kListEmpty, 0, 0, 0}}},
        {littleEndian32(256) + std::string(256 * 16, '\0'), {}},
        {littleEndian32(2) + entry(loopback(), 1), {}},
        {std::string(2, '\0'), {}},
    };
    for (const Case& c : cases) {
        makeView();
        std::string message = gameMessage(GameViewBase::kServerList, c.body);
        view->HandleMainSocketNetMsg(message.data(), static_cast<int>(message.size()));
        EXPECT_EQ(view->reports, c.reports) << c.body.size();
        EXPECT_TRUE(view->GetServerList().empty());
    }
}

TEST_F(GameViewNetTest, ShortAuthenticationAnswerIsDropped)
{
    makeView();
    // All 40 body bytes are zero, so a result read from them would be 0 and count as success. That
    // m_bAuthenOK stays false shows the length is checked before the fields are used.
    std::string message = gameMessage(GameViewBase::kAuthenRes, std::string(40, '\0'));
    view->HandleMainSocketNetMsg(message.data(), static_cast<int>(message.size()));
    EXPECT_TRUE(view->reports.empty());
    EXPECT_FALSE(GameViewBase::m_GlobalInfo.m_bAuthenOK);
}

// A view that is not online refuses only a positive result; every other result authenticates it.
TEST_F(GameViewNetTest, OfflineViewRefusesOnlyPositiveResults)
{
    // Covers both sides of zero and the lowest value of the signed byte. Only -1 passes 1 to the
    // game; the other accepted results pass 0.
    const struct {
        int8_t result;
        bool ok;
        std::vector<int> authenOk;
    } cases[] = {
        {0, true, {0}}, {-1, true, {1}}, {-5, true, {0}}, {-128, true, {0}}, {5, false, {}},
    };
    for (const auto& c : cases) {
        // These globals and the stored setting survive from one case to the next, so each round
        // puts them back before the view handles its answer.
        GlobalInfo& info = GameViewBase::m_GlobalInfo;
        info.m_iGameType = 1;
        info.m_bAuthenOK = false;
        info.m_iServerTime = 0;
        eng::Settings::getInstance()->setBoolForKey("IS_FROM_LOGIN", true);
        makeView();
        AuthenAnswer answer;
        answer.result = c.result;
        answer.userId = 99;
        answer.serverId = 31;
        answer.serverTime = 77;
        std::string message = eng::test::authenResMessage(answer);
        view->HandleMainSocketNetMsg(message.data(), static_cast<int>(message.size()));
        EXPECT_EQ(info.m_bAuthenOK, c.ok) << int(c.result);
        EXPECT_EQ(info.m_iServerTime, c.ok ? 77 : 0) << int(c.result);
        EXPECT_EQ(view->authenOk, c.authenOk) << int(c.result);
        // The default passed here is true, so reading false proves that success really stored
        // false and did not merely leave the key unset.
        EXPECT_EQ(eng::Settings::getInstance()->getBoolForKey("IS_FROM_LOGIN", true), !c.ok) << int(c.result);
        EXPECT_EQ(info.m_iUserID, 4711) << "the user id stays";
        EXPECT_TRUE(view->reports.empty()) << "the room list hears nothing";
    }
}

// A server-list message that does not fit its count is dropped whole: the list in use stays.
TEST_F(GameViewNetTest, BadServerListKeepsTheListInUse)
{
    makeView();
    // Two entries are installed first, so a replaced, emptied or partly filled list would show as
    // a size other than 2. The count of -3 is negative but is neither of the two error codes the
    // view reports.
    ClientServerInfo kept{};
    kept.iPort = 4000;
    view->SetServerList({kept, kept});
    const std::string bodies[] = {littleEndian32(2) + entry(loopback(), 1), std::string(2, '\0'),
                                  littleEndian32(static_cast<uint32_t>(-3))};
    for (const std::string& body : bodies) {
        std::string message = gameMessage(GameViewBase::kServerList, body);
        view->HandleMainSocketNetMsg(message.data(), static_cast<int>(message.size()));
        EXPECT_EQ(view->GetServerList().size(), 2u) << body.size();
    }
}

// Only messages the view takes count as received for the silence fallback.
TEST_F(GameViewNetTest, DroppedShortMessagesLeaveTheSilence)
{
    // With a limit of 5, asking about 6 seconds yields silence unless the message just passed in
    // was accepted and restarted the count.
    GameSceneBase::m_iConnectWaitTime = 5;
    // The cases mark the minimum sizes. A network test with 4 body bytes is dropped and one with 8
    // is taken; a kick-out needs 4 body bytes; 11 bytes are one short of a head; an ordinary game
    // message needs no body.
    const struct {
        std::string message;
        bool silent;
    } cases[] = {
        {gameMessage(GameViewBase::kNetTest, std::string(4, '\1')), true},
        {gameMessage(GameViewBase::kKickOut, std::string(2, '\0')), true},
        {gameMessage(GameViewBase::kAuthenRes, std::string(40, '\0')), true},
        {gameMessage(GameViewBase::kServerList, std::string(3, '\0')), true},
        {std::string(11, '\0'), true},
        {gameMessage(GameViewBase::kNetTest, std::string(1, '\1') + std::string(7, '\0')), false},
        {gameMessage(GameViewBase::kKickOut, std::string(4, '\0')), false},
        {gameMessage(0xA001), false},
    };
    for (const auto& c : cases) {
        makeView();
        std::string message = c.message;
        view->SingleServerCallbackTCPReadData(&message[0], static_cast<int>(message.size()));
        EXPECT_EQ(view->IsLongTimsNoRecv(6.0f), c.silent) << message.size();
    }
}

// A short network-test message after the request leaves the view silent: it reconnects.
TEST_F(GameViewNetTest, ShortMessageFromTheServerStillReconnectsAfterTheSilence)
{
    GameSceneBase::m_iConnectWaitTime = 5;
    const std::string shortTest = gameMessage(GameViewBase::kNetTest, std::string(4, '\1'));
    server.setAnswerAuthen(false);
    // The short message goes out only after the request has been read. Authentication answers are
    // off because a valid one would itself break the silence.
    server.main().setScript({TcpScriptStep::readFrames(1), GameTestServer::sendMessages({shortTest})});
    ASSERT_TRUE(server.start());
    target(server.port());
    makeView().IniMainSocketAuthen();
    ASSERT_TRUE(server.main().waitForFinishedScripts(1, kWait));
    // Waits for the bytes to reach the client's socket, so the next pass really reads the short
    // message instead of finding nothing there.
    ASSERT_TRUE(eng::test::waitUntilReadable(view->GetMainSocket()->GetSocket(),
                                             static_cast<int>(shortTest.size()), kWait));
    view->GameUpdate(0.0f);
    // 5.5 seconds in one pass exceed the limit of 5. Had the short message counted as received,
    // the view could not be told from one in contact with its server.
    view->GameUpdate(5.5f);
    ASSERT_TRUE(server.main().waitForConnections(2, kWait));
    EXPECT_TRUE(view->IsMainSocketConnect());
}

TEST_F(GameViewNetTest, SilencePastTheLimitReconnects)
{
    GameSceneBase::m_iConnectWaitTime = 5;
    server.setAnswerAuthen(false);
    ASSERT_TRUE(server.start());
    target(server.port());
    makeView().IniMainSocketAuthen();
    ASSERT_TRUE(server.main().waitForConnections(1, kWait));
    // The silence adds up over passes: 3.0 + 2.0 = 5.0 only reaches the limit and keeps the
    // connection, and the further 0.5 goes past it. The limit itself is still allowed.
    view->GameUpdate(3.0f);
    view->GameUpdate(2.0f);
    EXPECT_EQ(server.main().acceptedConnections(), 1u);
    view->GameUpdate(0.5f);
    // No proxy configured: the switch amounts to a fresh direct connection.
    ASSERT_TRUE(server.main().waitForConnections(2, kWait));
    EXPECT_FALSE(GameViewBase::m_GlobalInfo.m_bUseProxy);
    EXPECT_TRUE(view->IsMainSocketConnect());
}

TEST_F(GameViewNetTest, MainDropReportsAndSecondDropReports)
{
    // The gate holds back the close until the test has seen the message arrive, so the drop hits
    // an established connection.
    server.main().setScript({TcpScriptStep::readFrames(1), GameTestServer::sendMessages({gameMessage(0xA001)}),
                             TcpScriptStep::waitGate("drop"), TcpScriptStep::close()});
    server.setAnswerAuthen(false);
    ASSERT_TRUE(server.start());
    target(server.port());
    makeView().IniMainSocketAuthen();
    // One pass may read the message and release it at once, so it can be in the queue or already
    // handled. The sum covers both.
    ASSERT_TRUE(passUntil([&] { return view->GetQueuedMsgCount() + view->handled.size() > 0; }));
    server.main().release("drop");
    ASSERT_TRUE(passUntil([&] { return !view->notices.empty(); }));
    EXPECT_EQ(view->notices, std::vector<int>{GameViewBase::kMainDropped});
}

TEST_F(GameViewNetTest, ProxyModeEndsAfterAnHour)
{
    GlobalInfo& info = GameViewBase::m_GlobalInfo;
    std::strcpy(info.m_strProxyServer, "127.0.0.1");
    info.m_iProxyPort = 8080;
    info.m_bUseProxy = true;
    // 3601 seconds ago is one second more than the hour that proxy mode may last. The expiry is
    // applied when connecting, and it clears the start time along with the flag.
    info.m_iUseProxyTime = static_cast<int32_t>(eng::Clock::getInstance().nowSeconds()) - 3601;
    ASSERT_TRUE(server.start());
    target(server.port());
    makeView().IniMainSocketAuthen();
    EXPECT_FALSE(info.m_bUseProxy);
    EXPECT_EQ(info.m_iUseProxyTime, 0);
    EXPECT_TRUE(view->IsMainSocketConnect());
}

TEST_F(GameViewNetTest, TestPortOverridesTheListEntryOnlyWithTheDebugSetting)
{
    ASSERT_TRUE(server.start());
    GameScene* scene = new GameScene();
    // autorelease() gives the creation reference to the pool and retain() takes one for the test,
    // which the release() at the end returns.
    scene->autorelease();
    scene->retain();
    scene->SetTestServer("127.0.0.1", server.port());
    TKDebugSetting::SetOn(true);
    // Both the global target and the list entry point to ports without a listener, so a connection
    // can only come from the scene's test server.
    target(TcpTestServer::unusedPort());
    view.reset(new RecordingGameView(scene));
    std::string list = littleEndian32(1) + entry(loopback(), TcpTestServer::unusedPort());
    std::string message = gameMessage(GameViewBase::kServerList, list);
    view->HandleMainSocketNetMsg(message.data(), static_cast<int>(message.size()));
    EXPECT_TRUE(view->IsMainSocketConnect());
    EXPECT_EQ(GameViewBase::m_GlobalInfo.m_iServerPort, server.port());
    // The view was built with a pointer to the scene, so it has to go before the test gives up its
    // reference to that scene.
    view.reset();
    scene->release();
}

namespace {

// Adds what the queue tests need: a batch of messages known to be waiting in the client's socket,
// and control over the wall clock.
class GameViewPumpTest : public GameViewNetTest {
protected:
    // Connects without an authentication answer; the server then sends these messages at once.
    void connectAndReceive(const std::vector<std::string>& messages)
    {
        std::size_t bytes = 0;
        for (const std::string& message : messages)
            bytes += message.size() + 4;
        server.setAnswerAuthen(false);
        server.main().setScript({TcpScriptStep::readFrames(1), GameTestServer::sendMessages(messages)});
        ASSERT_TRUE(server.start());
        target(server.port());
        makeView().IniMainSocketAuthen();
        ASSERT_TRUE(server.main().waitForFinishedScripts(1, kWait));
        // Waiting for the complete batch lets a single pass read it all. The exact queue sizes in
        // the tests depend on this; a partial read would make them vary.
        ASSERT_TRUE(eng::test::waitUntilReadable(view->GetMainSocket()->GetSocket(), static_cast<int>(bytes), kWait));
    }

    void setWallMs(int64_t ms) { eng::Clock::getInstance().setWall(static_cast<double>(ms) / 1000.0); }
};

std::vector<std::string> threeMessages()
{
    return {gameMessage(0xA001, "1"), gameMessage(0xA002, "2"), gameMessage(0xA003, "3")};
}

} // namespace

// The first pass reads all three messages but releases one, leaving 3 - 1 = 2 in the queue. Each
// later pass releases one more, in order of arrival.
TEST_F(GameViewPumpTest, OneQueuedMessagePerPass)
{
    connectAndReceive(threeMessages());
    view->GameUpdate(0.0f);
    ASSERT_EQ(view->handled.size(), 1u);
    EXPECT_EQ(view->GetQueuedMsgCount(), 2u);
    view->GameUpdate(0.0f);
    view->GameUpdate(0.0f);
    EXPECT_EQ(view->handled, threeMessages());
    EXPECT_EQ(view->GetQueuedMsgCount(), 0u);
}

// Here the test does not call GameUpdate itself: a view added to the host is updated by the host's
// frames, still with one message per frame.
TEST_F(GameViewPumpTest, OnScreenViewReleasesFromItsOwnUpdate)
{
    connectAndReceive(threeMessages());
    host.add(view.get());
    host.step();
    EXPECT_EQ(view->handled.size(), 1u);
    host.step(2);
    EXPECT_EQ(view->handled, threeMessages());
}

// A lock holds back only the release; the socket is still read, so all three messages gather in
// the queue. A negative count is treated as unlocked and set back to 0, so that surplus unlocks do
// not swallow a later lock.
TEST_F(GameViewPumpTest, CountLockHoldsUntilItReturnsToZero)
{
    connectAndReceive(threeMessages());
    GameViewBase::m_iLockMainMsgCount = 1;
    for (int pass = 0; pass < 5; ++pass)
        view->GameUpdate(0.0f);
    EXPECT_TRUE(view->handled.empty());
    EXPECT_EQ(view->GetQueuedMsgCount(), 3u);
    GameViewBase::m_iLockMainMsgCount = -2;
    view->GameUpdate(0.0f);
    EXPECT_EQ(view->handled.size(), 1u);
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
}

TEST_F(GameViewPumpTest, TimeLockRunsDownInHundredMillisecondSteps)
{
    const int64_t base = 1767225600000LL;
    setWallMs(base);
    connectAndReceive(threeMessages());
    // Each step takes 100 off, at most once per 100 ms of wall time: 250 to 150 on the first pass,
    // no change after 99 ms, 50 after 100 ms. The last step stops at 0 instead of -50, and that
    // same pass already releases a message.
    GameViewBase::m_iLockMainMsgTime = 250;
    view->GameUpdate(0.0f); // first step: 150
    EXPECT_EQ(GameViewBase::m_iLockMainMsgTime, 150);
    setWallMs(base + 99);
    view->GameUpdate(0.0f);
    EXPECT_EQ(GameViewBase::m_iLockMainMsgTime, 150);
    setWallMs(base + 100);
    view->GameUpdate(0.0f);
    EXPECT_EQ(GameViewBase::m_iLockMainMsgTime, 50);
    EXPECT_TRUE(view->handled.empty());
    setWallMs(base + 200);
    view->GameUpdate(0.0f);
    EXPECT_EQ(GameViewBase::m_iLockMainMsgTime, 0);
    EXPECT_EQ(view->handled.size(), 1u);
}

TEST_F(GameViewPumpTest, HeartbeatAcrossTheClockWrap)
{
    // GetTime() runs modulo 1,000,000 s: start 5 s before it wraps.
    const int64_t wrap = 1000000LL * 1000 * 1767;
    setWallMs(wrap - 5000);
    connectAndReceive({gameMessage(0xA001)});
    view->GameUpdate(0.0f); // stamps the heartbeat clock
    // 5000 ms before the wrap and 4999 after it make 9999, one short of the interval, so this pass
    // must stay silent. At wrap + 5000 the sum is 10000 and the heartbeat is due.
    setWallMs(wrap + 4999);
    view->GameUpdate(0.0f);
    // A marker sent now comes before any heartbeat of this pass or the next.
    char marker[GameViewBase::kHeadSize] = {};
    view->SendMsgToMainSocket(marker, 0xA0FF, sizeof(marker));
    setWallMs(wrap + 5000);
    view->GameUpdate(0.0f);
    ASSERT_TRUE(server.main().waitForFrames(3, kWait));
    std::vector<uint16_t> ids;
    for (const std::string& message : server.mainMessages())
        ids.push_back(gameMessageId(message));
    // The order is the proof: a heartbeat sent one pass too early would stand before the marker.
    EXPECT_EQ(ids, (std::vector<uint16_t>{GameTestServer::kAuthenReq, 0xA0FF, GameTestServer::kHeartbeat}));
    EXPECT_EQ(GameTestServer::withId(server.mainMessages(), GameTestServer::kHeartbeat)[0],
              gameMessage(GameTestServer::kHeartbeat));
    EXPECT_EQ(GetTimeElapsed(4999, 999995000), 9999u);
    // Equal times mean that no time has passed, not one full turn of the clock.
    EXPECT_EQ(GetTimeElapsed(10, 10), 0u);
}

TEST_F(GameViewPumpTest, DestroyedViewWithQueuedMessagesHearsNothingMore)
{
    connectAndReceive(threeMessages());
    // The view's own vectors vanish with it, so the messages are collected in a vector that the
    // test owns.
    std::vector<std::string> heard;
    view->sink = &heard;
    host.add(view.get());
    host.step();
    ASSERT_EQ(heard.size(), 1u);
    // The parent and the test each hold a reference. Both must go before the view is destroyed,
    // which also closes its connection.
    host.scene()->removeChild(view.get());
    view.reset();
    EXPECT_TRUE(server.main().waitForClosedByPeer(1, kWait));
    host.step(3);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(GameViewPumpTest, OversizedAndHeadlessMessagesAreDropped)
{
    makeView();
    // The body alone fills the buffer, so together with its head the message is too large. The
    // other one has 8 bytes, fewer than a head. Both calls return true: a dropped message is not
    // passed on as a read failure.
    std::string big = gameMessage(0xA001, std::string(GameViewBase::kMsgBufferSize, 'x'));
    std::string headless(8, '\0');
    EXPECT_TRUE(view->CallbackTCPReadData(0, big.data(), static_cast<int>(big.size())));
    EXPECT_TRUE(view->CallbackTCPReadData(0, headless.data(), static_cast<int>(headless.size())));
    EXPECT_EQ(view->GetQueuedMsgCount(), 0u);
}

namespace {

// Builds a kick-out body: kind and urgency as two bytes each, then the text with a closing zero.
std::string kickOut(int16_t kind, int16_t urgent, const std::string& text = "bye")
{
    return gameMessage(GameTestServer::kKickOut, eng::test::littleEndian16(static_cast<uint16_t>(kind)) +
                                                     eng::test::littleEndian16(static_cast<uint16_t>(urgent)) + text +
                                                     std::string(1, '\0'));
}

} // namespace

// Describes one kind of urgent kick-out and whether the main socket is still open straight after
// it and again some frames later.
struct KickOutCase {
    int16_t kind;
    bool onScreen;
    bool openAfterArrival;
    bool openAfterTenthSecond;
};

class UrgentKickOutTest : public GameViewPumpTest, public ::testing::WithParamInterface<KickOutCase> {};

TEST_P(UrgentKickOutTest, HandledAtArrival)
{
    const KickOutCase& c = GetParam();
    connectAndReceive({kickOut(c.kind, 1), gameMessage(0xA001)});
    if (c.onScreen)
        host.add(view.get());
    view->GameUpdate(0.0f); // the kick-out at arrival, the frame behind it in the same read
    EXPECT_EQ(view->notices, std::vector<int>{0});
    EXPECT_EQ(view->IsMainSocketConnect(), c.openAfterArrival);
    // The message behind the kick-out came in the same read and must survive, even when handling
    // the kick-out has already closed the socket. It may be queued or handled by now.
    EXPECT_EQ(view->GetQueuedMsgCount() + view->handled.size(), 1u);
    // Gives a delayed close the frames it needs. Kind 3 closes late on screen but immediately off
    // screen, while kind 2 leaves the connection open.
    host.step(7);
    EXPECT_EQ(view->IsMainSocketConnect(), c.openAfterTenthSecond);
}

INSTANTIATE_TEST_SUITE_P(Kinds, UrgentKickOutTest,
                         ::testing::Values(KickOutCase{2, true, true, true}, KickOutCase{3, true, true, false},
                                           KickOutCase{3, false, false, false}));

// A kick-out without urgency keeps its place behind the earlier message, so the notice and the
// close wait for the second pass. This view is off screen, so kind 3 then closes without delay.
TEST_F(GameViewPumpTest, NonUrgentKickOutWaitsInTheQueue)
{
    connectAndReceive({gameMessage(0xA001), kickOut(3, 0)});
    view->GameUpdate(0.0f);
    EXPECT_TRUE(view->notices.empty());
    EXPECT_TRUE(view->IsMainSocketConnect());
    view->GameUpdate(0.0f);
    EXPECT_EQ(view->notices, std::vector<int>{0});
    EXPECT_FALSE(view->IsMainSocketConnect());
}

TEST_F(GameViewPumpTest, ShortKickOutIsDropped)
{
    // One body byte is less than the four that kind and urgency take. It holds 3, the kind that
    // closes the connection, so acting on it would be visible.
    connectAndReceive({gameMessage(GameTestServer::kKickOut, "\x03")});
    view->GameUpdate(0.0f);
    EXPECT_TRUE(view->notices.empty());
    EXPECT_TRUE(view->IsMainSocketConnect());
}

TEST_F(GameViewPumpTest, SystemMessagesAreQueuedThenRoutedToTheirCallbacks)
{
    const std::vector<uint16_t> ids{0xFFA3, 0xFFA4, 0xFFA5, 0xFFA6, 0xFFB2};
    std::vector<std::string> messages;
    for (uint16_t id : ids)
        messages.push_back(gameMessage(id, std::string(1, static_cast<char>(id & 0xFF)) + "body"));
    // The id next to the system ids has no callback of its own here and must reach the ordinary
    // handler.
    messages.push_back(gameMessage(0xFFA2));
    connectAndReceive(messages);
    view->GameUpdate(0.0f);
    // Six messages were read and one was released in the same pass, which leaves five, as many as
    // there are ids. The loop below runs the other five passes.
    EXPECT_EQ(view->GetQueuedMsgCount(), ids.size());
    ASSERT_EQ(view->systemCalls.size(), 1u);
    for (std::size_t pass = 1; pass < messages.size(); ++pass)
        view->GameUpdate(0.0f);
    ASSERT_EQ(view->systemCalls.size(), ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(view->systemCalls[i].first, ids[i]);
        EXPECT_EQ(view->systemCalls[i].second, messages[i]);
    }
    EXPECT_EQ(view->handled, std::vector<std::string>{gameMessage(0xFFA2)});
}

TEST_F(GameViewPumpTest, SystemMessageShorterThanItsHeadIsDropped)
{
    makeView();
    for (uint16_t id : {0xFFA3, 0xFFA4, 0xFFA5, 0xFFA6, 0xFFB2}) {
        // Eight bytes keep the id readable but cut the head, so this message must be dropped. The
        // bare 12-byte head after it must be delivered, which gives five calls for ten messages.
        std::string cut = gameMessage(id).substr(0, 8);
        view->HandleMainSocketNetMsg(cut.data(), static_cast<int>(cut.size()));
        std::string headOnly = gameMessage(id);
        view->HandleMainSocketNetMsg(headOnly.data(), static_cast<int>(headOnly.size()));
    }
    ASSERT_EQ(view->systemCalls.size(), 5u);
    for (const auto& call : view->systemCalls)
        EXPECT_EQ(call.second.size(), static_cast<std::size_t>(GameViewBase::kHeadSize));
    EXPECT_TRUE(view->handled.empty());
}

namespace {

// A scene that records how it was asked to leave the game view.
class QuitRecordingScene : public GameScene {
public:
    void QuitGameView(int how) override { events->push_back("quit " + std::to_string(how)); }
    // Has to be set before the view leaves the game, since QuitGameView() writes through it
    // unchecked.
    std::vector<std::string>* events = nullptr;
};

// One way of leaving, with the expected order of events and the expected value of
// m_iRoomShowDuiHuanBox afterwards.
struct QuitCase {
    const char* name;
    int gameType;
    std::function<void(GameViewBase&)> leave;
    std::vector<std::string> events;
    int duiHuanBox;
};

} // namespace

TEST_F(GameViewPumpTest, LeavingStopsSoundsThenAsksTheScene)
{
    // An online game leaves with 1 and an offline one with 0. A first-purchase result of 1 or 0
    // leaves like QuitGame, and only 1 sets the mark to 3. Any other result, such as 2, leaves
    // things as they are.
    const std::vector<QuitCase> cases{
        {"online", 0, [](GameViewBase& v) { v.QuitGame(nullptr); }, {"log", "quit 1"}, 0},
        {"offline", 1, [](GameViewBase& v) { v.QuitGame(nullptr); }, {"log", "quit 0"}, 0},
        {"lobby", 0, [](GameViewBase& v) { v.QuitGameToLobby(nullptr); }, {"quit 0"}, 0},
        {"login", 0, [](GameViewBase& v) { v.QuitGameToLogin(nullptr); }, {"quit -1"}, 0},
        {"first purchase", 0, [](GameViewBase& v) { v.CallBackFirstVacResult(1, 0); }, {"log", "quit 1"}, 3},
        {"no purchase", 1, [](GameViewBase& v) { v.CallBackFirstVacResult(0, 0); }, {"log", "quit 0"}, 0},
        {"other result", 0, [](GameViewBase& v) { v.CallBackFirstVacResult(2, 0); }, {}, 0},
    };
    auto* scene = new QuitRecordingScene();
    SoundManage* sound = SoundManage::shareSoundManage();
    sound->SetSoundOpen(true);
    for (const QuitCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> events;
        scene->events = &events;
        GameViewBase::m_GlobalInfo.m_iGameType = c.gameType;
        GameViewBase::m_iRoomShowDuiHuanBox = 0;
        view.reset(new RecordingGameView(scene));
        // View and scene write to the same vector, so it shows that the log callback comes before
        // the scene is asked to quit.
        view->sink = &events;
        sound->PlaySoundByFile("click.mp3");
        c.leave(*view);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(GameViewBase::m_iRoomShowDuiHuanBox, c.duiHuanBox);
        // Leaving must empty the sound queue. In the case that does not leave, the click sound
        // stays queued, which shows that the test did queue one.
        EXPECT_EQ(sound->GetQueuedSoundCount(), c.events.empty() ? 1u : 0u);
        sound->StopAllSound();
        // The view holds a pointer to this round's event vector, so it is released before that
        // vector goes out of scope.
        view.reset();
    }
    scene->release();
}

// The mark from an earlier game is cleared when the view enters the running scene, so it lasts
// only until the next game view is shown.
TEST_F(GameViewPumpTest, EntryClearsTheFirstPurchaseMark)
{
    GameViewBase::m_iRoomShowDuiHuanBox = 3;
    makeView();
    host.add(view.get());
    EXPECT_EQ(GameViewBase::m_iRoomShowDuiHuanBox, 0);
}

TEST_F(GameViewPumpTest, BackgroundDropsConnectionsAndQueueSilently)
{
    connectAndReceive(threeMessages());
    view->GameUpdate(0.0f);
    ASSERT_EQ(view->GetQueuedMsgCount(), 2u);
    SoundManage::shareSoundManage()->SetSoundOpen(true);
    SoundManage::shareSoundManage()->PlaySoundByFile("click.mp3");
    view->CallBackGameEnterBackGround();
    EXPECT_FALSE(view->IsMainSocketConnect());
    // Only the connection is closed; the socket object stays, so code that fetches it still gets
    // one.
    EXPECT_NE(view->GetMainSocket(), nullptr);
    EXPECT_EQ(view->GetQueuedMsgCount(), 0u);
    EXPECT_EQ(SoundManage::shareSoundManage()->GetQueuedSoundCount(), 0u);
    EXPECT_TRUE(server.main().waitForClosedByPeer(1, kWait));
    // Coming back neither reconnects nor reports a drop, and the two discarded messages do not
    // reappear: the handled count stays at 1.
    view->CallBackGameEnterForeGround();
    view->GameUpdate(0.0f);
    EXPECT_FALSE(view->IsMainSocketConnect());
    EXPECT_EQ(view->handled.size(), 1u);
    EXPECT_TRUE(view->reports.empty());
    EXPECT_TRUE(view->notices.empty());
}

// With the flag off, the connection and the two queued messages survive and the next pass carries
// on with them. Sounds are stopped in either case.
TEST_F(GameViewPumpTest, BackgroundKeepsConnectionsWhenAskedTo)
{
    connectAndReceive(threeMessages());
    view->GameUpdate(0.0f);
    view->SetCloseSocketInBg(false);
    SoundManage::shareSoundManage()->SetSoundOpen(true);
    SoundManage::shareSoundManage()->PlaySoundByFile("click.mp3");
    view->CallBackGameEnterBackGround();
    EXPECT_TRUE(view->IsMainSocketConnect());
    EXPECT_EQ(view->GetQueuedMsgCount(), 2u);
    EXPECT_EQ(SoundManage::shareSoundManage()->GetQueuedSoundCount(), 0u);
    view->GameUpdate(0.0f);
    EXPECT_EQ(view->handled.size(), 2u);
}

TEST_F(GameViewPumpTest, NetworkTestRoundTripThroughTheServer)
{
    const int64_t base = 1767225600000LL;
    setWallMs(base);
    connectAndReceive({gameMessage(0xA001)});
    host.add(view.get());
    view->StartNetTest(1.0f, 1);
    host.stepSeconds(1.0);
    setWallMs(base + 2000);
    // The server echoes the request; the view answers with the time since its request.
    ASSERT_TRUE(server.main().waitForFrames(2, kWait));
    setWallMs(base + 2040);
    ASSERT_TRUE(passUntil([&] { return server.mainMessages().size() >= 3; }));
    const auto tests = GameTestServer::withId(server.mainMessages(), GameTestServer::kNetTest);
    ASSERT_EQ(tests.size(), 2u);
    // Byte 12 is the first one after the head. It is 0 in a request and 2 in the view's answer to
    // the echo.
    EXPECT_EQ(tests[1][12], 2);
    // Joins the two low bytes of the elapsed time. Going through uint8_t keeps a byte above 127
    // from being sign-extended.
    const uint32_t since = static_cast<uint8_t>(tests[1][16]) | (static_cast<uint8_t>(tests[1][17]) << 8);
    // The clock stands at base + 2040 when the echo is read, and the request may have left up to
    // 1000 ms after base, which gives 2040 - 1000 = 1040 at least.
    EXPECT_GE(since, 1040u);
    // Network-test messages are dealt with on arrival, so only the one game message counts here.
    EXPECT_EQ(view->GetQueuedMsgCount() + view->handled.size(), 1u);
}

TEST_F(GameViewPumpTest, NetworkTestNeedsAnIntervalAboveHalfASecond)
{
    // An echoed request is a request of the server, which starts the count again.
    server.setEchoNetTest(false);
    connectAndReceive({gameMessage(0xA001)});
    host.add(view.get());
    // Half a second is not enough to start a test, so these two seconds must add no request.
    view->StartNetTest(0.5f, 3);
    host.stepSeconds(2.0);
    view->StartNetTest(1.0f, 3);
    host.stepSeconds(3.5);
    // More time after the third request would expose a fourth one or a second delay report. The
    // server's four frames are the authentication request and three tests.
    host.stepSeconds(2.0);
    ASSERT_TRUE(server.main().waitForFrames(4, kWait));
    std::size_t requests = 0;
    for (const std::string& message : GameTestServer::withId(server.mainMessages(), GameTestServer::kNetTest))
        requests += message[12] == 0 ? 1 : 0;
    EXPECT_EQ(requests, 3u);
    EXPECT_EQ(view->delayReports, 1);
}

namespace {

// Finishes after a number of frames and records its start and end.
class TimedAni : public AniBase {
public:
    TimedAni(int frames, std::vector<std::string>* events, std::string name)
        : m_frames(frames), m_events(events), m_name(std::move(name))
    {
    }
    void CallBackAniStart() override { m_events->push_back(m_name + ":start"); }
    void CallBackAniEnd() override { m_events->push_back(m_name + ":end"); }
    // Returning true ends the animation. With 3 frames the counter goes 2, 1, 0, so the third
    // update is the last.
    bool UpdateFrame(float) override { return --m_frames <= 0; }

private:
    int m_frames;
    std::vector<std::string>* m_events;
    std::string m_name;
};

TimedAni* timedAni(int frames, std::vector<std::string>* events, const std::string& name)
{
    auto* animation = new TimedAni(frames, events, name);
    // The creation reference now belongs to the pool, so the caller has to pass the animation to a
    // queue before the pool is next emptied.
    animation->autorelease();
    return animation;
}

} // namespace

TEST_F(GameViewPumpTest, LockPassesBetweenAnimationsWithoutAGap)
{
    connectAndReceive({gameMessage(0xA001)});
    host.add(view.get());
    std::vector<std::string> events;
    AniManage* queue = view->GetAniManage();
    ASSERT_NE(queue, nullptr);
    queue->ShowAni(timedAni(3, &events, "a"), true);
    queue->ShowAni(timedAni(3, &events, "b"), true);
    queue->ShowAni(timedAni(1, &events, "free"), false);
    host.step();
    ASSERT_EQ(GameViewBase::m_iLockMainMsgCount, 1);
    // Two locking animations of three frames each give the bound of 6. If the count fell to 0
    // between them, the loop would stop early and the event list below would be incomplete.
    for (int frame = 0; frame < 6 && GameViewBase::m_iLockMainMsgCount == 1; ++frame) {
        EXPECT_TRUE(view->handled.empty());
        host.step();
    }
    // The animation without a lock starts in the same frame in which the second one ends, and the
    // count is 0 although it is playing.
    EXPECT_EQ(events, (std::vector<std::string>{"a:start", "a:end", "b:start", "b:end", "free:start"}));
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
    host.step(2);
    EXPECT_EQ(view->handled.size(), 1u);
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
}

// Clear() drops both the playing and the waiting animation without giving back the lock that the
// first one took. Whoever clears the queue has to call ClearMainMsgLock() too, or messages stay
// held.
TEST_F(GameViewPumpTest, ClearDuringALockingAnimationKeepsTheLock)
{
    makeView();
    host.add(view.get());
    std::vector<std::string> events;
    view->GetAniManage()->ShowAni(timedAni(100, &events, "a"), true);
    view->GetAniManage()->ShowAni(timedAni(100, &events, "b"), true);
    host.step();
    view->GetAniManage()->Clear();
    EXPECT_EQ(view->GetAniManage()->GetPlaying(), nullptr);
    EXPECT_EQ(view->GetAniManage()->GetWaitingCount(), 0u);
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 1);
    GameViewBase::ClearMainMsgLock();
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
}

TEST_F(GameViewPumpTest, AnimationWithoutAnEndHoldsTheQueue)
{
    connectAndReceive({gameMessage(0xA001)});
    host.add(view.get());
    auto* endless = new AniBase();
    endless->autorelease();
    view->GetAniManage()->ShowAni(endless, true);
    host.step(30);
    EXPECT_TRUE(view->handled.empty());
    // The first call takes the count from 1 to 0. The second finds no lock and must leave 0
    // instead of going negative.
    GameViewBase::UnLockMainMsg();
    GameViewBase::UnLockMainMsg();
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
}

TEST(GameViewExpLevel, Thresholds)
{
    // Pairs on both sides of a limit fix it exactly: 119 is level 1 and 120 level 2, 359 is level
    // 2 and 360 level 3. Negative experience counts as level 1. Level 100 ends at 20009999, and
    // from 20010000 on the result is 0, not 100.
    const std::vector<std::pair<int, int>> cases = {{-5, 1},  {119, 1},        {120, 2},     {359, 2},
                                                    {360, 3}, {840, 4},        {1680, 5},    {3000, 6},
                                                    {20009999, 100}, {20010000, 0}, {INT32_MAX, 0}};
    for (const auto& [exp, level] : cases)
        EXPECT_EQ(GameViewBase::GetNetExpLevel(exp), level) << exp;
}
