/*
 * Drives a recording betting view through a scripted server: connecting, authentication, probes
 * and reconnection, player and chat messages, and the ways of leaving. Most tests call
 * authenticated() first, then feed a message and pump the host until a hook, a prompt or a model
 * field shows its effect. Hooks() records what the view announced, boxes() the prompts shown, and
 * lobbyCalls what reached the lobby, while later.boxAction stands for the player's tap on the last
 * prompt. Absence can't be waited for, so those checks step a few frames or feed a later message
 * as a marker.
 */
#include "BettingViewFixture.h"

#include "games/betting_frame/QZB_NetworkStatusNode.h"
#include "engine/2d/Label.h"
#include "engine/base/NotificationCenter.h"

using namespace bettingview;

namespace {

constexpr double kProbe = QZB_GameView::kProbeInterval;

} // namespace

TEST_F(BettingViewTest, AcceptedAuthenticationShowsTheViewAndTellsTheLobby)
{
    // The ASSERTs inside authenticated() only return from that helper, so this wrapper is what
    // stops the test when connecting failed.
    ASSERT_NO_FATAL_FAILURE(authenticated());
    EXPECT_TRUE(lobbyCalled("authen:0:1002"));
    EXPECT_TRUE(Has("reset"));
    EXPECT_EQ(logic()->m_iLockMainMsgCount, 0);
    EXPECT_EQ(logic()->GetCurServerTime(), 5000);
    ASSERT_EQ(sent(GameTestServer::kAuthenReq).size(), 1u);
    EXPECT_EQ(sent(GameTestServer::kAuthenReq)[0][64], 1); // the game version
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(view->getChildByName("dimLayer")->getLocalZOrder(), -1);
    EXPECT_EQ(view->GetTopLayer()->getLocalZOrder(), QZB_GameView::kTopLayerZOrder);
}

// The view's own authentication takes the start record and the device record; only sockets 0 and 1.
TEST_F(BettingViewTest, TheViewsAuthenticationCarriesTheStartAndDeviceRecords)
{
    ASSERT_NO_FATAL_FAILURE(authenticated());
    // With the server silent, the requests sent below bring no answers that would change the view
    // while its bytes are compared.
    server.setAnswerAuthen(false);
    ns_bgame_qz_game::B_GlobalInfo& info = logic()->GetBaseInfo();
    info.m_iUserID = 0x01020304;
    std::memcpy(info.m_szUserToken, "abcdefghijklmnopqrst", 20); // fills the field, no zero
    std::memcpy(info.m_szVersion, "v9.8.7-release-long", 20);
    // Two bytes wide on purpose: the request has one byte for it, so 0x1207 arrives as 7, just as
    // the language 0x105 arrives as 5.
    info.m_iVipType = 0x1207;
    logic()->m_iLockServerID = 77;
    GlobalGameInfo& device = GameSceneBase::m_GlobalGameInfo;
    // The device record is static and outlives this test. It is put back before the first ASSERT
    // after the sends, since a failing ASSERT returns at once and would leave the changed values
    // to later tests.
    const GlobalGameInfo saved = device;
    device.cClientKind = 9;
    device.iLanguage = 0x105;
    device.iAuthenExtra = -3;
    // authenticated() has already sent a request, so both sockets are measured against the counts
    // from before.
    const std::size_t before = sent(GameTestServer::kAuthenReq).size();
    const std::size_t secondBefore = GameTestServer::withId(server.secondMessages(), GameTestServer::kAuthenReq).size();
    view->SendAuthenReq(0);
    view->SendAuthenReq(1);
    // Socket 2 must send nothing. That is checked at the end, where the main count is still just
    // one higher after three more frames.
    view->SendAuthenReq(2);
    device = saved;
    ASSERT_TRUE(host.pumpUntil([&] { return sent(GameTestServer::kAuthenReq).size() == before + 1; }));
    const std::string req = sent(GameTestServer::kAuthenReq).back();
    ASSERT_EQ(80u, req.size());
    auto i32 = [&](std::size_t at) {
        int32_t v = 0;
        std::memcpy(&v, req.data() + at, 4);
        return v;
    };
    EXPECT_EQ(3, req[0]);
    EXPECT_EQ(0x01020304, i32(12));
    EXPECT_EQ(77, i32(16));
    // The string is read up to the first zero byte. The token fills bytes 20 to 39 without a
    // terminator, so the match also needs byte 40 to be zero.
    EXPECT_EQ(std::string("abcdefghijklmnopqrst"), std::string(req.data() + 20));
    EXPECT_EQ(std::string(12, '\0'), req.substr(40, 12));
    // The version has 12 bytes, 52 to 63. The longer text is cut to 11 characters so that byte 63
    // stays zero and the text doesn't run into the game version at 64.
    EXPECT_EQ(std::string("v9.8.7-rele"), std::string(req.data() + 52));
    EXPECT_EQ(1, req[64]); // the game version
    EXPECT_EQ(7, req[65]);
    EXPECT_EQ(1, req[66]);
    EXPECT_EQ(9, req[67]);
    EXPECT_EQ(5, req[68]);
    EXPECT_EQ(-3, i32(72));
    EXPECT_EQ(0, i32(76));
    ASSERT_TRUE(host.pumpUntil([&] {
        return GameTestServer::withId(server.secondMessages(), GameTestServer::kAuthenReq).size() == secondBefore + 1;
    }));
    EXPECT_EQ(req, GameTestServer::withId(server.secondMessages(), GameTestServer::kAuthenReq).back());
    // Gives a request wrongly sent for socket 2 time to arrive before the main socket is counted
    // again.
    host.step(3);
    EXPECT_EQ(before + 1, sent(GameTestServer::kAuthenReq).size());
}

TEST_F(BettingViewTest, RefusedAuthenticationsShowTheirTextAndLeave)
{
    struct Case {
        int result;
        std::string text;
    };
    // Results 1 and 2 have texts of their own; 3 stands for a code without one, whose number is
    // put into the prompt.
    for (const Case& c : {Case{1, "text13"}, Case{2, "text7"}, Case{3, "error code:[3]"}}) {
        SCOPED_TRACE(c.result);
        GameTestServer local;
        AuthenAnswer answer;
        answer.result = static_cast<int8_t>(c.result);
        answer.gameId = 1001;
        answer.serverId = 44;
        answer.lockServerId = 9;
        local.setAuthenAnswer(answer);
        ASSERT_TRUE(local.start());
        // Drops the servers listed by the previous case, so that the view can only find this
        // case's local server.
        DataModel::destroyInstance();
        listServer(kServerId, local.port());
        lobbyCalls.clear();
        enter();
        ASSERT_TRUE(host.pumpUntil([&] { return !boxes().empty(); }));
        EXPECT_EQ(boxes(), std::vector<std::string>{box(c.text)});
        EXPECT_FALSE(view->isVisible());
        EXPECT_TRUE(lobbyCalled("authen:" + std::to_string(c.result) + ":1001"));
        // Only result 1 is checked for the way back: the game, server and lock server of the
        // answer are kept in the user model.
        if (c.result == 1) {
            EXPECT_EQ(UserInfoModel::getInstance()->m_iBackGameID, 1001);
            EXPECT_EQ(UserInfoModel::getInstance()->m_iBackServerID, 44);
            EXPECT_EQ(UserInfoModel::getInstance()->m_iBackCenterServerID, 9);
        }
        // The prompt's action takes the view out of its parent, which may release the last
        // reference. This one keeps the object alive for the getParent() check.
        eng::RefPtr<RecordingView> keep(view);
        later.boxAction();
        EXPECT_EQ(view->getParent(), nullptr);
        EXPECT_TRUE(lobbyCalled("failed"));
        // keep ends with this block, so the fixture's plain pointer is cleared rather than left
        // pointing at a released view.
        view = nullptr;
    }
}

// Which server is chosen from the game's rooms, and when nothing is connected (129).
TEST_F(BettingViewTest, ServerChoiceByLockAndOpeningHours)
{
    // The clock is fixed because opening hours depend on it: at 10:00 with no zone offset, a room
    // open for 1 hour is closed and one open for 24 is open.
    host.setWall(1767225600.0 + 10 * 3600); // 10:00 UTC
    host.setTimeZoneOffset(0);
    struct Case {
        const char* name;
        int lock;
        int lookFor;
        int firstOpenHours; // the first listed server (the scripted one); the second is always open
        bool rooms;
        bool connects;
    };
    // Without a lock the first listed server is taken even when closed. With a lock the looked-for
    // server must be in the list: kServerId is found, 77 is not, and no connection is tried.
    const Case cases[] = {
        {"open", 0, 0, 24, true, true},
        {"first closed, second open: still the first", 0, 0, 1, true, true},
        {"lock server listed", 5, kServerId, 24, true, true},
        {"lock server not listed", 5, 77, 24, true, false},
        {"no room", 0, 0, 24, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameTestServer local;
        ASSERT_TRUE(local.start());
        DataModel::destroyInstance();
        listServer(kServerId, local.port(), 3, c.firstOpenHours);
        // Nothing listens on the second server's port, so a frame reaching the local server proves
        // that the first one was chosen.
        listServer(kServerId + 1, eng::test::TcpTestServer::unusedPort());
        if (!c.rooms)
            DataModel::getInstance()->m_vcRoomInfo.clear();
        later.calls.clear();
        enter(c.lock, c.lookFor);
        if (c.connects) {
            ASSERT_TRUE(local.main().waitForFrames(1, 5.0));
            EXPECT_TRUE(host.pumpUntil([&] { return view->isVisible(); }));
            std::string request = local.mainMessages()[0];
            int32_t lock = 0;
            // Bytes 16 to 19 of the request hold the lock server. It is the lock value that is
            // sent, 5 in the listed case, and not the server looked for.
            std::memcpy(&lock, request.data() + 16, 4);
            EXPECT_EQ(lock, c.lock);
        } else {
            // A few frames in which a wrongly started connection would show up in the server's
            // accepted count.
            host.step(3);
            EXPECT_EQ(boxes(), std::vector<std::string>{box("text11")});
            EXPECT_EQ(local.main().acceptedConnections(), 0u);
        }
        // The view is taken down before the local server it talks to goes out of scope and before
        // the next case enters a new one.
        view->removeFromParent();
        view = nullptr;
    }
}

TEST_F(BettingViewTest, NoServerAnsweringShowsTheAddressAndText8)
{
    // A port without a listener makes the connection fail, and the prompt must name the address
    // that was tried in front of the text.
    const uint16_t port = eng::test::TcpTestServer::unusedPort();
    listServer(kServerId, port);
    enter();
    ASSERT_TRUE(host.pumpUntil([&] { return !boxes().empty(); }));
    EXPECT_EQ(boxes(), std::vector<std::string>{box("[127.0.0.1:" + std::to_string(port) + "]text8")});
}

// One kind of kick-out: whether the main socket stays connected, and where the prompt's action
// leads.
struct KickOutCase {
    int kind;
    bool connected;
    std::string after; // "" stays, "logout" the login screen, "lobby" the lobby
};

// Adds the parameter to the common fixture, so each kind runs with a fresh view and server.
class BettingKickOutTest : public BettingViewTest, public ::testing::WithParamInterface<KickOutCase> {};

TEST_P(BettingKickOutTest, KickOutByKind)
{
    const KickOutCase c = GetParam();
    ASSERT_NO_FATAL_FAILURE(authenticated());
    later.calls.clear();
    feed(betting::kickOut(c.kind, 7, "Bye now"));
    ASSERT_TRUE(host.pumpUntil([&] { return !boxes().empty(); }));
    EXPECT_EQ(boxes(), std::vector<std::string>{box("Bye now")});
    EXPECT_EQ(logic()->IsMainSocketConnect(), c.connected);
    eng::RefPtr<RecordingView> keep(view);
    lobbyCalls.clear();
    // A kind that keeps the player in the game may leave no action on its prompt, and calling an
    // empty one would fail.
    if (later.boxAction)
        later.boxAction();
    EXPECT_EQ(lobbyCalled("logout"), c.after == "logout");
    // The view must leave its parent exactly when a destination is named; an empty one means that
    // it stays.
    EXPECT_EQ(view->getParent() == nullptr, !c.after.empty());
    if (!view->getParent())
        view = nullptr;
}

// Kind 2 only informs and keeps the connection. Kinds 1 and 3 close it, and the prompt then leads
// to the login screen or to the lobby.
INSTANTIATE_TEST_SUITE_P(Kinds, BettingKickOutTest,
                         ::testing::Values(KickOutCase{2, true, ""}, KickOutCase{1, false, "logout"},
                                           KickOutCase{3, false, "lobby"}));

TEST_F(BettingViewTest, ProbesAfterGameInfoShowTheDelay)
{
    ASSERT_NO_FATAL_FAILURE(authenticated());
    ASSERT_TRUE(feedUntil(betting::gameInfo(77), [&] { return Has("gameInfo"); }));
    EXPECT_EQ(QZB_RoomInfo::sharedRoomInfo()->m_iGameInfoValue, 77);
    EXPECT_STREQ(QZB_RoomInfo::sharedRoomInfo()->m_szGameInfo, "info");
    // The server echoes the probe: an answer of kind 2 goes back with the delay.
    ASSERT_TRUE(host.pumpUntil([&] { return sent(GameTestServer::kNetTest).size() >= 2; }));
    const std::vector<std::string> tests = sent(GameTestServer::kNetTest);
    // Byte 12 is the kind: 0 in the view's own probe, 2 in the message that returns the measured
    // delay after the echo.
    EXPECT_EQ(tests[0][12], 0);
    EXPECT_EQ(tests[1][12], 2);
    EXPECT_TRUE(Has("delay0"));
    EXPECT_TRUE(view->GetTopLayer()->GetNetNode()->isVisible());
    EXPECT_EQ(view->GetTopLayer()->GetNetNode()->GetDelayLabel()->getString(), "0MS");
    EXPECT_EQ(view->GetUnansweredProbes(), 0);
}

TEST_F(BettingViewTest, ThreeUnansweredProbesBringTheLossPromptAndReconnectRestores)
{
    server.setEchoNetTest(false);
    ASSERT_NO_FATAL_FAILURE(authenticated());
    ASSERT_TRUE(feedUntil(betting::gameInfo(), [&] { return Has("gameInfo"); }));
    // The first probe goes out with the game info and the second one interval later, so two are
    // open just before the second interval ends. The third tick, 0.2 seconds on, finds both
    // unanswered and raises the prompt.
    host.stepSeconds(2 * kProbe - 0.1);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(view->GetUnansweredProbes(), 2);
    host.stepSeconds(0.2);
    ASSERT_EQ(boxes(), std::vector<std::string>{box("text14")});
    EXPECT_EQ(later.calls.back(), "boxCloseAnimated:0") << "the prompt closes without its animation";
    EXPECT_EQ(view->GetNetworkLost(), 1u);
    EXPECT_FALSE(logic()->IsMainSocketConnect());
    EXPECT_FALSE(logic()->IsAllSocketConnect());
    EXPECT_EQ(logic()->GetQueuedMsgCount(), 0u);

    // Reconnect: the connection sequence again, then 0xE007 clears the loss.
    Hooks().clear();
    // The tap only starts the connecting. The sockets and the reset hook come frames later, hence
    // the pumping below.
    later.boxAction();
    host.stepSeconds(0.1);
    ASSERT_TRUE(host.pumpUntil([&] { return Has("reset") && logic()->IsAllSocketConnect(); }));
    // Offset 16 is where the part begins, right behind the head and the offset field.
    ASSERT_TRUE(feedUntil(betting::againLogin(16, "part"), [&] { return Has("again:part"); }));
    EXPECT_EQ(view->GetNetworkLost(), 0u);
}

// An animation's hold outlives the loss prompt: the reconnect's answer waits for the animation's end.
TEST_F(BettingViewTest, AHoldRunningWhenTheConnectionIsLostStaysUp)
{
    server.setEchoNetTest(false);
    ASSERT_NO_FATAL_FAILURE(authenticated());
    ASSERT_TRUE(feedUntil(betting::gameInfo(), [&] { return Has("gameInfo"); }));
    // Stands for an animation that is holding the main queue when the connection goes.
    logic()->m_iLockMainMsgCount = 1;
    host.stepSeconds(2 * kProbe + 0.1);
    ASSERT_EQ(boxes(), std::vector<std::string>{box("text14")});
    // The loss empties the queue but leaves the hold count alone. Were the count cleared too, the
    // animation's own decrement would later take it below zero.
    EXPECT_EQ(logic()->GetQueuedMsgCount(), 0u);
    EXPECT_EQ(logic()->m_iLockMainMsgCount, 1);

    Hooks().clear();
    later.boxAction();
    host.stepSeconds(0.1);
    // The new authentication answer has arrived but is stuck behind the hold, and five more frames
    // must not release it.
    ASSERT_TRUE(host.pumpUntil([&] { return logic()->GetQueuedMsgCount() == 1; }));
    host.step(5);
    EXPECT_FALSE(Has("reset"));
    // What the end of the animation does: at 0 the waiting answer is handled and the sequence goes
    // on.
    --logic()->m_iLockMainMsgCount;
    ASSERT_TRUE(host.pumpUntil([&] { return Has("reset") && logic()->IsAllSocketConnect(); }));

    // The game's own background step keeps the holds too.
    logic()->m_iLockMainMsgCount = 2;
    view->CallBackGameEnterBackGround();
    EXPECT_FALSE(logic()->IsMainSocketConnect());
    EXPECT_EQ(logic()->m_iLockMainMsgCount, 2);
}

TEST_F(BettingViewTest, AnAnswerAfterTwoUnansweredProbesKeepsTheConnection)
{
    server.setEchoNetTest(false);
    ASSERT_NO_FATAL_FAILURE(authenticated());
    ASSERT_TRUE(feedUntil(betting::gameInfo(), [&] { return Has("gameInfo"); }));
    // Just past one interval two probes are open, the last state in which an answer still prevents
    // the prompt.
    host.stepSeconds(kProbe + 0.1);
    EXPECT_EQ(view->GetUnansweredProbes(), 2);
    ASSERT_TRUE(feedUntil(betting::netTest(0), [&] { return view->GetUnansweredProbes() == 0; }));
    // The answer set the count to 0, so two more intervals bring it only to 2 again, one tick
    // short of the loss.
    host.stepSeconds(2 * kProbe);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(BettingViewTest, MainDropWhileLostShowsText17AndHoldsTheQueue)
{
    server.setEchoNetTest(false);
    ASSERT_NO_FATAL_FAILURE(authenticated());
    ASSERT_TRUE(feedUntil(betting::gameInfo(), [&] { return Has("gameInfo"); }));
    host.stepSeconds(2 * kProbe + 0.1);
    ASSERT_EQ(boxes().size(), 1u);
    later.boxAction(); // reconnect
    host.stepSeconds(0.1);
    // The sockets are back, but no againLogin message has been fed, which is what clears the loss.
    // The close below therefore meets a view that still counts as lost.
    ASSERT_TRUE(host.pumpUntil([&] { return logic()->IsAllSocketConnect(); }));
    server.main().feedClose();
    ASSERT_TRUE(host.pumpUntil([&] { return boxes().size() == 2; }));
    EXPECT_EQ(boxes()[1], box("text17"));
    // The drop puts a hold on the queue, so messages already received are not handled behind the
    // prompt.
    EXPECT_EQ(logic()->m_iLockMainMsgCount, 1);
    eng::RefPtr<RecordingView> keep(view);
    later.boxAction();
    EXPECT_EQ(view->getParent(), nullptr);
    view = nullptr;
}

TEST_F(BettingViewTest, ReconnectAnswerHandsOnOnlyAPartInsideTheMessage)
{
    ASSERT_NO_FATAL_FAILURE(authenticated());
    struct Case {
        int offset;
        bool handed;
    };
    // 16 bytes of head and offset, then "ab" and its zero: 19 bytes.
    for (const Case& c : {Case{16, true}, Case{19, false}, Case{4, false}, Case{-3, false}, Case{500, false}}) {
        SCOPED_TRACE(c.offset);
        Hooks().clear();
        feed(betting::againLogin(c.offset, std::string("ab", 3)));
        // A marker: messages are handled in order, so once the game info hook appears the
        // reconnect answer before it has been dealt with, handed on or not.
        feed(betting::gameInfo());
        ASSERT_TRUE(host.pumpUntil([&] { return Has("gameInfo"); }));
        EXPECT_EQ(Has("again:ab"), c.handed);
    }
}

TEST_F(BettingViewTest, PlayerRecordsRefreshAndLevelUp)
{
    ASSERT_NO_FATAL_FAILURE(authenticated());
    betting::PlayerRecord other;
    other.userId = kOtherId;
    other.coins = 1;
    // Another player's record calls its hook but must leave the own record and the lobby's coins
    // as they were.
    ASSERT_TRUE(feedUntil(betting::playerInfo(other), [&] { return Has("otherPlayer"); }));
    EXPECT_EQ(QZB_RoomInfo::sharedRoomInfo()->m_stSelf.m_iUserID, 0);
    EXPECT_EQ(UserInfoModel::getInstance()->m_lCoins, 10000);

    betting::PlayerRecord own;
    own.userId = kOwnId;
    own.coins = 2500;
    own.level = 7;
    ASSERT_TRUE(feedUntil(betting::playerInfo(own), [&] { return Has("ownPlayer"); }));
    EXPECT_EQ(QZB_RoomInfo::sharedRoomInfo()->m_stSelf.m_llMoney, 2500);
    EXPECT_EQ(UserInfoModel::getInstance()->m_lCoins, 2500);
    EXPECT_EQ(UserInfoModel::getInstance()->m_fLevel, 7.0f);

    // The room keeps the signed amount, -40, while the lobby's copy is raised to 0.
    ASSERT_TRUE(feedUntil(betting::refreshUser(-40, 6), [&] { return Has("money0"); }));
    EXPECT_EQ(QZB_RoomInfo::sharedRoomInfo()->m_stSelf.m_llMoney, -40);
    EXPECT_EQ(QZB_RoomInfo::sharedRoomInfo()->m_stSelf.m_llYB, 6);
    EXPECT_EQ(UserInfoModel::getInstance()->m_lCoins, 0); // never below 0 in the lobby

    // The level-up is handled at arrival, even while the queue is held.
    logic()->m_iLockMainMsgCount = 1;
    feed(betting::levelUp(8, 3, 900));
    ASSERT_TRUE(host.pumpUntil([&] { return QZB_RoomInfo::sharedRoomInfo()->m_stSelf.m_iLevel == 8; }));
    EXPECT_EQ(QZB_RoomInfo::sharedRoomInfo()->m_iAwardLevel, 3);
    EXPECT_EQ(UserInfoModel::getInstance()->m_iNextLevelExp, 900);
}

TEST_F(BettingViewTest, TaskStripIsStored)
{
    ASSERT_NO_FATAL_FAILURE(authenticated());
    betting::TaskStrip task;
    task.kind = 200;
    task.taskId = 12;
    task.text = "Win 3 rounds";
    task.valueA = 1;
    task.valueB = 3;
    // Too large for 32 bits, so a narrowed copy would show; the kind 200 does the same for a
    // signed byte.
    task.amountM = 5000000000LL;
    task.valueG = -2;
    ASSERT_TRUE(feedUntil(betting::userTask(task), [&] { return Has("task"); }));
    const ns_bgame_qz_game::QZB_TaskStrip& strip = QZB_RoomInfo::sharedRoomInfo()->m_stTask;
    EXPECT_EQ(strip.iKind, 200);
    EXPECT_EQ(strip.iTaskID, 12);
    EXPECT_STREQ(strip.szText, "Win 3 rounds");
    EXPECT_EQ(strip.iValueB, 3);
    EXPECT_EQ(strip.llAmountM, 5000000000LL);
    EXPECT_EQ(strip.iValueG, -2);
}

TEST_F(BettingViewTest, ChatLinesAndBulletinsOnTheSecondSocket)
{
    ASSERT_NO_FATAL_FAILURE(authenticated());
    // The own line comes back from the server and must not be queued, so of the two chat lines
    // only Fox's is expected.
    server.second().feed(eng::test::tcpFrame(betting::chat(kOwnId, "Me", "mine")));
    server.second().feed(eng::test::tcpFrame(betting::chat(kOtherId, "Fox", "hello")));
    server.second().feed(eng::test::tcpFrame(betting::bulletin("Red Fox", "1234")));
    server.second().feed(eng::test::tcpFrame(betting::bulletin("Red Fox", "12345")));
    // The bulletins follow the chat lines on the same socket, so the chat queue can be checked
    // once they have been seen.
    ASSERT_TRUE(host.pumpUntil([&] { return Has("bulletin:Red"); }));
    EXPECT_TRUE(Has("bulletin:Red Fox"));
    const auto& chat = QZB_RoomInfo::sharedRoomInfo()->GetChatQueue();
    ASSERT_EQ(chat.size(), 1u);
    EXPECT_STREQ(chat[0].szChat, "hello");
    EXPECT_STREQ(chat[0].szNickName, "Fox");

    // The own quick chat goes to the front and is not sent.
    const std::size_t sentBefore = server.secondMessages().size() + server.mainMessages().size();
    // No player record was fed here, so the own id is set by hand.
    QZB_RoomInfo::sharedRoomInfo()->m_stSelf.m_iUserID = kOwnId;
    view->CallBackSendQuickChat(1, 1, "quick");
    ASSERT_EQ(chat.size(), 2u);
    EXPECT_STREQ(chat[0].szChat, "quick");
    EXPECT_EQ(chat[0].cKind, 1);
    host.step(3);
    EXPECT_EQ(server.secondMessages().size() + server.mainMessages().size(), sentBefore);
}

TEST_F(BettingViewTest, BackgroundClosesUnlessARechargeIsOpen)
{
    ASSERT_NO_FATAL_FAILURE(authenticated());
    // Opening the shop marks a recharge as running. Going to the background then keeps the
    // sockets, and there is nothing to reconnect on return.
    view->AutoIntoShop(nullptr);
    eng::NotificationCenter::getInstance()->postNotification("enter_background");
    EXPECT_TRUE(logic()->IsMainSocketConnect());
    EXPECT_FALSE(view->GetReconnectOnReturn());
    eng::NotificationCenter::getInstance()->postNotification("enter_foreground");
    EXPECT_TRUE(logic()->IsMainSocketConnect());

    view->CallBackCloseShop(0, 0, 0, 0);
    eng::NotificationCenter::getInstance()->postNotification("enter_background");
    EXPECT_FALSE(logic()->IsMainSocketConnect());
    EXPECT_FALSE(logic()->IsAllSocketConnect());
    // Unlike the loss prompt and the game's own background step, returning to the foreground sets
    // the holds to 0. Otherwise these four would block the new authentication answer.
    logic()->m_iLockMainMsgCount = 4;
    Hooks().clear();
    eng::NotificationCenter::getInstance()->postNotification("enter_foreground");
    EXPECT_EQ(logic()->m_iLockMainMsgCount, 0);
    ASSERT_TRUE(host.pumpUntil([&] { return Has("reset") && logic()->IsAllSocketConnect(); }));
}

TEST_F(BettingViewTest, QuitFromTheMenuLeavesOnTheNextFrame)
{
    ASSERT_NO_FATAL_FAILURE(authenticated());
    QZB_RoomInfo::sharedRoomInfo()->m_stSelf.m_iUserID = kOwnId;
    QZB_RoomInfo::sharedRoomInfo()->m_stSelf.m_llMoney = 321;
    eng::RefPtr<RecordingView> keep(view);
    view->CallBackQuitGame();
    // Quitting is put off: the view is still in its parent right after the call and is removed
    // while the following frames run.
    EXPECT_NE(view->getParent(), nullptr);
    ASSERT_TRUE(host.runUntil([&] { return view->getParent() == nullptr; }, 30));
    // On leaving, the room's money is written to the lobby's coins, the logic is gone and the
    // server sees the main socket closed.
    EXPECT_EQ(UserInfoModel::getInstance()->m_lCoins, 321);
    EXPECT_EQ(view->GetLogic(), nullptr);
    EXPECT_TRUE(server.main().waitForClosedByPeer(1, 5.0));
    view = nullptr;
}

TEST_F(BettingViewTest, ReviewModeDropsBulletinsButNotChat)
{
    ASSERT_NO_FATAL_FAILURE(authenticated());
    logic()->GetBaseInfo().m_bIOSReviewControl = 1;
    server.second().feed(eng::test::tcpFrame(betting::bulletin("Red Fox", "12345")));
    // Sent after the bulletin on the same socket, so its arrival shows that the bulletin was
    // passed over and not just late.
    server.second().feed(eng::test::tcpFrame(betting::chat(kOtherId, "Fox", "hi")));
    ASSERT_TRUE(host.pumpUntil([&] { return QZB_RoomInfo::sharedRoomInfo()->GetChatQueue().size() == 1; }));
    EXPECT_FALSE(Has("bulletin:Red"));
}

// A game's own message reaches only the game's routing, after those before it in the queue.
TEST_F(BettingViewTest, GameMessagesPassTheFrameToTheGame)
{
    ASSERT_NO_FATAL_FAILURE(authenticated());
    feed(eng::test::gameMessage(0xA001, std::string(8, '\0')));
    ASSERT_TRUE(host.pumpUntil([&] { return Has("game:" + std::to_string(0xA001)); }));
    EXPECT_FALSE(Has("gameInfo"));
}

// Messages too short for their layout are dropped, the ones after them still handled.
TEST_F(BettingViewTest, ShortFrameMessagesAreDropped)
{
    ASSERT_NO_FATAL_FAILURE(authenticated());
    // Each message is cut below its layout. The againLogin one, for instance, keeps 15 bytes where
    // head and offset alone need 16.
    const std::vector<std::string> shortOnes = {
        betting::gameInfo().substr(0, 127),           betting::playerInfo({}).substr(0, 383),
        betting::againLogin(12).substr(0, 15),        betting::refreshUser(5, 5).substr(0, 39),
        betting::userTask({}).substr(0, 183),         betting::levelUp(9, 9, 9).substr(0, 27),
        betting::netTest(0).substr(0, 19),            betting::dailyTaskReward("1#5", 0, 1, {}).substr(0, 87),
        betting::dailyTaskUpdate(1, {}).substr(0, 19), betting::dailyTaskInfo(1).substr(0, 231),
        betting::bingoProgress({}).substr(0, 19),
    };
    for (const std::string& message : shortOnes)
        feed(message);
    feed(betting::gameInfo(5));
    ASSERT_TRUE(host.pumpUntil([&] { return Has("gameInfo"); }));
    std::vector<std::string> handled;
    // Delay hooks come from the probes that the game info starts and depend on timing, so they are
    // left out of the comparison.
    for (const std::string& hook : Hooks())
        if (hook.rfind("delay", 0) != 0)
            handled.push_back(hook);
    // The whole list is compared, so a short message that set off another hook would show up as an
    // additional entry.
    EXPECT_EQ(handled, (std::vector<std::string>{"addElements", "reset", "addElements", "gameInfo"}));
    EXPECT_EQ(QZB_RoomInfo::sharedRoomInfo()->m_stSelf.m_iLevel, 0);
    EXPECT_EQ(QZB_RoomInfo::sharedRoomInfo()->m_iGameInfoValue, 5);
}
