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
    void CallBackGameError(int type, int code, int code2, std::string text) override
    {
        errors.push_back({type, code, code2});
        texts.push_back(text);
    }
    void CallBackAuthenResult(int result, int a, int b, int c, int serverTime) override
    {
        authen.push_back({result, a, b, c, serverTime});
    }
    void CallBackHandleMainSocketNetMsg(char* msg, int len) override { main.emplace_back(msg, std::size_t(len)); }
    bool CallBackFirstHandleMainSocketNetMsg(char* msg, int len) override
    {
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
        user->m_iVipType = 0x105;
        setWallMs(1767225600000LL);
    }
    ~BettingManagerTest() override
    {
        manager.reset();
        UserInfoModel::destroyInstance();
        DataModel::destroyInstance();
    }

    static void setWallMs(int64_t ms) { eng::Clock::getInstance().setWall(static_cast<double>(ms) / 1000.0); }
    static int64_t wallMs() { return eng::Clock::getInstance().nowMilliseconds(); }

    void target(uint16_t port) { manager->SetCurrentServer(entryOf(port)); }
    static ClientServerInfo entryOf(uint16_t port)
    {
        const betting::ServerEntry entry = betting::loopbackServer(port);
        return ClientServerInfo{entry.ip, entry.port, 0, 0};
    }

    // Starts the server and connects the manager to it.
    void connect(const AuthenAnswer& answer = AuthenAnswer())
    {
        server.setAuthenAnswer(answer);
        ASSERT_TRUE(server.start());
        target(server.port());
        manager->IniMainSocketAuthen(true);
        ASSERT_TRUE(manager->IsMainSocketConnect());
    }
    // Connected on both sockets, the authentication answer released.
    void authenticated()
    {
        ASSERT_NO_FATAL_FAILURE(connect());
        ASSERT_TRUE(stepUntil([&] { return !owner.authen.empty(); }));
        ASSERT_TRUE(manager->IsAllSocketConnect());
        ASSERT_TRUE(server.second().waitForFrames(1, kWait));
        ASSERT_TRUE(stepUntil([&] { return !owner.second.empty(); }));
        owner.second.clear();
    }

    // Frames with the clock standing still until the predicate holds (real-time limit).
    bool stepUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            manager->ReadMsgUpdate(0.0f);
        }
        return true;
    }
    // The main socket's script: feeding the test's messages.
    void feedMain() { server.main().setScript({TcpScriptStep::feed()}); }
    void feed(const std::string& message) { server.main().feed(eng::test::tcpFrame(message)); }

    RecordingOwner owner;
    std::unique_ptr<Manager> manager = std::make_unique<Manager>(&owner);
    GameTestServer server;
};

std::string expectedAuthenRequest(const std::string& token, int lockServer)
{
    std::string body = littleEndian32(4711) + littleEndian32(static_cast<uint32_t>(lockServer));
    body += token + std::string(32 - token.size(), '\0');
    body += std::string("v1.0.0") + std::string(6, '\0');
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
    for (const Case& c : {Case{"token-abc", "token-abc"}, Case{full, full.substr(0, 31)}}) {
        SCOPED_TRACE(c.token);
        std::memcpy(UserInfoModel::getInstance()->m_szToken, c.token.c_str(), c.token.size() + 1);
        GameTestServer local;
        local.setAnswerAuthen(false);
        ASSERT_TRUE(local.start());
        manager = std::make_unique<Manager>(&owner);
        manager->m_iLockServerID = 12;
        target(local.port());
        manager->IniMainSocketAuthen(true);
        ASSERT_TRUE(local.main().waitForFrames(1, kWait));
        EXPECT_EQ(local.mainMessages().at(0), expectedAuthenRequest(c.sent, 12));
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
    EXPECT_EQ(server.secondMessages().at(0), expectedAuthenRequest("token-abc", 0));
    ASSERT_TRUE(stepUntil([&] { return !owner.second.empty(); }));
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
        ASSERT_TRUE(stepUntil([&] { return c.accepted ? got.size() == wanted : !owner.errors.empty(); }));
        if (c.accepted) {
            EXPECT_EQ(got.back(), big);
            EXPECT_TRUE(owner.errors.empty());
        } else {
            const int dropped = c.mainSocket ? JXBBaseGameManage::kMainDropped : JXBBaseGameManage::kSecondDropped;
            EXPECT_EQ(owner.errors.at(0), (std::vector<int>{0, dropped, 0}));
            EXPECT_FALSE(c.mainSocket ? manager->IsMainSocketConnect() : manager->IsAllSocketConnect());
            EXPECT_TRUE(std::none_of(got.begin(), got.end(), [&](const std::string& m) { return m == big; }));
        }
        manager.reset();
    }
}
