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
    ASSERT_TRUE(sync());
    EXPECT_EQ(2u, server.mainMessages(chat::kKeepAlive).size());
    EXPECT_EQ(2u, server.secondMessages(chat::kKeepAlive).size());
    const std::string keepAlive = server.mainMessages(chat::kKeepAlive).at(0);
    EXPECT_EQ(std::string("\x03\0\0\0\x01\xFF\0\0\0\0\0\0", 12), keepAlive);
}

} // namespace
} // namespace chattest
