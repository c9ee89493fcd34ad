/*
 * Brings the world chat up against a scripted server, goes through the start of the login screen
 * and looks at what is left in the chat singleton. Both tests begin with connectChat and differ in
 * whether the connection is closed before the login starts.
 */
#include <gtest/gtest.h>

#include "backend/DataModel.h"
#include "lobby/social/Lobby_ChatManage.h"
#include "support/ChatTestServer.h"
#include "tests/login/LoginFixture.h"

namespace {

using eng::test::ChatTestServer;

// The login screen, built after a logout, closes a connected world chat and drops its data; a
// chat that is down keeps its data.
class LoginWorldChatTest : public logintest::LoginFixture {
protected:
    LoginWorldChatTest()
    {
        // Destroyed before and after each test, so no connection or message carries over.
        Lobby_ChatManage::destroyInstance();
        UserInfoModel::getInstance()->m_iUserID = 4711;
    }
    ~LoginWorldChatTest() override { Lobby_ChatManage::destroyInstance(); }

    // The chat connected to the scripted server, with one stored message.
    bool connectChat()
    {
        if (!server.start())
            return false;
        DataModel* data = DataModel::getInstance();
        // The room and the server entry share the chat's game id and lead the chat to the scripted
        // server's port.
        data->setGameInfoData({lobbytest::Room(Lobby_ChatManage::kChatGameId, 1, 0, 999999999999LL, 0)});
        data->setServerInfoData({lobbytest::Server(Lobby_ChatManage::kChatGameId, 1, server.port())});
        Lobby_ChatManage* chat = Lobby_ChatManage::shared();
        chat->IniMainSocketAuthen(true);
        // The login answer is only seen if the chat's messages are read on every round.
        const bool up = host.pumpUntil([chat] {
            chat->ReadMsgUpdate();
            return chat->HasLogined();
        });
        chat->m_vcChatMsgDate.emplace_back();
        chat->SendToChatServerMyselfOnline(104, 0, true);
        return up;
    }

    ChatTestServer server;
};

TEST_F(LoginWorldChatTest, TheLoginScreenClosesAConnectedChat)
{
    ASSERT_TRUE(connectChat());
    answerStartUp();
    startLogin();
    ASSERT_NE(nullptr, login());
    Lobby_ChatManage* chat = Lobby_ChatManage::shared();
    EXPECT_FALSE(chat->IsMainSocketConnect());
    EXPECT_TRUE(chat->m_vcChatMsgDate.empty());
    // No longer the 104 reported by connectChat: the location was reset with the messages.
    EXPECT_EQ(999, chat->GetLastLocationGameID());
}

TEST_F(LoginWorldChatTest, AChatThatIsDownKeepsItsData)
{
    ASSERT_TRUE(connectChat());
    Lobby_ChatManage* chat = Lobby_ChatManage::shared();
    chat->CloseAllSocketConnect(false);
    answerStartUp();
    startLogin();
    ASSERT_NE(nullptr, login());
    EXPECT_EQ(1u, chat->m_vcChatMsgDate.size());
    EXPECT_EQ(104, chat->GetLastLocationGameID());
}

} // namespace
