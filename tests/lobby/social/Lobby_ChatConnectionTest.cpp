#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/files/Settings.h"
#include "framework/TKLocalData.h"
#include "tests/lobby/social/ChatServerFixture.h"

namespace chattest {
namespace {

class ChatConnectionTest : public ChatServerFixture {};

// After the game list the chat connects both sockets and authenticates each with the 80-byte
// request; result -1 is success: the lobby location goes out and the connect event is posted.
TEST_F(ChatConnectionTest, TheGameListConnectsAndAuthenticatesBothSockets)
{
    ASSERT_TRUE(serveChat());
    ASSERT_TRUE(connectChat());
    ASSERT_TRUE(server.waitForSecond(chat::kAuthenReq, 1));
    ASSERT_TRUE(server.waitForMain(chat::kMyselfOnline, 1));

    std::string expected(80, '\0');
    expected[0] = 3;
    expected[4] = static_cast<char>(0xA0);
    expected[5] = static_cast<char>(0xFF);
    const int32_t id = kOwnId;
    std::memcpy(&expected[12], &id, 4);
    std::memcpy(&expected[20], "tok-4711-abcdefghijklmnopqrstuvw", 31);
    std::memcpy(&expected[52], "v1.0.0", 6);
    expected[64] = 2;
    expected[65] = 97;
    expected[66] = 1;
    expected[67] = 6;
    expected[68] = 3;
    const int32_t extra = 0x01020304;
    std::memcpy(&expected[72], &extra, 4);
    EXPECT_EQ(expected, server.mainMessages(chat::kAuthenReq).at(0));
    EXPECT_EQ(expected, server.secondMessages(chat::kAuthenReq).at(0));

    const std::string online = server.mainMessages(chat::kMyselfOnline).at(0);
    ASSERT_EQ(24u, online.size());
    EXPECT_EQ(kOwnId, I32At(online, 12));
    EXPECT_EQ(999, I32At(online, 16));
    EXPECT_EQ(0, I32At(online, 20));
    EXPECT_EQ(1, connectEvents);
    EXPECT_TRUE(secondOpen());
}

// The signed result byte decides: below 1 is success, 1 or more refuses and closes both sockets.
TEST_F(ChatConnectionTest, TheAuthenticationResultDecides)
{
    struct Case {
        int result;
        bool accepted;
    };
    const Case cases[] = {{-1, true}, {0, true}, {1, false}, {2, false}, {-128, true}, {127, false}};
    ASSERT_TRUE(serveChat());
    ASSERT_TRUE(fetchGameList());
    Lobby_ChatManage::destroyInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        Lobby_ChatManage::destroyInstance();
        const int events = connectEvents;
        server.setAuthenResult(c.result);
        const std::size_t authens = server.mainMessages(chat::kAuthenReq).size();
        // As the lobby's timer asks.
        LobbyServices::Get().iniChatSocketAuthen(1);
        ASSERT_TRUE(pump([&] { return server.mainMessages(chat::kAuthenReq).size() > authens; }));
        if (c.accepted) {
            ASSERT_TRUE(pump([&] { return connectEvents > events; }));
            EXPECT_TRUE(chatClient()->HasLogined());
        } else {
            ASSERT_TRUE(pump([&] { return !mainOpen(); }));
            EXPECT_FALSE(secondOpen());
            EXPECT_EQ(events, connectEvents);
            EXPECT_FALSE(chatClient()->HasLogined());
        }
    }
}

// Keep-alives go every 10 s of the lobby's clock on each open socket; the first 10 s after the
// first frame.
TEST_F(ChatConnectionTest, KeepAlivesEveryTenSecondsOnEachSocket)
{
    ASSERT_TRUE(serveChat());
    ASSERT_TRUE(connectChat());
    passSeconds(9);
    EXPECT_EQ(0u, server.mainMessages(chat::kKeepAlive).size());
    passSeconds(1);
    ASSERT_TRUE(server.waitForMain(chat::kKeepAlive, 1));
    ASSERT_TRUE(server.waitForSecond(chat::kKeepAlive, 1));
    passSeconds(9);
    passSeconds(1);
    ASSERT_TRUE(server.waitForMain(chat::kKeepAlive, 2));
    ASSERT_TRUE(server.waitForSecond(chat::kKeepAlive, 2));
    ASSERT_TRUE(sentBarrier());
    EXPECT_EQ(2u, server.mainMessages(chat::kKeepAlive).size());
    EXPECT_EQ(2u, server.secondMessages(chat::kKeepAlive).size());
    const std::string keepAlive = server.mainMessages(chat::kKeepAlive).at(0);
    EXPECT_EQ(std::string("\x03\0\0\0\x01\xFF\0\0\0\0\0\0", 12), keepAlive);
}


// With a country the keep-alive also sends a network test, at most 20 per installation: the
// count lives in the stored settings and survives a new client.
TEST_F(ChatConnectionTest, AtMostTwentyNetworkTestsPerInstall)
{
    GameSceneBase::m_GlobalGameInfo.iCountry = 62;
    TKLocalData::sharedLocalData()->setIntegerForKey(Lobby_ChatManage::kNetTestNumKey, 18);
    Lobby_ChatManage::destroyInstance();
    ASSERT_TRUE(serveChat());
    ASSERT_TRUE(connectChat());
    for (int tick = 0; tick < 3; ++tick)
        passSeconds(10);
    ASSERT_TRUE(server.waitForMain(chat::kKeepAlive, 3));
    ASSERT_TRUE(sentBarrier());
    const std::vector<std::string> tests = server.mainMessages(chat::kNetTest);
    ASSERT_EQ(2u, tests.size());
    std::string expected(20, '\0');
    expected[0] = 3;
    expected[4] = 0x05;
    expected[5] = static_cast<char>(0xFF);
    EXPECT_EQ(expected, tests[0]);
    EXPECT_EQ(20, TKLocalData::sharedLocalData()->getIntegerForKey(Lobby_ChatManage::kNetTestNumKey, 0));
    EXPECT_TRUE(server.secondMessages(chat::kNetTest).empty()) << "only on the main socket";

    // A new client on the same stored settings (a restart of the app).
    Lobby_ChatManage::destroyInstance();
    ASSERT_TRUE(connectChat());
    passSeconds(10);
    ASSERT_TRUE(server.waitForMain(chat::kKeepAlive, 4));
    ASSERT_TRUE(sentBarrier());
    EXPECT_EQ(2u, server.mainMessages(chat::kNetTest).size());
    EXPECT_EQ(20, chatClient()->GetNetTestNum());
}

TEST_F(ChatConnectionTest, NoNetworkTestWithoutACountry)
{
    ASSERT_TRUE(serveChat());
    ASSERT_TRUE(connectChat());
    passSeconds(10);
    ASSERT_TRUE(server.waitForMain(chat::kKeepAlive, 1));
    ASSERT_TRUE(sentBarrier());
    EXPECT_TRUE(server.mainMessages(chat::kNetTest).empty());
    EXPECT_EQ(0, TKLocalData::sharedLocalData()->getIntegerForKey(Lobby_ChatManage::kNetTestNumKey, 0));
}

// A server list closes both sockets and connects to its entries in order through the worker;
// its value goes back in the next authentication.
TEST_F(ChatConnectionTest, AServerListTriesItsEntriesInOrder)
{
    ASSERT_TRUE(serveChat());
    ASSERT_TRUE(connectChat());
    const uint16_t dead1 = eng::test::TcpTestServer::unusedPort();
    const uint16_t dead2 = eng::test::TcpTestServer::unusedPort();
    eng::test::LogRecorder logs;
    server.push(chat::serverList(3, {{"127.0.0.1", dead1}, {"127.0.0.1", dead2}, {"127.0.0.1", server.port()}}, 4242));
    ASSERT_TRUE(pump([&] { return connectEvents == 2; }));
    EXPECT_EQ(2u, server.mainConnections());
    ASSERT_TRUE(server.waitForMain(chat::kAuthenReq, 2));
    EXPECT_EQ(4242, I32At(server.mainMessages(chat::kAuthenReq).at(1), 76));
    const std::vector<std::string> lines = logs.lines();
    std::vector<std::string> tried;
    for (const std::string& line : lines)
        if (line.find("Connect room socket.") != std::string::npos)
            tried.push_back(line.substr(line.find("Port:")));
    const std::vector<std::string> expected = {"Port:" + std::to_string(dead1), "Port:" + std::to_string(dead2),
                                               "Port:" + std::to_string(server.port())};
    EXPECT_EQ(expected, tried);
    EXPECT_TRUE(chatClient()->GetRedirectList().empty());
}

// When no entry answers, the scene hears of it (CallBackProxyNotConnectIP with an empty text):
// on a turned lobby it turns back and refreshes the lobby.
TEST_F(ChatConnectionTest, ASequenceWithoutAnyServerTellsTheScene)
{
    ASSERT_TRUE(serveChat());
    ASSERT_TRUE(connectChat());
    std::vector<TKGameLayer*> refreshed;
    SceneServices::Get().lobbyDelayRefresh = [&](TKGameLayer* lobby) { refreshed.push_back(lobby); };
    LobbyLayer* lobby = openChatLobby();
    GameSceneBase::m_pLobbyView = lobby;
    GameSceneBase::m_iGameOrientation = 1;
    server.push(chat::serverList(2, {{"127.0.0.1", eng::test::TcpTestServer::unusedPort()},
                                     {"127.0.0.1", eng::test::TcpTestServer::unusedPort()}}));
    ASSERT_TRUE(pump([&] { return !refreshed.empty(); }));
    EXPECT_EQ(lobby, refreshed.at(0));
    EXPECT_FALSE(mainOpen());
    EXPECT_EQ(1u, server.mainConnections());
    GameSceneBase::m_pLobbyView = nullptr;
}

// Count 0 (and -1, -2) closes both sockets and leaves the chat down until the lobby's timer 200.
TEST_F(ChatConnectionTest, AnEmptyServerListStaysDownUntilTheLobbyTimer)
{
    for (int count : {0, -1, -2}) {
        SCOPED_TRACE(count);
        Lobby_ChatManage::destroyInstance();
        server.stop();
        ASSERT_TRUE(serveChat());
        ASSERT_TRUE(connectChat());
        LobbyLayer* lobby = openChatLobby();
        const std::size_t connections = server.mainConnections();
        server.push(chat::serverList(count, {}));
        ASSERT_TRUE(pump([&] { return !mainOpen(); }));
        EXPECT_FALSE(secondOpen());
        passSeconds(19);
        EXPECT_EQ(connections, server.mainConnections());
        EXPECT_FALSE(Lobby_ChatManage::IsAsyncConnectPending());
        const int events = connectEvents;
        passSeconds(1);
        ASSERT_TRUE(authenticatedAfter(events));
        EXPECT_EQ(connections + 1, server.mainConnections());
        lobby->removeFromParent();
    }
}

// The second port refused: the main socket carries the chat; nothing comes for bulletins.
TEST_F(ChatConnectionTest, ARefusedSecondPortKeepsTheChat)
{
    ASSERT_TRUE(serveChat(ChatTestServer::Second::Refuse));
    ASSERT_TRUE(connectChat());
    EXPECT_FALSE(secondOpen());
    ASSERT_TRUE(pushAndSync(chat::contentNotice(Sender(900, "still here"))));
    ASSERT_EQ(1u, chatClient()->m_vcChatMsgDate.size());
    EXPECT_EQ("still here", chatClient()->m_vcChatMsgDate[0].strContent);
    passSeconds(10);
    ASSERT_TRUE(server.waitForMain(chat::kKeepAlive, 1));
    EXPECT_EQ(0u, server.secondConnections());
}

// A kick-out closes both sockets unless its kind is 2.
TEST_F(ChatConnectionTest, KickOutKinds)
{
    struct Case {
        int kind;
        bool stays;
    };
    const Case cases[] = {{0, false}, {1, false}, {2, true}, {3, false}, {0x0102, false}};
    ASSERT_TRUE(serveChat());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        if (!mainOpen()) {
            ASSERT_TRUE(connectChat());
        }
        if (c.stays) {
            ASSERT_TRUE(pushAndSync(chat::kickOut(c.kind, "bye")));
            EXPECT_TRUE(mainOpen());
            EXPECT_TRUE(secondOpen());
        } else {
            server.push(chat::kickOut(c.kind, "bye"));
            ASSERT_TRUE(pump([&] { return !mainOpen(); }));
            EXPECT_FALSE(secondOpen());
        }
    }
}

// 10240 bytes is the largest message; one more byte closes its socket.
TEST_F(ChatConnectionTest, TheLargestMessageIsTenKilobytes)
{
    ASSERT_TRUE(serveChat());
    ASSERT_TRUE(connectChat());
    std::string largest = chat::contentNotice(Sender(900, "large"));
    largest.resize(10240, '\0');
    ASSERT_TRUE(pushAndSync(largest));
    ASSERT_EQ(1u, postedMessages().size());
    EXPECT_EQ("large", postedMessages()[0].strContent);

    std::string tooLarge = chat::contentNotice(Sender(900, "too large"));
    tooLarge.resize(10241, '\0');
    server.push(tooLarge);
    ASSERT_TRUE(pump([&] { return !mainOpen(); }));
    EXPECT_EQ(1u, postedMessages().size());
    EXPECT_TRUE(secondOpen()) << "only the socket that got it";
}

// The server drops both sockets: the chat stays down until the lobby's timer connects it again;
// new messages arrive, the history of the new connection is ignored.
TEST_F(ChatConnectionTest, AfterADropTheLobbyTimerReconnects)
{
    ASSERT_TRUE(serveChat());
    ASSERT_TRUE(connectChat());
    LobbyLayer* lobby = openChatLobby();
    EXPECT_EQ(1u, stripsBuilt()) << "the strip is up with the chat";
    ASSERT_TRUE(pushAndSync(chat::contentNotice(Sender(900, "before"))));
    server.drop();
    ASSERT_TRUE(pump([&] { return !mainOpen() && !secondOpen(); }));
    EXPECT_FALSE(chatClient()->HasLogined());
    server.setAfterAuthen({chat::history({Sender(901, "old one"), Sender(902, "old two")})});
    passSeconds(20);
    ASSERT_TRUE(authenticatedAfter(1));
    EXPECT_EQ(2u, server.mainConnections());
    ASSERT_TRUE(pushAndSync(chat::contentNotice(Sender(903, "after"))));
    ASSERT_EQ(2u, chatClient()->m_vcChatMsgDate.size());
    EXPECT_EQ("before", chatClient()->m_vcChatMsgDate[0].strContent);
    EXPECT_EQ("after", chatClient()->m_vcChatMsgDate[1].strContent);
    EXPECT_EQ(0u, countPosted("old one"));
    EXPECT_EQ(1u, stripsBuilt());
    EXPECT_EQ(2, connectEvents);
    lobby->removeFromParent();
}

// The authenticated flag outlives a connection: on the next one HasLogined() holds as soon as the
// main socket is open, before that connection's own result; the result then posts the event.
TEST_F(ChatConnectionTest, HasLoginedHoldsOnANewConnectionBeforeItsResult)
{
    ASSERT_TRUE(serveChat());
    ASSERT_TRUE(connectChat());
    server.drop();
    ASSERT_TRUE(pump([&] { return !mainOpen() && !secondOpen(); }));
    server.setAnswerAuthen(false);
    LobbyServices::Get().iniChatSocketAuthen(1);
    ASSERT_TRUE(pump([&] { return chatClient()->HasLogined(); }));
    ASSERT_TRUE(server.waitForMain(chat::kAuthenReq, 2));
    ASSERT_TRUE(sync());
    EXPECT_EQ(1, connectEvents) << "no result on the new connection yet";
    EXPECT_EQ(1u, server.mainMessages(chat::kMyselfOnline).size());

    ASSERT_TRUE(pushAndSync(chat::authenRes(-1)));
    EXPECT_EQ(2, connectEvents);
    ASSERT_TRUE(server.waitForMain(chat::kMyselfOnline, 2));
}

// Once a message has closed the sockets, what came behind it in the same read belongs to the
// closed connection and is dropped.
TEST_F(ChatConnectionTest, NothingIsHandledAfterAMessageThatClosedTheSockets)
{
    const std::pair<const char*, std::string> cases[] = {
        {"kick-out", chat::kickOut(0, "bye")},
        {"refusal", chat::authenRes(1)},
        {"empty server list", chat::serverList(0, {})},
    };
    ASSERT_TRUE(serveChat());
    ASSERT_TRUE(connectChat());
    for (const auto& [label, closing] : cases) {
        SCOPED_TRACE(label);
        if (!mainOpen()) {
            const int before = connectEvents;
            LobbyServices::Get().iniChatSocketAuthen(1);
            ASSERT_TRUE(authenticatedAfter(before));
        }
        const int events = connectEvents;
        server.pushBytes(eng::test::tcpFrame(closing) + eng::test::tcpFrame(chat::contentNotice(Sender(900, "late"))) +
                         eng::test::tcpFrame(chat::authenRes(-1)));
        ASSERT_TRUE(pump([&] { return !mainOpen(); }));
        EXPECT_FALSE(secondOpen());
        EXPECT_TRUE(chatClient()->m_vcChatMsgDate.empty());
        EXPECT_EQ(0u, countPosted("late"));
        EXPECT_EQ(events, connectEvents);
        EXPECT_FALSE(chatClient()->HasLogined());
    }
}

// Entering the lobby with the chat logged in builds the strip and reports the lobby (999).
TEST_F(ChatConnectionTest, EnteringTheLobbyReportsItsPlace)
{
    ASSERT_TRUE(serveChat());
    ASSERT_TRUE(connectChat());
    ASSERT_TRUE(server.waitForMain(chat::kMyselfOnline, 1));
    LobbyLayer* lobby = openChatLobby();
    ASSERT_TRUE(server.waitForMain(chat::kMyselfOnline, 2));
    EXPECT_EQ(999, I32At(server.mainMessages(chat::kMyselfOnline).at(1), 16));
    EXPECT_EQ(1u, stripsBuilt());
    lobby->removeFromParent();
}

// A second request while a connect is pending takes the data model's server as the current one
// but starts no second connect; the pending one goes on and its result is taken by the pump.
TEST_F(ChatConnectionTest, ARequestWhileAConnectIsPendingStartsNoOther)
{
    ASSERT_TRUE(serveChat());
    ASSERT_TRUE(connectChat());
    chatClient()->CloseAllSocketConnect(false);
    eng::test::LogRecorder logs;
    chatClient()->IniMainSocketAuthen(true);
    const uint16_t other = eng::test::TcpTestServer::unusedPort();
    DataModel::getInstance()->setServerInfoData({lobbytest::Server(Lobby_ChatManage::kChatGameId, 1, other)});
    chatClient()->IniMainSocketAuthen(true);
    EXPECT_EQ(other, chatClient()->GetCurrentServer().iPort);
    EXPECT_FALSE(mainOpen()) << "nothing is read or sent before the pump takes the new pair";
    ASSERT_TRUE(pump([&] { return chatClient()->HasLogined() && connectEvents == 2; }));
    EXPECT_EQ(2u, server.mainConnections());
    EXPECT_EQ(1, logs.count("Connect room socket."));
    EXPECT_EQ(other, chatClient()->GetCurrentServer().iPort);
}


// The lobby shown before the chat is up: the connect event builds the strip, reports the lobby
// and starts timer 200, whose tick asks for nothing while the chat is up.
TEST_F(ChatConnectionTest, TheConnectEventBuildsTheStripOfAnOpenLobby)
{
    ASSERT_TRUE(serveChat());
    LobbyLayer* lobby = openChatLobby();
    EXPECT_EQ(0u, stripsBuilt());
    ASSERT_TRUE(connectChat());
    EXPECT_EQ(1u, stripsBuilt());
    ASSERT_TRUE(server.waitForMain(chat::kMyselfOnline, 2)) << "the chat's own report and the lobby's";
    for (const std::string& report : server.mainMessages(chat::kMyselfOnline))
        EXPECT_EQ(999, I32At(report, 16));
    passSeconds(40);
    ASSERT_TRUE(sentBarrier());
    EXPECT_EQ(2u, server.mainMessages(chat::kMyselfOnline).size());
    EXPECT_EQ(1u, server.mainConnections());
    EXPECT_EQ(1u, stripsBuilt());
    lobby->removeFromParent();
}


// The server goes down and refuses: a request fails and the chat stays down; once it listens
// again on its ports the next request connects (what it recorded before stays).
TEST_F(ChatConnectionTest, ARefusingServerThenARestart)
{
    ASSERT_TRUE(serveChat());
    ASSERT_TRUE(connectChat());
    server.refuse();
    ASSERT_TRUE(pump([&] { return !mainOpen() && !secondOpen(); }));
    eng::test::LogRecorder logs;
    LobbyServices::Get().iniChatSocketAuthen(1);
    ASSERT_TRUE(pump([&] { return logs.count("no chat server answered") == 1; }));
    EXPECT_FALSE(mainOpen());
    EXPECT_FALSE(Lobby_ChatManage::IsAsyncConnectPending());

    ASSERT_TRUE(server.restart());
    LobbyServices::Get().iniChatSocketAuthen(1);
    ASSERT_TRUE(pump([&] { return connectEvents == 2; }));
    EXPECT_TRUE(secondOpen());
    EXPECT_EQ(2u, server.mainMessages(chat::kAuthenReq).size());
    EXPECT_EQ(2u, server.mainConnections());
}

} // namespace
} // namespace chattest
