/*
 * Checks what BaseLogic does at start-up and the answers it gives afterwards on opening hours,
 * game kinds, a player's money, the user info event and toasts. BaseLogic reaches the rest of the
 * program through a table of replaceable functions, BaseLogicServices, which the tests fill with
 * lambdas or leave empty to see the fallback. Environment and agent come from agent.txt, which
 * some tests write into a temporary folder. The instance, both service tables and the
 * configuration are shared state, so the fixture clears them before and after each test, and slots
 * or files that affect start-up must be set before the first getInstance call.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/2d/Director.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/files/Files.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "framework/TKConf.h"
#include "support/Host.h"
#include "support/Recorders.h"
#include "support/TempDir.h"

namespace {

constexpr double kDay = 1767225600.0;  // 2026-01-01 00:00:00 UTC

class BaseLogicTest : public ::testing::Test {
protected:
    void SetUp() override { clearState(); }
    void TearDown() override { clearState(); }

    // BaseFunc's services are replaced as well because starting BaseLogic fills the getEnv slot
    // there.
    static void clearState()
    {
        BaseLogic::destroyInstance();
        BaseLogicServices::Reset();
        BaseFunc::setServices(BaseFuncServices());
        ResetConfState();
    }

    // Only the temporary folder is searched: its "agent.txt" is the one read.
    void useAgentFile(const std::string& text)
    {
        // The unnamed stream closes at the end of this statement, so the text is written out
        // before the search path points at the folder. The configuration is reset last so that the
        // new file is the one read.
        std::ofstream(m_dir.file("agent.txt"), std::ios::binary) << text;
        eng::Files::getInstance()->setSearchPaths({m_dir.path()});
        ResetConfState();
    }

    eng::test::Host m_host;
    eng::test::TempDir m_dir;
};

TEST_F(BaseLogicTest, PackagedAgentFileSelectsReleaseAndItsAgent)
{
    BaseLogic* logic = BaseLogic::getInstance();
    EXPECT_EQ(logic->getEnv(), 1);
    EXPECT_EQ(logic->GetAgentType(), 10180112);
    EXPECT_EQ(BaseLogic::s_cNowVerType, 6);
}

TEST_F(BaseLogicTest, UseSectionTestSelectsTheTestServers)
{
    struct Case {
        const char* value;
        int env;
    };
    // The match is exact, including case: the value test gives 0, and everything else listed gives
    // 1.
    const Case cases[] = {{"test", 0}, {"Test", 1}, {"test2", 1}, {"", 1}, {"release", 1}};
    for (const Case& c : cases) {
        useAgentFile(std::string("[agent_info]\nuse_section = ") + c.value + "\n");
        EXPECT_EQ(BaseLogic::getInstance()->getEnv(), c.env) << c.value;
        // The environment is settled during start-up, so the next case needs a new instance.
        BaseLogic::destroyInstance();
    }
    useAgentFile("");
    std::remove(m_dir.file("agent.txt").c_str());
    // Purged so that a remembered lookup cannot still lead to the deleted file.
    eng::Files::getInstance()->purgeCachedEntries();
    EXPECT_EQ(BaseLogic::getInstance()->getEnv(), 1) << "missing agent.txt";
}

TEST_F(BaseLogicTest, AgentTypeKeepsTheKnownChannelsOnly)
{
    struct Case {
        const char* file;
        int type;
    };
    const Case cases[] = {
        {"[agent_info]\nagent_id = 10180112\n", 10180112},
        {"[agent_info]\nagent_id = 10000019\n", 10000019},
        {"[agent_info]\nagent_id = 10190112\n", 10190112},
        {"[agent_info]\nagent_id = 1\n", 20000000},
        {"[agent_info]\ngame_id = 3\n", 20000000},
        {"", 20000000},
    };
    for (const Case& c : cases) {
        useAgentFile(c.file);
        // The instance is kept across these cases, so the type must follow the current
        // configuration, not a value remembered from start-up. An unknown, absent or empty id
        // falls back to 20000000.
        EXPECT_EQ(BaseLogic::getInstance()->GetAgentType(), c.type) << c.file;
    }
    // The empty file is still in force and gave 20000000, so 10000019 can come from this slot
    // alone.
    BaseLogicServices::Get().getAgentID = [] { return 10000019; };
    EXPECT_EQ(BaseLogic::getInstance()->GetAgentType(), 10000019) << "the bridge's answer wins";
}

TEST_F(BaseLogicTest, StartUpRunsInOrderWithTheEnvironmentKnownFirst)
{
    useAgentFile("[agent_info]\nuse_section = test\n");
    std::vector<std::string> calls;
    BaseLogicServices& slots = BaseLogicServices::Get();
    slots.installPlatformBridge = [&] { calls.push_back("bridge"); };
    slots.createWebApiClient = [&] {
        // Start-up is still running inside getInstance at this point, so the shared pointer is
        // read directly. It must already be set, with the environment decided, before the web
        // client is created.
        calls.push_back("web env=" + std::to_string(BaseLogic::m_sharedBaseLogic->getEnv()));
    };
    slots.readBaseText = [&](const char* file) { calls.push_back(std::string("texts ") + file); };

    eng::test::LogRecorder log;
    BaseLogic::getInstance();
    EXPECT_EQ(calls, (std::vector<std::string>{"bridge", "web env=0", "texts base_text_0.conf"}));
    EXPECT_TRUE(log.contains("[framework][BaseLogic] onEnter"));
    EXPECT_TRUE(log.contains("[framework][BaseLogic] initBaseInfo"));
    EXPECT_TRUE(log.contains("BaseLogic env = test"));
    EXPECT_TRUE(log.contains("[framework][BaseLogic] setEnv= 0"));
    ASSERT_TRUE(BaseFunc::getServices().getEnv);
    EXPECT_EQ(BaseFunc::getServices().getEnv(), 0);

    BaseLogic::destroyInstance();
    EXPECT_TRUE(log.contains("[framework][BaseLogic] onExit"));
    // The slot outlives the instance and answers -1 once it is gone, so BaseFunc can still ask.
    EXPECT_EQ(BaseFunc::getServices().getEnv(), -1);
}

TEST_F(BaseLogicTest, SearchPathsAreAppendedAfterThePresentOnes)
{
    eng::Files* files = eng::Files::getInstance();
    const std::vector<std::string> before = files->getSearchPaths();
    ASSERT_FALSE(before.empty());
    // The first path present before start-up becomes the prefix of each added one; the old entries
    // must keep their places in front.
    const std::string root = before.front();

    eng::test::LogRecorder log;
    BaseLogic::getInstance();
    const std::vector<std::string> after = files->getSearchPaths();

    const std::vector<std::string> added = {
        "res/moduleLoginRes/", "res/moduleLobbyRes/", "res/AGameRes/", "res/AGameRes/DevaDariviz/",
        "res/AGameRes/VuduPlus/", "res/AGameRes/Ludo/", "res/BGameRes/LuckyFootball/", "res/BGameRes/CrashGame/",
        "res/shaderRes/", "res/spineRes/", "testconf/", "res/config/", "res/config/android/", "res/BaccaVudu/",
        "res/gameCommonRes/", "res/transplantRes/",
        "res/languageRes/resource_0/moduleRavenmoorRes/", "res/languageRes/resource_0/moduleVuduPlusRes/",
    };
    ASSERT_EQ(after.size(), before.size() + added.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(after[i], before[i]);
    for (std::size_t i = 0; i < added.size(); ++i)
        EXPECT_EQ(after[before.size() + i], root + added[i]);
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_TRUE(log.contains("SearchPath[" + std::to_string(i) + "] = " + after[i])) << i;
}

TEST_F(BaseLogicTest, OpeningHoursAtTheLocalHour)
{
    struct Case {
        int open;
        int hours;
        int hour;
        bool isOpen;
    };
    // Opening lasts for the given number of hours and may run past midnight: with 20 and 6, 01:30
    // is in the sixth hour and open, while 02:30 is closed. A length of 24 covers the whole day,
    // and 0 never opens.
    const Case cases[] = {
        {20, 6, 20, true}, {20, 6, 23, true}, {20, 6, 0, true},   {20, 6, 1, true},
        {20, 6, 2, false}, {20, 6, 19, false}, {8, 24, 3, true},  {8, 24, 7, true},
        {0, 0, 0, false},  {0, 0, 12, false},  {9, 8, 16, true},  {9, 8, 17, false},
        {9, 8, 8, false},
    };
    BaseLogic* logic = BaseLogic::getInstance();
    for (const Case& c : cases) {
        // Half past shows that whole hours decide: with 9 and 8, 16:30 is still open and 17:30 is
        // not.
        m_host.setWall(kDay + c.hour * 3600.0 + 1800.0);
        BaseLogicServer server;
        server.openHour = c.open;
        server.openHours = c.hours;
        EXPECT_EQ(logic->CheckRoomTime(&server), c.isOpen) << c.open << "+" << c.hours << " at " << c.hour;
    }
    EXPECT_FALSE(logic->CheckRoomTime(nullptr));
}

TEST_F(BaseLogicTest, OpeningHoursFollowTheTimeZone)
{
    BaseLogic* logic = BaseLogic::getInstance();
    BaseLogicServer server;
    server.openHour = 20;
    server.openHours = 3;
    m_host.setWall(kDay + 18 * 3600.0);  // 18:00 UTC
    m_host.setTimeZoneOffset(0);
    EXPECT_FALSE(logic->CheckRoomTime(&server));
    m_host.setTimeZoneOffset(3 * 3600);  // 21:00 local
    EXPECT_TRUE(logic->CheckRoomTime(&server));
    // Midnight is four hours after the 20:00 opening, beyond the three hours allowed.
    m_host.setTimeZoneOffset(-18 * 3600);  // 00:00 local
    EXPECT_FALSE(logic->CheckRoomTime(&server));
}

TEST_F(BaseLogicTest, GameKindsFromTheGameList)
{
    BaseLogic* logic = BaseLogic::getInstance();
    EXPECT_TRUE(logic->IsAGame(100)) << "no game list: table game";
    EXPECT_FALSE(logic->IsBGame(100));
    BaseLogicServices::Get().getGameKind = [](int gameId) {
        // IsBGame answers to 1 and IsSingleGame to 2; 0 makes it a table game, the same answer as
        // with no list at all.
        return gameId == 1002 ? 1 : gameId == 105 ? 2 : 0;
    };
    EXPECT_TRUE(logic->IsBGame(1002));
    EXPECT_FALSE(logic->IsAGame(1002));
    EXPECT_TRUE(logic->IsSingleGame(105));
    EXPECT_TRUE(logic->IsAGame(100));
    EXPECT_TRUE(logic->IsAGame(4242)) << "an id missing from the list";
}

class BaseLogicMoneyTest : public BaseLogicTest {
protected:
    void SetUp() override
    {
        // Must come first, as the base SetUp resets the services and would wipe the slots filled
        // below.
        BaseLogicTest::SetUp();
        BaseLogicServices& slots = BaseLogicServices::Get();
        slots.findServer = [](int serverId, BaseLogicServer& out) {
            if (serverId != 7)
                return false;
            out.gameId = 100;
            out.serverId = 7;
            out.roomId = 2;
            return true;
        };
        // Capturing this lets a test flip the flags midway and change the answers from the next
        // call on.
        slots.findRoom = [this](int gameId, int roomId, BaseLogicRoom& out) {
            if (!m_haveRoom || gameId != 100 || roomId != 2)
                return false;
            out = {100, "1000", "5000"};
            return true;
        };
        slots.getRoomsOfGame = [this](int gameId) {
            std::vector<BaseLogicRoom> rooms;
            if (gameId != 100)
                return rooms;
            rooms.push_back({100, "1000", "5000"});
            if (m_haveSmallRoom)
                rooms.push_back({100, "100", "900"});
            return rooms;
        };
    }

    bool m_haveRoom = true;
    bool m_haveSmallRoom = true;
};

TEST_F(BaseLogicMoneyTest, AnswersOfTheMoneyCheck)
{
    BaseLogic* logic = BaseLogic::getInstance();
    // The answers are 0 to stay, 1 for too much money, -1 when another listed room fits and -2
    // when none does or the lookup fails. 500 misses this room's minimum of 1000 but fits the one
    // from 100 to 900.
    EXPECT_EQ(logic->IFNowServerContinue(7, 0, 500, -1), -1) << "another room fits";
    // The maximum is exclusive and the minimum inclusive: 5000 is too much and 4999 is not, while
    // exactly 1000 is enough.
    EXPECT_EQ(logic->IFNowServerContinue(7, 0, 5000, -1), 1) << "too rich";
    EXPECT_EQ(logic->IFNowServerContinue(7, 0, 5000, 0), 0) << "upper bound not checked";
    EXPECT_EQ(logic->IFNowServerContinue(7, 0, 4999, -1), 0);
    EXPECT_EQ(logic->IFNowServerContinue(7, 0, 1000, -1), 0);
    EXPECT_EQ(logic->IFNowServerContinue(7, 2000, 1500, -1), -1) << "below the caller's minimum, its own room fits";
    // 950 falls in the gap between the two rooms, above 900 and below 1000, so there is nowhere to
    // send the player.
    EXPECT_EQ(logic->IFNowServerContinue(7, 2000, 950, -1), -2) << "the caller's minimum applies";
    EXPECT_EQ(logic->IFNowServerContinue(7, 0, 200, 6000), -1);
    EXPECT_EQ(logic->IFNowServerContinue(8, 0, 2000, -1), -2) << "unknown server";
    m_haveSmallRoom = false;
    EXPECT_EQ(logic->IFNowServerContinue(7, 0, 500, -1), -2) << "no room fits";
    // The list still holds the room from 1000 to 5000, which 2000 would fit, yet the answer is -2
    // because the server's own room cannot be found.
    m_haveRoom = false;
    EXPECT_EQ(logic->IFNowServerContinue(7, 0, 2000, -1), -2) << "unknown room";
}

TEST_F(BaseLogicMoneyTest, RoomTextsOutOfRangeOrNotNumbers)
{
    BaseLogicServices::Get().findRoom = [](int, int, BaseLogicRoom& out) {
        // Text that is not a number reads as 0, and a number too big for 64 bits is held at
        // INT64_MAX. Since reaching the maximum is already too much, INT64_MAX coins give 1.
        out = {100, "abc", "9999999999999999999"};
        return true;
    };
    BaseLogic* logic = BaseLogic::getInstance();
    EXPECT_EQ(logic->IFNowServerContinue(7, 0, 0, -1), 0) << "minimum 0, maximum at the limit";
    EXPECT_EQ(logic->IFNowServerContinue(7, 0, INT64_MAX, -1), 1);
}

TEST_F(BaseLogicMoneyTest, EmptySlotsAnswerNoRoom)
{
    // Drops the slots installed by SetUp; the check must answer -2 without calling an empty one.
    BaseLogicServices::Reset();
    EXPECT_EQ(BaseLogic::getInstance()->IFNowServerContinue(7, 0, 2000, -1), -2);
}

TEST_F(BaseLogicTest, RefreshEventCarriesThePlayer)
{
    BaseLogicServices::Get().getUserInfo = [] {
        BaseLogicUserInfo user;
        user.avatarIndex = 4;
        user.sex = 1;
        user.coins = 123456789012LL;
        user.userId = 880001;
        // Longer than the event's name field: 31 characters arrive and the rest is cut, leaving
        // the text terminated.
        user.nickname = std::string(40, 'n');
        return user;
    };
    LogicFixUserInfo seen = {};
    int count = 0;
    eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    auto* listener = dispatcher->addCustomEventListener("onLayerToLogicFixUserInfo", [&](eng::EventCustom* event) {
        // Copied inside the callback, because the struct behind the pointer need not outlive the
        // dispatch.
        seen = *static_cast<LogicFixUserInfo*>(event->getUserData());
        ++count;
    });
    BaseLogic::getInstance()->DispatchRefreshUserinfoEvent();
    // The listener refers to local variables, so it is removed before they go out of scope. The
    // count is then read at once, which requires delivery before the dispatch call returns.
    dispatcher->removeEventListener(listener);

    EXPECT_EQ(count, 1);
    EXPECT_EQ(seen.iAvatarIndex, 4);
    EXPECT_EQ(seen.iSex, 1);
    EXPECT_EQ(seen.llCoins, 123456789012LL);
    EXPECT_EQ(seen.iUserID, 880001);
    EXPECT_EQ(std::string(seen.szNickName), std::string(31, 'n'));
}

TEST_F(BaseLogicTest, ToastGoesToTheLobbyToast)
{
    std::vector<std::pair<std::string, int>> shown;
    BaseLogicServices::Get().showToast = [&](const std::string& text, int kind) { shown.emplace_back(text, kind); };
    BaseLogic::getInstance()->ShowToast("Network error");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], (std::pair<std::string, int>{"Network error", 0}));

    // Without a toast function the text goes to the log instead of being lost.
    BaseLogicServices::Get().showToast = nullptr;
    eng::test::LogRecorder log;
    BaseLogic::getInstance()->ShowToast("no lobby yet");
    EXPECT_TRUE(log.contains("no lobby yet"));
}

} // namespace
