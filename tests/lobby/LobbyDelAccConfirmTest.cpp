#include <string>

#include <gtest/gtest.h>

#include "framework/TKConf.h"
#include "lobby/shell/LobbyDelAccConfirm.h"
#include "net/NetWebServices.h"
#include "net/TKHttpClient.h"
#include "support/WebApiBackEnd.h"
#include "tests/lobby/LobbyFixture.h"

namespace {

using eng::test::WebApiBackEnd;
using lobbytest::LobbyFixture;

WebApiBackEnd::Keys backEndKeys()
{
    WebApiBackEnd::Keys keys;
    keys.signSecret = BaseFunc::getSecretKey();
    NetWebKeys::Text("web_client", "sign_constant", keys.packetConstant);
    return keys;
}

// The prompt against the loopback back end.
class LobbyDelAccConfirmTest : public LobbyFixture {
protected:
    LobbyDelAccConfirmTest() : backEnd(backEndKeys())
    {
        TKHttpClient::ResetNameResolution();
        ResetConfState();
        eng::Files::getInstance()->writeStringToFile(backEnd.serverConf(), host.writableFile("server.conf"));
        HttpMgr::RegisterSceneServices();
        startScene();
        UserInfoModel::getInstance()->m_iAccountState = 3;
        prompt = new LobbyDelAccConfirm();
        GameSceneBase::m_pGameScene->addChild(prompt, 300);
        prompt->release();
        host.step(30);
    }
    ~LobbyDelAccConfirmTest() override
    {
        TKWebClient::destroyInstance();
        TKWebClient::ResetFailover();
        TKHttpClient::ResetNameResolution();
        NetWebServices::Reset();
        ResetConfState();
    }
    bool tap(const std::string& button) { return host.tapNode("imgConfirmBG/" + button, prompt->getRootNode()); }
    bool open()
    {
        for (eng::Node* child : GameSceneBase::m_pGameScene->getChildren())
            if (child == prompt)
                return true;
        return false;
    }
    std::size_t cancelRequests()
    {
        std::size_t n = 0;
        for (const WebApiBackEnd::Request& request : backEnd.requests())
            n += request.msgType == LobbyDelAccConfirm::kCancelDeletionMsg && request.record.size() == 148 ? 1 : 0;
        return n;
    }

    WebApiBackEnd backEnd;
    LobbyDelAccConfirm* prompt = nullptr;
};

TEST_F(LobbyDelAccConfirmTest, ACancelThatFailsKeepsThePromptAndASecondOneClosesIt)
{
    EXPECT_FALSE(prompt->getRootNode()->getChildByName("imgConfirmBG")->getChildByName("btnClose")->isVisible());
    backEnd.answerResult(LobbyDelAccConfirm::kCancelDeletionMsg, 5, std::string("busy\0", 5));
    ASSERT_TRUE(tap("btnCancel"));
    EXPECT_EQ(1u, cancelRequests());
    host.step(30);
    EXPECT_TRUE(open());
    EXPECT_EQ(3, UserInfoModel::getInstance()->m_iAccountState);

    backEnd.answerResult(LobbyDelAccConfirm::kCancelDeletionMsg, 0);
    ASSERT_TRUE(tap("btnCancel"));
    EXPECT_EQ(2u, cancelRequests());
    EXPECT_EQ(0, UserInfoModel::getInstance()->m_iAccountState);
    EXPECT_TRUE(host.runUntil([this] { return !open(); }, 60));
}

TEST_F(LobbyDelAccConfirmTest, ConfirmingLogsOutWithoutTellingTheBackEnd)
{
    backEnd.answerResult(LobbyDelAccConfirm::kCancelDeletionMsg, 0);
    ASSERT_TRUE(tap("btnConfirm"));
    host.step(5);
    EXPECT_EQ(0u, cancelRequests());
    EXPECT_EQ(1, DataModel::getInstance()->getAutoLoginStatus());
    EXPECT_EQ(3, UserInfoModel::getInstance()->m_iAccountState);
}

} // namespace
