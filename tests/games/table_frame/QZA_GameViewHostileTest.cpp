// The hostile round against the table frame: bad variants of every frame message and bad
// frames, sent while a game runs.
#include <algorithm>
#include <sstream>

#include "net/TcpClientSock.h"
#include "TableSessionFixture.h"

using namespace tablesession;
using eng::test::HostileMessage;
using eng::test::HostileRound;

namespace {

constexpr int kBingoTask = 7;
constexpr int kTaskRecord = 288;

std::string DailyTask(int id)
{
    return table::Message(0, kTaskRecord).i32(0, id).i32(12, 10).i32(28, 2).text(32, "Win ten").text(224, "100")
        .bytes();
}

std::string Bingo(int entries)
{
    table::Message bingo(QZA_GameView::kBingoProgress, 20);
    bingo.i32(12, entries).i32(16, 16);
    for (int i = 0; i < entries; ++i)
        bingo.append(table::Message(0, 16).i32(0, kBingoTask).i64(8, 12345).bytes());
    return bingo;
}

std::string DailyUpdate(int id)
{
    return table::Message(QZA_GameView::kDailyTaskUpdate, 20).i32(16, 1).append(DailyTask(id));
}

std::string DailyReward(int id)
{
    return table::Message(QZA_GameView::kDailyTaskRewardRes, 88)
        .text(12, "1#500")
        .i32(76, 0)
        .i32(80, id)
        .i32(84, 1)
        .append(DailyTask(id));
}

void Describe(std::ostringstream& out, const QZA_PlayerNode& p)
{
    out << p.iUserID << ' ' << p.szUserName << ' ' << p.szNickName << ' ' << p.lCoins << ' ' << p.lVouchers << ' '
        << p.fLevel << ' ' << p.iServerPos << ' ' << int(p.cReady) << int(p.cOffline) << int(p.cTuoGuan) << ' '
        << int(p.cReadyWait) << ' ' << int(p.cVipLevel) << ' ' << p.iAvatarFrame << ' ' << p.iChatBubble << '\n';
}

// A game running at the table: the player on server seat 2, another on seat 0 (client seat 3).
class TableHostileTest : public TableSessionTest {
protected:
    TableHostileTest()
    {
        UserInfoModel::getInstance()->m_stBingoFinal.iTaskID = kBingoTask;
        table::TableInfo info;
        info.minPlayers = 2;
        info.startTime = 5;
        // The other player's record comes last: once it is in, the table is whole.
        serveTable(info, {table::sitDownRes(0, 0, 7), table::playerInfo(Own(2)),
                          table::facePropPrices({{1, 50}, {2, 60}}), table::playerInfo(Other(0))});
        server.main().setScript({TcpScriptStep::feed()});
    }

    void enterTable()
    {
        ASSERT_TRUE(server.start());
        enter();
        ASSERT_TRUE(TableBack());
        view()->SetServerList({OurServer()});
        round = std::make_unique<HostileRound>(server, Client());
    }

    void enterRunningGame()
    {
        ASSERT_NO_FATAL_FAILURE(enterTable());
        table::TableInfo running;
        running.running = 1;
        running.minPlayers = 2;
        ASSERT_TRUE(round->sendWhole(table::tableInfo(running)));
        ASSERT_EQ(tableModel.m_iTableState, QZA_TableInfo::TABLE_PLAYING);
        ASSERT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
    }

    // The table sent after the latest login is in.
    bool TableBack()
    {
        return host.pumpUntil([&] {
            const auto& hooks = SessionTableView::hooks;
            return std::find(hooks.begin() + static_cast<std::ptrdiff_t>(hooksAtLogin), hooks.end(), "add3") !=
                       hooks.end() &&
                   view()->GetQueuedMsgCount() == 0;
        });
    }

    eng::test::HostileClient Client()
    {
        eng::test::HostileClient client = eng::test::hostileClientOf<QZA_GameView>(host, [] { return view(); });
        client.state = [this] { return State(); };
        client.reconnecting = [] { return view()->IsShowingNetBox() == 1 && !view()->IsMainSocketConnect(); };
        client.reconnect = [this] {
            hooksAtLogin = SessionTableView::hooks.size();
            later.boxAction();
            host.stepSeconds(0.2); // the box's action runs at the next tick
        };
        client.ready = [this] { return TableBack(); };
        return client;
    }

    // The table model, the user model, the hooks and requests of the game, and the screen.
    std::string State()
    {
        std::ostringstream out;
        const QZA_TableInfo& t = tableModel;
        out << "table " << t.m_iTableNum << ' ' << t.m_iTableState << ' ' << t.m_iMode << ' ' << t.m_iMinPlayer << ' '
            << t.m_iRuleValue1 << ' ' << t.m_iRuleValue2 << ' ' << t.m_iStartTime << ' ' << t.m_iTurnTime << ' '
            << t.m_fTuoGuanTurnTime << ' ' << t.m_iMyServerPos << ' ' << t.m_iEndAction << ' ' << t.m_lRoomStake << ' '
            << t.m_lCarryCoins << ' ' << t.m_iAutoReady << ' ' << t.m_iLevelUpAward << ' ' << t.m_iExtraRoomValue
            << '\n';
        for (const QZA_PlayerNode& node : t.m_PlayerNode)
            Describe(out, node);
        for (const QZA_PlayerNode* seat : t.m_pClientPlayer)
            out << (seat ? seat - t.m_PlayerNode : -1) << ' ';
        out << "\nprices";
        for (const QZA_FacePropPrice& price : t.m_vcFacePropPrice)
            out << ' ' << price.iPropID << ':' << price.iPrice << ':' << price.iValue;
        const UserInfoModel* user = UserInfoModel::getInstance();
        out << "\nuser " << user->m_lCoins << ' ' << user->m_iVoucher << ' ' << user->m_fLevel << ' '
            << user->m_iNextLevelExp << ' ' << user->m_stBingoFinal.szProgress << " tasks";
        for (const VexaDailyTaskInfo& task : user->m_vcDailyTasks)
            out << ' ' << task.iTaskID;
        out << "\nhooks";
        for (const std::string& hook : SessionTableView::hooks)
            out << ' ' << hook;
        out << "\nsent";
        for (unsigned short id : SessionTableView::sends)
            out << ' ' << std::hex << id << std::dec;
        out << "\nservers " << view()->GetServerIndex();
        for (const ClientServerInfo& entry : view()->GetServerList())
            out << ' ' << entry.uIP << ':' << entry.iPort;
        out << '\n' << eng::test::describeScreen(view());
        return out.str();
    }

    ClientServerInfo OurServer() const { return {htonl(INADDR_LOOPBACK), server.port(), 0, 0}; }

    // 0xFF12 with one entry.
    std::string ServerList() const
    {
        const ClientServerInfo entry = OurServer();
        return table::Message(GameViewBase::kServerList, 16)
            .i32(8, 3)
            .i32(12, 1)
            .append(std::string(reinterpret_cast<const char*>(&entry), sizeof(entry)));
    }

    std::unique_ptr<HostileRound> round;
    std::size_t hooksAtLogin = 0;
};

// The frame's messages as the server sends them mid-match, with their seats, counts and indexes.
std::vector<HostileMessage> FrameMessages()
{
    table::TableInfo running;
    running.running = 1;
    running.minPlayers = 2;
    return {
        HostileMessage("table info", table::tableInfo(running)),
        HostileMessage("own player info", table::playerInfo(Own(2)), 432).seat(340, 1, {QZA_TableInfo::kNotSeated}),
        HostileMessage("other player info", table::playerInfo(Other(0)), 432).seat(340),
        HostileMessage("leave notice", table::leaveNotice(1, kOtherId)),
        HostileMessage("ready notice", table::readyNotice(0), 13).seat(12),
        // Only a negative offset of the game's part is bad: at or past the end there is no part.
        HostileMessage("relogin", table::relogin(9, 3, "game"), 23).index(12, 4, 29, {29, 30, 0x7FFFFFFF}),
        HostileMessage("sit result", table::sitDownRes(0, 0, 8)),
        HostileMessage("into money", table::intoMoneyRes(0, 1), 14).seat(13, 1, {QZA_TableInfo::kNotSeated}),
        // A known sender pays whatever the target or the number: only the sender's seat is attacked.
        HostileMessage("face prop", table::facePropMsg(0, 2, 1, 1, 50)).seat(13),
        HostileMessage("emoji", table::chatMsg(0, 2, 3), 15).seat(12).index(14, 1, 9),
        HostileMessage("quick text", table::chatMsg(0, 1, 2), 15)
            .seat(12)
            .index(14, 1, static_cast<long>(QZChatData::GetInstance()->m_vcChatText.size()))
            .index(13, 1, 3),
        HostileMessage("auto play", table::autoPlayNotice(0, 1), 14).seat(12),
        HostileMessage("level up", table::levelUp(8.5f, 300, 1400)),
        HostileMessage("refresh user", table::refreshUser(kOwnId, 5555, 3)),
        HostileMessage("face prop prices", table::facePropPrices({{1, 70}, {2, 80}})).count(12, 4, 0, 20, 12),
        HostileMessage("bingo progress", Bingo(1)).count(12, 4, 0, 20, 16),
        HostileMessage("daily task reward", DailyReward(41)).count(84, 4, 0, 88, kTaskRecord),
        HostileMessage("daily task update", DailyUpdate(42)).count(16, 4, 0, 20, kTaskRecord),
    };
}

} // namespace

TEST_F(TableHostileTest, BadMessagesMidMatchChangeNothing)
{
    ASSERT_NO_FATAL_FAILURE(enterRunningGame());
    for (const HostileMessage& message : FrameMessages())
        round->sendBadVariants(message);
    // The base's server list: its error answers (-2, -1, 0) have their own meaning.
    round->sendBadVariants(HostileMessage("server list", ServerList()).count(12, 4, 255, 16, 16, {-2, -1, 0}));
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
    EXPECT_TRUE(view()->IsMainSocketConnect());

    // The match goes on: valid messages afterwards are applied.
    SessionTableView::hooks.clear();
    ASSERT_TRUE(round->sendWhole(table::readyNotice(0)));
    ASSERT_TRUE(round->sendWhole(table::autoPlayNotice(0, 1)));
    ASSERT_TRUE(round->sendWhole(table::facePropMsg(0, 2, 1, 1, 50)));
    ASSERT_TRUE(round->sendWhole(table::chatMsg(0, 2, 3)));
    EXPECT_EQ(SessionTableView::hooks,
              (std::vector<std::string>{"ready3", "auto3:0", "auto3:1", "prop1:3>1", "face3:3"}));
    EXPECT_EQ(tableModel.GetClientPlayer(3)->lCoins, 10000 - 50) << "the sender pays";
    ASSERT_TRUE(round->sendWhole(table::facePropPrices({{1, 70}, {2, 80}, {3, 90}})));
    EXPECT_EQ(tableModel.m_vcFacePropPrice.size(), 3u);
    ASSERT_TRUE(round->sendWhole(DailyUpdate(42)));
    ASSERT_EQ(UserInfoModel::getInstance()->m_vcDailyTasks.size(), 1u);
    EXPECT_EQ(UserInfoModel::getInstance()->m_vcDailyTasks[0].iTaskID, 42);
}

// Before the start a player record counts the table again: one with a bad seat must not; the
// other messages change nothing here either.
TEST_F(TableHostileTest, BadMessagesAtAWaitingTable)
{
    ASSERT_NO_FATAL_FAILURE(enterTable());
    ASSERT_EQ(tableModel.m_iTableState, QZA_TableInfo::TABLE_SEATED);
    table::Player newcomer = Other(3);
    newcomer.userId = kOtherId + 1;
    round->sendBadVariants(HostileMessage("a new player", table::playerInfo(newcomer), 432).seat(340));
    for (const HostileMessage& message : FrameMessages())
        round->sendBadVariants(message);
    SessionTableView::hooks.clear();
    ASSERT_TRUE(round->sendWhole(table::playerInfo(newcomer)));
    EXPECT_EQ(SessionTableView::hooks, (std::vector<std::string>{"add2", "countdown5"}));
}

TEST_F(TableHostileTest, BadFramesEndInTheReconnect)
{
    ASSERT_NO_FATAL_FAILURE(enterRunningGame());
    // One byte a read: applied once, the connection kept.
    ASSERT_TRUE(round->sendOneByteAtATime(table::refreshUser(kOwnId, 5555, 3)));
    EXPECT_EQ(tableModel.GetClientPlayer(1)->lCoins, 5555);
    EXPECT_TRUE(view()->IsMainSocketConnect());

    // A frame the socket takes whole but above the view's message buffer: dropped, the connection kept.
    std::string oversized = table::refreshUser(kOwnId, 6000, 4);
    oversized.resize(GameViewBase::kMsgBufferSize + 1000, '\0');
    ASSERT_TRUE(round->sendWhole(oversized));
    EXPECT_EQ(tableModel.GetClientPlayer(1)->lCoins, 5555);
    EXPECT_TRUE(view()->IsMainSocketConnect());

    const std::string message = table::refreshUser(kOwnId, 6666, 4);
    round->sendFrameAboveLimit(message);
    round->send64KiBFrame(message);
    round->disconnectMidFrame(message);
    EXPECT_EQ(server.main().acceptedConnections(), 4u) << "each bad frame ends a connection";
    EXPECT_NE(tableModel.GetClientPlayer(1)->lCoins, 6666);

    // The table is back and plays on.
    ASSERT_TRUE(round->sendWhole(table::refreshUser(kOwnId, 7777, 5)));
    EXPECT_EQ(tableModel.GetClientPlayer(1)->lCoins, 7777);
    EXPECT_EQ(view()->GetMainSocket()->GetKeptReadLength(), 0);
}
