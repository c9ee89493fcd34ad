#include "TableSessionFixture.h"

using namespace tablesession;

// Enter, sit anywhere, two players start the countdown, chat both ways, the other leaves, a
// kick-out takes the player back to the lobby.
TEST_F(TableSessionTest, ASessionAtTheTable)
{
    table::TableInfo info;
    info.minPlayers = 2;
    info.startTime = 5;
    serveTable(info, {table::sitDownRes(0, 0, 7), table::playerInfo(Own(2)), table::playerInfo(Other(0))});
    server.main().setScript({TcpScriptStep::readFrames(1), TcpScriptStep::waitGate("play"),
                             GameTestServer::sendMessages({table::chatMsg(0, 1, 1), table::readyNotice(0)}),
                             TcpScriptStep::waitGate("leave"),
                             GameTestServer::sendMessages({table::leaveNotice(0, kOtherId)}),
                             TcpScriptStep::waitGate("kick"),
                             GameTestServer::sendMessages({gameMessage(GameTestServer::kKickOut,
                                                                       std::string("\x03\x00\x01\x00", 4) + "bye")})});
    ASSERT_TRUE(server.start());
    GameScene* scene = enter();

    // Seated on server seat 2: the other player on seat 0 is client seat 3.
    ASSERT_TRUE(hooked("countdown5"));
    ASSERT_EQ(sent(QZA_GameView::kSitDownReq).size(), 1u);
    EXPECT_EQ(static_cast<uint8_t>(sent(QZA_GameView::kSitDownReq)[0][20]), 255) << "any free seat";
    EXPECT_EQ(view()->getParent(), scene);
    EXPECT_EQ(tableModel.m_iTableNum, 7);
    EXPECT_EQ(tableModel.m_iMyServerPos, 2);
    ASSERT_NE(tableModel.GetClientPlayer(3), nullptr);
    EXPECT_STREQ(tableModel.GetClientPlayer(3)->szNickName, "Red") << "another player's first word";
    EXPECT_STREQ(tableModel.GetClientPlayer(1)->szNickName, "Me Myself");
    EXPECT_TRUE(Has(SessionTableView::hooks, "add3"));
    EXPECT_TRUE(sent(QZA_GameView::kReadyReq).empty()) << "a countdown of 5 s: no ready at once";

    // The other player's quick text shows the own copy of text 1.
    server.main().release("play");
    ASSERT_TRUE(hooked("ready3"));
    EXPECT_TRUE(Has(SessionTableView::hooks, "text3:Nice move!"));

    // The own quick text goes out once; a second one within 4 seconds is only shown.
    view()->CallBackSendQuickChat(0, 2, "Good luck, everyone.");
    host.stepSeconds(3.0);
    view()->CallBackSendQuickChat(0, 3, "Well played.");
    ASSERT_TRUE(host.pumpUntil([&] { return sent(QZA_GameView::kChat).size() == 1; }));
    EXPECT_EQ(sent(QZA_GameView::kChat)[0][14], 2);
    EXPECT_EQ(std::string(sent(QZA_GameView::kChat)[0].c_str() + 15), "Good luck, everyone.");
    EXPECT_TRUE(Has(SessionTableView::hooks, "text1:Well played."));

    // The other player leaves before the start: the countdown stops.
    SessionTableView::hooks.clear();
    server.main().release("leave");
    ASSERT_TRUE(hooked("sub3"));
    EXPECT_TRUE(Has(SessionTableView::hooks, "countdown0"));
    EXPECT_EQ(tableModel.GetClientPlayer(3), nullptr);

    // Kicked out (type 3): the box shows the server's text; its button leaves the game.
    later.calls.clear();
    server.main().release("kick");
    ASSERT_TRUE(host.pumpUntil([&] { return !later.calls.empty(); }));
    EXPECT_EQ(later.calls[0], "box:1:TIP:10086:bye");
    ASSERT_TRUE(later.boxAction);
    eng::RefPtr<QZA_GameView> left(view());
    later.boxAction();
    host.step(3);
    EXPECT_EQ(left->getParent(), nullptr);
    EXPECT_FALSE(left->IsMainSocketConnect());
    EXPECT_EQ(TKLocalData::sharedLocalData()->getIntegerForKey("key_lobby_last_enter_game", 0), kGameId)
        << "the scene left the game";
}

namespace {

// A seated table (own server seat 1, alone, no countdown) with the room lists of the data model:
// room 1 of the game takes 1000 to 50000 coins on server 30 (the scripted one) and server 31.
class TableRulesTest : public TableSessionTest {
protected:
    TableRulesTest()
    {
        HttpMgr::RegisterSceneServices();
        DataModel* data = DataModel::getInstance();
        RoomInfo room;
        room.iGameId = kGameId;
        room.iRoomId = 1;
        WebRecord::SetField(room.szMinMoney, "1000");
        WebRecord::SetField(room.szMaxMoney, "50000");
        data->m_vcRoomInfo = {room};
    }
    ~TableRulesTest() override { DataModel::destroyInstance(); }

    void listServer(int serverId, uint16_t port)
    {
        ServerInfoRes server;
        server.iGameId = kGameId;
        server.iRoomId = 1;
        server.iCenterServerId = serverId;
        server.iServerIP = htonl(INADDR_LOOPBACK);
        server.iServerPort = port;
        server.iOpenHours = 24;
        DataModel::getInstance()->m_vcServerInfo.push_back(server);
    }

    void enterSeated(const std::vector<std::string>& more = {})
    {
        table::TableInfo info;
        info.minPlayers = 3;
        info.stake = 100;
        std::vector<std::string> afterSit = {table::sitDownRes(0, 0, 7), table::playerInfo(Own(1))};
        afterSit.insert(afterSit.end(), more.begin(), more.end());
        serveTable(info, afterSit);
        ASSERT_TRUE(server.start());
        listServer(kServerId, server.port());
        enter();
        ASSERT_TRUE(host.pumpUntil([&] { return tableModel.GetClientPlayer(1) != nullptr; }));
    }

    void arrive(const std::string& message)
    {
        std::string bytes = message;
        view()->SingleServerCallbackTCPReadData(&bytes[0], static_cast<int>(bytes.size()));
    }
    std::vector<int> leaveKinds()
    {
        std::vector<int> kinds;
        for (const std::string& message : sent(QZA_GameView::kLeaveTableReq)) {
            int kind = 0;
            std::memcpy(&kind, message.data() + 12, 4);
            kinds.push_back(kind);
        }
        return kinds;
    }
};

} // namespace

TEST_F(TableRulesTest, WatchingWithoutASeat)
{
    table::Player own = Own(255);
    own.coins = 777;
    own.level = 3.5f;
    table::TableInfo info;
    serveTable(info, {table::sitDownRes(0, 2, 7), table::playerInfo(own)});
    ASSERT_TRUE(server.start());
    enter();
    ASSERT_TRUE(host.pumpUntil([] { return UserInfoModel::getInstance()->m_lCoins == 777; }));
    EXPECT_EQ(tableModel.m_iTableState, QZA_TableInfo::TABLE_WATCHING);
    EXPECT_EQ(tableModel.m_iMyServerPos, 0) << "a watcher sees the table from seat 0";
    EXPECT_FLOAT_EQ(UserInfoModel::getInstance()->m_fLevel, 3.5f);
    for (const QZA_PlayerNode& node : tableModel.m_PlayerNode)
        EXPECT_EQ(node.iUserID, 0) << "no record for a watcher";
}

TEST_F(TableRulesTest, ChatAtArrival)
{
    ASSERT_NO_FATAL_FAILURE(enterSeated({table::playerInfo(Other(2))}));
    ASSERT_TRUE(host.pumpUntil([&] { return tableModel.GetClientPlayer(2) != nullptr; }));
    SessionTableView::hooks.clear();
    arrive(table::chatMsg(1, 1, 0));   // the own message back from the server
    arrive(table::chatMsg(2, 1, 99));  // a quick text outside the list
    arrive(table::chatMsg(2, 2, 5));   // an emote
    arrive(table::chatMsg(3, 2, 5));   // nobody on that seat
    arrive(table::chatMsg(2, 1, 0));
    EXPECT_EQ(SessionTableView::hooks, (std::vector<std::string>{"face2:5", "text2:Hurry up, please!"}));
    EXPECT_EQ(view()->GetQueuedMsgCount(), 0u) << "chat never waits for the queue";
}

TEST_F(TableRulesTest, KickOutCodesAndTheirBoxes)
{
    ASSERT_NO_FATAL_FAILURE(enterSeated());
    GlobalInfo& info = GameViewBase::m_GlobalInfo;
    struct Case {
        int code;
        bool proxy;
        int proxyPort;
        std::string box; // empty: no box
        int lock;
    } cases[] = {
        {1002, false, 0, "", 0},
        {125, true, 0, "box:1:TIP:10086:[127.0.0.1:" + std::to_string(server.port()) + "]text8", 0},
        {125, true, 8080, "box:1:TIP:10086:[10.0.0.9:8080:" + std::to_string(server.port()) + "]text8", 0},
        {777, false, 0, "box:1:TIP:10086:text15,Code[777]", 1},
        {1000, false, 0, "box:1:TIP:10086:text16", 1},
    };
    std::strcpy(info.m_strProxyServer, "10.0.0.9");
    for (const Case& c : cases) {
        later.calls.clear();
        GameViewBase::m_iLockMainMsgCount = 0;
        info.m_bUseProxy = c.proxy;
        info.m_iProxyPort = c.proxyPort;
        view()->CallBackKickOutServerNotice(c.code, nullptr);
        EXPECT_EQ(later.calls, c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box}) << c.code;
        EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, c.lock) << c.code;
    }
    info.m_bUseProxy = false;

    // A dropped main connection offers the reconnect first, the quit box only when that is up.
    later.calls.clear();
    GameViewBase::m_iLockMainMsgCount = 0;
    view()->CallBackKickOutServerNotice(GameViewBase::kMainDropped, nullptr);
    EXPECT_EQ(later.calls, std::vector<std::string>{"box:1:TIP:10086:text14"});
    EXPECT_EQ(view()->IsShowingNetBox(), 1);
    EXPECT_FALSE(view()->IsMainSocketConnect());
    view()->CallBackKickOutServerNotice(GameViewBase::kMainDropped, nullptr);
    EXPECT_EQ(later.calls.back(), "box:1:TIP:10086:text17");
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 1) << "queued messages wait while the box is up";

    // The reconnect box's button logs in again at the next frame.
    view()->CallBackNetDelayTime();
    later.boxAction();
    host.stepSeconds(0.2); // next-frame tasks run on the layer's 0.05 s tick
    EXPECT_TRUE(host.pumpUntil([&] { return sent(GameTestServer::kAuthenReq).size() == 2u; }))
        << "a second authentication on the new connection";
}

TEST_F(TableRulesTest, AfterAGameTheEndActionIsCarriedOut)
{
    ASSERT_NO_FATAL_FAILURE(enterSeated());
    UserInfoModel::getInstance()->m_lCoins = 2000; // fits the room
    struct Case {
        int action;
        bool goesOn;
        std::vector<int> leave;
    } cases[] = {
        {QZA_TableInfo::END_NOTHING, true, {}},
        {QZA_TableInfo::END_CHANGE_TABLE, false, {2}},
        {QZA_TableInfo::END_STAND_UP, false, {99}},
    };
    std::size_t before = 0;
    for (const Case& c : cases) {
        tableModel.m_iTableState = QZA_TableInfo::TABLE_RESULT;
        view()->CallBackGameEndAuto(c.action);
        EXPECT_EQ(view()->IFContinueGame(), c.goesOn) << c.action;
        if (!c.goesOn) {
            EXPECT_EQ(tableModel.m_iTableState, QZA_TableInfo::TABLE_SEATED);
        }
        // A request sent for an earlier case would show up in this one's list.
        ASSERT_TRUE(host.pumpUntil([&] { return leaveKinds().size() >= before + c.leave.size(); }));
        const std::vector<int> kinds = leaveKinds();
        EXPECT_EQ(std::vector<int>(kinds.begin() + static_cast<std::ptrdiff_t>(before), kinds.end()), c.leave)
            << c.action;
        before = kinds.size();
    }

    // Too rich for the room after the game: stand up and offer another server.
    UserInfoModel::getInstance()->m_lCoins = 90000;
    later.calls.clear();
    tableModel.m_iEndAction = QZA_TableInfo::END_NOTHING;
    EXPECT_FALSE(view()->IFContinueGame());
    EXPECT_EQ(later.calls, std::vector<std::string>{"box:0:TIP:10086:text30"});
    ASSERT_TRUE(host.pumpUntil([&] { return leaveKinds().size() == before + 1; }));
    EXPECT_EQ(leaveKinds().back(), 99);
}

// The boxes that offer the shop or another server name their buttons after what they do.
TEST_F(TableRulesTest, ShopAndServerBoxesNameTheirButtons)
{
    ASSERT_NO_FATAL_FAILURE(enterSeated());
    // Below the stake of 100, with a cheaper room of the game that has no server: too poor here.
    RoomInfo cheap;
    cheap.iGameId = kGameId;
    cheap.iRoomId = 2;
    WebRecord::SetField(cheap.szMinMoney, "10");
    WebRecord::SetField(cheap.szMaxMoney, "1000");
    DataModel::getInstance()->m_vcRoomInfo.push_back(cheap);
    UserInfoModel::getInstance()->m_lCoins = 50;
    struct Case {
        const char* what;
        std::function<void()> act;
        std::string box;
        std::string buttons; // left|right; a one-button box shows the right one
    } cases[] = {
        {"sitting while watching, too poor here",
         [&] {
             tableModel.m_iTableState = QZA_TableInfo::TABLE_WATCHING;
             EXPECT_FALSE(view()->JudgeSitDown(0));
         },
         "box:1:TIP:10086:text28", "Cancel|recharge"},
        {"after a game, too poor here",
         [&] {
             tableModel.m_iTableState = QZA_TableInfo::TABLE_RESULT;
             tableModel.m_iEndAction = QZA_TableInfo::END_NOTHING;
             EXPECT_FALSE(view()->IFContinueGame());
         },
         "box:0:TIP:10086:text29", "change|recharge"},
        {"no other server fits", [&] { view()->AutoChangeServer(nullptr, false); }, "box:1:TIP:10086:text28",
         "Cancel|recharge"},
        {"changing table while watching, too rich",
         [&] {
             UserInfoModel::getInstance()->m_lCoins = 5000;
             WebRecord::SetField(DataModel::getInstance()->m_vcRoomInfo[0].szMaxMoney, "0");
             tableModel.m_iTableState = QZA_TableInfo::TABLE_WATCHING;
             view()->SendLeaveTableReq(QZA_GameView::kLeaveChangeTable);
         },
         "box:1:TIP:10086:text30", "Cancel|change"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        later.calls.clear();
        later.boxButtons.clear();
        c.act();
        EXPECT_EQ(later.calls, std::vector<std::string>{c.box});
        EXPECT_EQ(later.boxButtons, std::vector<std::string>{c.buttons});
    }
}

// Messages whose own part cannot be used still apply the rest: a face prop pays without a
// target, a sit result of an unknown mode runs its result, a relogin without a game part sets
// the table.
TEST_F(TableRulesTest, TheRestOfAMessageAppliesWithoutItsOwnPart)
{
    ASSERT_NO_FATAL_FAILURE(enterSeated({table::playerInfo(Other(2))}));
    ASSERT_TRUE(host.pumpUntil([&] { return tableModel.GetClientPlayer(2) != nullptr; }));
    QZA_PlayerNode* other = tableModel.GetClientPlayer(2);
    other->lCoins = 1000;
    struct Face {
        const char* what;
        int target;
        int prop;
        int64_t left;
        std::vector<std::string> hooks;
    } faces[] = {
        {"to a seat nobody holds", 3, 1, 950, {}},
        {"a number the layer has no effect for", 1, 6, 900, {"prop6:2>1"}},
        {"an ordinary throw", 1, 2, 850, {"prop2:2>1"}},
    };
    for (const Face& c : faces) {
        SCOPED_TRACE(c.what);
        SessionTableView::hooks.clear();
        arrive(table::facePropMsg(2, c.target, c.prop, 1, 50));
        EXPECT_EQ(other->lCoins, c.left);
        EXPECT_EQ(SessionTableView::hooks, c.hooks);
    }

    // A sit result of mode 3: the table number, the result and the end action, the state kept.
    host.setWall(1700000500);
    tableModel.m_iEndAction = QZA_TableInfo::END_CHANGE_TABLE;
    tableModel.m_iSitDownTime = 0;
    arrive(table::sitDownRes(0, 3, 8)); // queued: released by a frame
    ASSERT_TRUE(host.pumpUntil([&] { return tableModel.m_iTableNum == 8; }));
    EXPECT_EQ(tableModel.m_iTableState, QZA_TableInfo::TABLE_SEATED);
    EXPECT_GE(tableModel.m_iSitDownTime, 1700000500) << "the seated result ran";
    EXPECT_LE(tableModel.m_iSitDownTime, 1700000501);
    EXPECT_EQ(tableModel.m_iEndAction, QZA_TableInfo::END_NOTHING);

    // A relogin whose game part would start past its end: no part, the table set.
    std::string relogin = table::relogin(9, 3, "");
    relogin[12] = static_cast<char>(200);
    arrive(relogin);
    ASSERT_TRUE(host.pumpUntil([&] { return tableModel.m_iTableNum == 9; }));
    EXPECT_EQ(tableModel.m_iTableState, QZA_TableInfo::TABLE_PLAYING);
}

// Every accepted login sets the table's touches to all at once, whatever a game set before.
TEST_F(TableRulesTest, AnAcceptedLoginTakesTouchesAllAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(enterSeated());
    view()->setTouchMode(eng::Touch::DispatchMode::ONE_BY_ONE);
    view()->CallBackAuthenResOK(0);
    EXPECT_EQ(view()->getTouchMode(), eng::Touch::DispatchMode::ALL_AT_ONCE);
}

TEST_F(TableRulesTest, ALevelUpAwardIsCreditedOnlyWhenQuitting)
{
    ASSERT_NO_FATAL_FAILURE(enterSeated());
    UserInfoModel* user = UserInfoModel::getInstance();
    user->m_lCoins = 5000;
    arrive(table::levelUp(7.25f, 500, 1200));
    arrive(table::levelUp(8.0f, 300, 1500));
    arrive(table::levelUp(8.5f, 0, 1400));
    EXPECT_FLOAT_EQ(tableModel.GetClientPlayer(1)->fLevel, 8.5f);
    EXPECT_EQ(user->m_iNextLevelExp, 1400);
    EXPECT_EQ(tableModel.m_iLevelUpAward, 300) << "a later award replaces one not yet credited";
    EXPECT_EQ(user->m_lCoins, 5000);
    view()->CallBackQuitGame();
    EXPECT_EQ(user->m_lCoins, 10000 + 300) << "the seat's coins and the held award";
    EXPECT_EQ(tableModel.m_iLevelUpAward, 0);
}

TEST_F(TableRulesTest, AFacePropPriceAndALevelUpAwardHoldAtTheEndsOfTheCoins)
{
    ASSERT_NO_FATAL_FAILURE(enterSeated());
    QZA_PlayerNode* own = tableModel.GetClientPlayer(1);
    tableModel.m_cFacePropsOn = 1;
    const struct {
        const char* what;
        int64_t coins;
        int32_t price;
        int64_t left;
    } faces[] = {
        {"an ordinary price", 5000, 300, 4700},
        {"a price from the smallest balance", INT64_MIN + 1, INT32_MAX, INT64_MIN},
    };
    for (const auto& c : faces) {
        SCOPED_TRACE(c.what);
        own->lCoins = c.coins;
        // From the own server seat 1 to everyone, paid in coins.
        table::Message face(QZA_GameView::kFaceProp, 24);
        face.i8(12, 0).i8(13, 1).i8(14, QZA_TableInfo::kEveryone).i8(15, 0).i32(16, 1).i32(20, c.price);
        arrive(face);
        EXPECT_EQ(own->lCoins, c.left);
    }
    own->lCoins = INT64_MAX - 100;
    arrive(table::levelUp(8.0f, 300, 1500));
    view()->CallBackQuitGame();
    EXPECT_EQ(UserInfoModel::getInstance()->m_lCoins, INT64_MAX) << "the award held at the largest number";
}

TEST_F(TableRulesTest, TheServerIsChangedAfterADelay)
{
    GameTestServer other;
    AuthenAnswer answer;
    answer.result = 0;
    answer.userId = kOwnId;
    other.setAuthenAnswer(answer);
    ASSERT_TRUE(other.start());
    ASSERT_NO_FATAL_FAILURE(enterSeated());
    DataModel::getInstance()->m_vcServerInfo.clear();
    listServer(31, other.port());
    UserInfoModel::getInstance()->m_lCoins = 2000;
    view()->AutoChangeServer(nullptr, false);
    EXPECT_FALSE(view()->IsMainSocketConnect());
    host.stepSeconds(0.25);
    EXPECT_FALSE(view()->IsMainSocketConnect()) << "not before 0.3 s";
    host.stepSeconds(0.1);
    EXPECT_TRUE(view()->IsMainSocketConnect());
    ASSERT_TRUE(other.main().waitForFrames(1, kWait));
    EXPECT_EQ(gameMessageId(other.mainMessages()[0]), GameTestServer::kAuthenReq);
}

TEST_F(TableRulesTest, DailyTasksAndBingoProgress)
{
    ASSERT_NO_FATAL_FAILURE(enterSeated());
    std::vector<LobbyServices::RewardPopUp> rewards;
    LobbyServices::Get().showReward = [&](eng::Node*, const LobbyServices::RewardPopUp& reward) {
        rewards.push_back(reward);
    };
    auto task = [](int id, int progress, const std::string& gameIds) {
        return table::Message(0, 288)
            .i32(0, id)
            .i32(4, 7)
            .i32(8, 3)
            .i32(12, 10)
            .i32(20, 5)
            .i32(28, progress)
            .text(32, "Win ten")
            .text(160, "1#200;2#4")
            .text(224, gameIds)
            .bytes()
            .substr(0);
    };
    // Two records whose count says three: dropped whole, the list stays.
    UserInfoModel* user = UserInfoModel::getInstance();
    user->m_vcDailyTasks.resize(1);
    user->m_vcDailyTasks[0].iTaskID = 40;
    table::Message update(QZA_GameView::kDailyTaskUpdate, 20);
    update.i32(16, 3).append(task(41, 2, "100,101")).append(task(42, 0, "102"));
    arrive(update);
    ASSERT_EQ(user->m_vcDailyTasks.size(), 1u);
    EXPECT_EQ(user->m_vcDailyTasks[0].iTaskID, 40);
    std::string whole = update;
    whole[16] = 2;
    arrive(whole);
    ASSERT_EQ(user->m_vcDailyTasks.size(), 2u);
    EXPECT_EQ(user->m_vcDailyTasks[0].iTaskID, 41);
    EXPECT_EQ(user->m_vcDailyTasks[0].vcGameIDs, (std::vector<int>{100, 101}));
    // Every field of the record, as the task window shows it: its values and its rewards.
    EXPECT_EQ(user->m_vcDailyTasks[0].iValue2, 3);
    EXPECT_EQ(user->m_vcDailyTasks[0].iValue3, 7);
    EXPECT_EQ(user->m_vcDailyTasks[0].iValue4, 5);
    ASSERT_EQ(user->m_vcDailyTasks[0].vcRewards.size(), 2u);
    EXPECT_EQ(user->m_vcDailyTasks[0].vcRewards[0].m_iPropId, 1);
    EXPECT_EQ(user->m_vcDailyTasks[0].vcRewards[0].m_lPropNum, 200);
    EXPECT_EQ(user->m_vcDailyTasks[0].vcRewards[1].m_iPropId, 2);
    EXPECT_EQ(user->m_vcDailyTasks[0].vcRewards[1].m_lPropNum, 4);

    QZA_PlayerNode* own = tableModel.GetClientPlayer(1);
    const int64_t coins = own->lCoins;
    user->m_iVoucher = 10;
    table::Message reward(QZA_GameView::kDailyTaskRewardRes, 88);
    reward.text(12, "1#500;2#3;x#1").i32(76, 0).i32(80, 41).i32(84, 0);
    arrive(reward);
    EXPECT_EQ(own->lCoins, coins + 500);
    EXPECT_EQ(own->lVouchers, 3);
    EXPECT_EQ(user->m_iVoucher, 13);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].kind, 3);
    ASSERT_EQ(rewards[0].items.size(), 2u) << "an item that is not two numbers is skipped";
    EXPECT_EQ(rewards[0].items[0].m_lPropNum, 500);
    EXPECT_TRUE(user->m_vcDailyTasks.empty()) << "count 0 empties the list";

    // Bingo entries beyond the message drop it whole.
    user->m_stBingoFinal.iTaskID = 7;
    table::Message bingo(QZA_GameView::kBingoProgress, 20);
    bingo.i32(12, 4).i32(16, 16).i32(20, 7).i64(28, 12345);
    arrive(bingo);
    EXPECT_EQ(view()->GetQueuedMsgCount(), 0u);
    EXPECT_STREQ(user->m_stBingoFinal.szProgress, "");
    std::string one = bingo;
    one[12] = 1;
    arrive(one);
    EXPECT_STREQ(user->m_stBingoFinal.szProgress, "12345");
}

TEST_F(TableRulesTest, BackgroundDropsTheTableAndTheForegroundReconnects)
{
    ASSERT_NO_FATAL_FAILURE(enterSeated());
    GameSceneBase* scene = GameSceneBase::m_pGameScene; // as the app delegate calls it
    scene->GameEnterBackGround();
    EXPECT_FALSE(view()->IsMainSocketConnect());
    scene->GameEnterForeGround();
    ASSERT_TRUE(host.pumpUntil([&] { return sent(GameTestServer::kAuthenReq).size() == 2; }));

    // While a purchase window is up the table stays connected.
    view()->GameShowShop(nullptr, false);
    EXPECT_EQ(view()->IsPurchasing(), 1);
    ASSERT_TRUE(host.pumpUntil([&] { return view()->IsMainSocketConnect(); }));
    scene->GameEnterBackGround();
    EXPECT_TRUE(view()->IsMainSocketConnect());
    scene->GameEnterForeGround();
}

TEST_F(TableRulesTest, RewardAmountsBeyondTheirNumbersAreSkippedAndSumsStopAtTheirBound)
{
    ASSERT_NO_FATAL_FAILURE(enterSeated());
    std::vector<LobbyServices::RewardPopUp> rewards;
    LobbyServices::Get().showReward = [&](eng::Node*, const LobbyServices::RewardPopUp& reward) {
        rewards.push_back(reward);
    };
    QZA_PlayerNode* own = tableModel.GetClientPlayer(1);
    own->lCoins = INT64_MAX - 5;
    UserInfoModel* user = UserInfoModel::getInstance();
    user->m_iVoucher = INT32_MAX - 1;
    table::Message reward(QZA_GameView::kDailyTaskRewardRes, 88);
    reward.text(12, "1#99999999999999999999;2#5000000000;4294967297#1;1#10;2#3").i32(76, 0);
    arrive(reward);
    EXPECT_EQ(own->lCoins, INT64_MAX);
    EXPECT_EQ(own->lVouchers, 3);
    EXPECT_EQ(user->m_iVoucher, INT32_MAX);
    ASSERT_EQ(rewards.size(), 1u);
    ASSERT_EQ(rewards[0].items.size(), 2u) << "only the items whose numbers fit";
    EXPECT_EQ(rewards[0].items[0].m_lPropNum, 10);
}
