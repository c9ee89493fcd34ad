// The hostile round against the betting frame: bad variants of the frame's messages and bad
// frames, sent while a game runs.
#include <sstream>

#include "BettingViewFixture.h"
#include "support/BettingHostileClient.h"

using namespace bettingview;
using eng::test::HostileMessage;
using eng::test::HostileRound;

namespace {

constexpr int kBingoTask = 21;

class BettingHostileTest : public BettingViewTest {
protected:
    void enterRunningGame()
    {
        server.setEchoNetTest(false); // no delays shown while the round compares the state
        server.setReplies(GameTestServer::kAuthenReq, {betting::gameInfo(3)}); // each login: the game info
        ASSERT_NO_FATAL_FAILURE(authenticated());
        UserInfoModel::getInstance()->m_vcBingoGrid.resize(1);
        UserInfoModel::getInstance()->m_vcBingoGrid[0].iTaskID = kBingoTask;
        ASSERT_TRUE(host.pumpUntil([&] { return Has("gameInfo"); }));
        round = std::make_unique<HostileRound>(server, Client());
        ASSERT_TRUE(round->sendWhole(betting::playerInfo(Own())));
        ASSERT_EQ(logic()->m_iLockMainMsgCount, 0);
    }

    static betting::PlayerRecord Own()
    {
        betting::PlayerRecord own;
        own.userId = kOwnId;
        own.coins = 4000;
        own.level = 4;
        return own;
    }

    eng::test::HostileClient Client()
    {
        eng::test::HostileClient client =
            eng::test::bettingHostileClientOf<QZB_GameView>(host, [this]() -> QZB_GameView* { return view; });
        client.state = [this] { return State(); };
        client.reconnect = [this] {
            Hooks().clear();
            later.boxAction();
            host.stepSeconds(0.2); // the box's action runs at the next tick
        };
        client.ready = [this] {
            return host.pumpUntil([&] { return Has("gameInfo") && logic()->IsAllSocketConnect(); });
        };
        return client;
    }

    // The room and user models and the game's hooks, as text.
    std::string State()
    {
        std::ostringstream out;
        const QZB_RoomInfo* room = QZB_RoomInfo::sharedRoomInfo();
        const ns_bgame_qz_game::QZB_PlayerNode& own = room->m_stSelf;
        out << "own " << own.m_iUserID << ' ' << own.m_szNickName << ' ' << own.m_llMoney << ' ' << own.m_llYB << ' '
            << own.m_iLevel << "\nroom " << room->m_iAwardLevel << ' ' << room->m_iGameInfoValue << ' '
            << room->m_stTask.iTaskID << ' ' << room->m_stTask.szText << ' ' << room->m_stTask.llAmountM << '\n';
        const UserInfoModel* user = UserInfoModel::getInstance();
        out << "user " << user->m_lCoins << ' ' << user->m_iVoucher << ' ' << user->m_fLevel << ' '
            << user->m_iNextLevelExp << ' ' << user->m_vcBingoGrid[0].szProgress << " tasks";
        for (const VexaDailyTaskInfo& task : user->m_vcDailyTasks)
            out << ' ' << task.iTaskID << ':' << task.iProgress;
        out << "\nhooks";
        // A task list capped to the entries that fit is the valid one again and calls its hook again.
        for (const std::string& hook : Hooks())
            if (hook.rfind("newTask", 0) != 0 && hook.rfind("taskUpdate", 0) != 0)
                out << ' ' << hook;
        return out.str();
    }

    std::unique_ptr<HostileRound> round;
};


// The frame's queued and at-arrival messages, with their counts and indexes.
std::vector<HostileMessage> FrameMessages()
{
    betting::TaskStrip strip;
    strip.taskId = 5;
    strip.text = "Play";
    strip.amountM = 70;
    betting::DailyTask daily;
    daily.taskId = 41;
    daily.progress = 2;
    return {
        HostileMessage("game info", betting::gameInfo(9)),
        HostileMessage("player info", betting::playerInfo({kOwnId, 4100, 2, "Me", "", 5, 1})),
        // The game's part needs a byte at least (an offset at the end hands nothing on).
        HostileMessage("again login", betting::againLogin(16, std::string("ab", 3)), 17).index(12, 4, 19, {}),
        HostileMessage("refresh user", betting::refreshUser(4200, 3)),
        HostileMessage("level up", betting::levelUp(6, 2, 800)),
        HostileMessage("task strip", betting::userTask(strip)),
        HostileMessage("bingo progress", betting::bingoProgress({{kBingoTask, 12345}})).count(12, 4, 0, 20, 16),
        HostileMessage("daily task reward", betting::dailyTaskReward("1#500", 1, 41, {daily}), 88)
            .count(84, 4, 0, 88, 288),
        HostileMessage("daily task update", betting::dailyTaskUpdate(41, {daily}), 20).count(16, 4, 0, 20, 288),
        HostileMessage("daily task info", betting::dailyTaskInfo(7)),
    };
}

} // namespace

TEST_F(BettingHostileTest, BadMessagesMidMatchChangeNothing)
{
    ASSERT_NO_FATAL_FAILURE(enterRunningGame());
    for (const HostileMessage& message : FrameMessages()) {
        // The valid message first: what a bad variant may still apply is then already there.
        ASSERT_TRUE(round->sendWhole(message.valid)) << message.name;
        round->sendBadVariants(message);
    }
    EXPECT_EQ(logic()->m_iLockMainMsgCount, 0);
    EXPECT_TRUE(logic()->IsMainSocketConnect());

    // The match goes on.
    ASSERT_TRUE(round->sendWhole(betting::refreshUser(9999, 1)));
    EXPECT_EQ(QZB_RoomInfo::sharedRoomInfo()->m_stSelf.m_llMoney, 9999);
}

TEST_F(BettingHostileTest, BadFramesEndInTheReconnect)
{
    ASSERT_NO_FATAL_FAILURE(enterRunningGame());
    ASSERT_TRUE(round->sendOneByteAtATime(betting::refreshUser(5555, 3)));
    EXPECT_EQ(QZB_RoomInfo::sharedRoomInfo()->m_stSelf.m_llMoney, 5555);

    const std::string message = betting::refreshUser(6666, 4);
    round->sendFrameAboveLimit(message);
    round->send64KiBFrame(message);
    round->disconnectMidFrame(message);
    EXPECT_NE(QZB_RoomInfo::sharedRoomInfo()->m_stSelf.m_llMoney, 6666);

    ASSERT_TRUE(round->sendWhole(betting::refreshUser(7777, 5)));
    EXPECT_EQ(QZB_RoomInfo::sharedRoomInfo()->m_stSelf.m_llMoney, 7777);
    EXPECT_EQ(logic()->m_iLockMainMsgCount, 0);
}
