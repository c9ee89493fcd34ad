/*
 * Tests the rules by which DataModel picks rooms and servers, draws online counts, ranks the user,
 * and reads replies and records. The tests put small hand-made records into the shared model, set
 * the host's clock and random seed, and compare exact results, so time and chance are under their
 * control. The fixtures build the records and destroy the model and user singletons after a test.
 * The rank tests add a fixed user on top of this.
 */
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/DataModel.h"
#include "backend/UserInfoModel.h"
#include "backend/WebRecord.h"
#include "engine/base/Random.h"
#include "framework/TKByteReader.h"
#include "support/Host.h"
#include "support/WebApiBackEnd.h"

namespace {

constexpr double kMidnight = 1700006400; // a midnight, UTC

// With a zone offset of 0 the local hour equals the UTC hour, so times counted from kMidnight are
// the opening hours the model sees.
class DataModelTest : public ::testing::Test {
protected:
    DataModelTest() { host.setTimeZoneOffset(0); }
    ~DataModelTest() override
    {
        DataModel::destroyInstance();
        UserInfoModel::destroyInstance();
    }

    static DataModel* model() { return DataModel::getInstance(); }

    // The money limits are text fields in the record, hence the strings; the base point is a
    // number.
    static RoomInfo room(int gameId, int roomId, int basePoint, const char* minMoney, const char* maxMoney)
    {
        RoomInfo info;
        info.iGameId = gameId;
        info.iRoomId = roomId;
        info.iBasePoint = basePoint;
        WebRecord::SetField(info.szMinMoney, minMoney);
        WebRecord::SetField(info.szMaxMoney, maxMoney);
        return info;
    }

    // The port is derived from the center id, 31 giving 9031, so a test can tell from the port
    // that the whole record of the chosen server came back.
    static ServerInfoRes server(int gameId, int roomId, int centerId, int openHour, int openHours)
    {
        ServerInfoRes info;
        info.iGameId = gameId;
        info.iRoomId = roomId;
        info.iCenterServerId = centerId;
        info.iServerPort = 9000 + centerId;
        info.iOpenHour = openHour;
        info.iOpenHours = openHours;
        return info;
    }

    // Always the same date: atHour(0, 30) is the early morning of that day, before and not after
    // atHour(22).
    void atHour(int hour, int minute = 0) { host.setWall(kMidnight + hour * 3600 + minute * 60); }

    eng::test::Host host;
};

// Opening at 22 for 4 hours ends at 26, that is 2 o'clock: 1:59 is open and 2:00 is closed.
// Opening at 5 for 24 hours is open at 3 as well. From 8 for 16 hours ends exactly at midnight, so
// 23:30 is open and 0:30 is closed. A null server counts as closed.
TEST_F(DataModelTest, OpeningHoursAcrossMidnight)
{
    struct Case {
        int openHour;
        int openHours;
        int hour;
        int minute;
        int open;
    } cases[] = {
        {22, 4, 22, 0, 1}, {22, 4, 23, 59, 1}, {22, 4, 0, 30, 1}, {22, 4, 1, 59, 1}, {22, 4, 2, 0, 0},
        {22, 4, 21, 59, 0}, {5, 24, 3, 0, 1},   {8, 16, 0, 30, 0}, {8, 16, 23, 30, 1}, {8, 16, 8, 0, 1},
        {8, 16, 7, 59, 0},
    };
    for (const Case& c : cases) {
        atHour(c.hour, c.minute);
        const ServerInfoRes info = server(100, 1, 1, c.openHour, c.openHours);
        EXPECT_EQ(model()->CheckRoomTime(&info), c.open)
            << c.openHour << "+" << c.openHours << " at " << c.hour << ":" << c.minute;
    }
    EXPECT_EQ(model()->CheckRoomTime(nullptr), 0);
}

TEST_F(DataModelTest, ServerChoiceTriesOnlyTheFirstFittingRoom)
{
    // At noon the server of room 2, open from 0 for 2 hours, is closed, while the others are open
    // all day.
    atHour(12);
    // Room 9 belongs to game 101 and would fit most of the amounts below, so a result of 91 would
    // show that the game id was ignored.
    model()->setGameInfoData({room(100, 1, 10, "0", "1000"), room(100, 2, 50, "500", "5000"),
                              room(100, 3, 100, "5000", "10000"), room(101, 9, 500, "0", "99999")});
    model()->setServerInfoData({server(100, 1, 11, 0, 24), server(100, 2, 21, 0, 2), server(100, 3, 31, 0, 24),
                                server(101, 9, 91, 0, 24)});
    struct Case {
        const char* name;
        long long money;
        int canPlay;
        int lowest;
    } cases[] = {
        // Money equal to a maximum does not fit that room; equal to a minimum does.
        {"at room 2's maximum", 5000, 31, 31},
        // Rooms 1 and 2 fit: room 2 (its only server closed now) is the larger, room 1 the smaller.
        {"two rooms fit", 600, 0, 11},
        {"below every room", -1, 0, 0},
        {"above every room", 10000, 0, 0},
    };
    // With 600, rooms 1 and 2 both fit. The first search settles on room 2, finds its server
    // closed and returns id 0 without falling back to room 1; the second starts from the lowest
    // base point and returns 11. Id 0 stands for no server.
    for (const Case& c : cases) {
        EXPECT_EQ(model()->FindCanPlayServerInfo(100, c.money).iCenterServerId, c.canPlay) << c.name;
        EXPECT_EQ(model()->FindServerInfoWithLowestBasepoint(100, c.money).iCenterServerId, c.lowest) << c.name;
    }
    const ServerInfoRes picked = model()->FindCanPlayServerInfo(100, 5000);
    EXPECT_EQ(picked.iServerPort, 9031);
    EXPECT_EQ(picked.iRoomId, 3);
}

TEST_F(DataModelTest, ServerChoicePicksAmongTheOpenServersOfTheRoom)
{
    atHour(3);
    model()->setGameInfoData({room(100, 1, 10, "0", "1000")});
    model()->setServerInfoData({server(100, 1, 1, 0, 24), server(100, 1, 2, 12, 4), server(100, 1, 3, 0, 24)});
    std::set<int> picked;
    // Forty fixed seeds must yield both open servers and nothing else. Server 2 opens at 12 and
    // may not turn up at 3 o'clock; a choice that always took the first open server would fail
    // too.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        host.seedAll(seed);
        picked.insert(model()->FindCanPlayServerInfo(100, 10).iCenterServerId);
    }
    EXPECT_EQ(picked, (std::set<int>{1, 3}));
    // With no servers left, the room still fits but the result is the empty record with id 0.
    model()->setServerInfoData({});
    EXPECT_EQ(model()->FindCanPlayServerInfo(100, 10).iCenterServerId, 0);
}

TEST_F(DataModelTest, OnlineCountHoldsUntilItsRedrawTime)
{
    host.setWall(kMidnight);
    host.seedAll(7);
    // The flag decides whether there is a count at all: with false the answer is 0, also further
    // down, after a count has been drawn for this game.
    EXPECT_EQ(model()->GetGameOnLineDisplayNum(5, false), 0);
    const int first = model()->GetGameOnLineDisplayNum(5, true);
    EXPECT_GE(first, 100);
    EXPECT_LE(first, 500);
    // One second less than the shortest pause of 30, so the count cannot have been redrawn yet.
    host.setWall(kMidnight + 29);
    EXPECT_EQ(model()->GetGameOnLineDisplayNum(5, true), first);
    EXPECT_EQ(model()->GetGameOnLineDisplayNum(5, false), 0);
    std::set<int> later;
    for (int step = 1; step <= 10; ++step) {
        // Steps of 61 seconds are longer than the longest pause of 60, so the previous count has
        // run out at each step. The draws may repeat, so only more than one distinct value is
        // required.
        host.setWall(kMidnight + 61.0 * step);
        const int count = model()->GetGameOnLineDisplayNum(5, true);
        EXPECT_GE(count, 100);
        EXPECT_LE(count, 500);
        later.insert(count);
    }
    EXPECT_GT(later.size(), 1u) << "redrawn after the redraw time";
}

// The draws in the order the count rule makes them: a first count and its redraw pause, then at
// each expiry a new count before its new pause.
TEST_F(DataModelTest, OnlineCountDrawsTheCountBeforeItsPause)
{
    host.setWall(kMidnight);
    host.seedAll(11);
    // A second generator with the same seed predicts the model's numbers. This works only while
    // the model draws with the same distribution and nothing else draws in between; swapping count
    // and pause or adding a draw shifts all later values.
    std::mt19937 reference(11);
    auto draw = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(reference); };
    const int firstCount = draw(100, 500);
    const int firstPause = draw(30, 60);
    const int secondCount = draw(100, 500);
    const int secondPause = draw(30, 60);
    const int thirdCount = draw(100, 500);

    EXPECT_EQ(model()->GetGameOnLineDisplayNum(8, true), firstCount);
    // One second before the end the old count holds, and this call must not draw; at exactly
    // firstPause the new count appears. The second pause runs from that redraw, hence the sum of
    // both below.
    host.setWall(kMidnight + firstPause - 1);
    EXPECT_EQ(model()->GetGameOnLineDisplayNum(8, true), firstCount);
    host.setWall(kMidnight + firstPause);
    EXPECT_EQ(model()->GetGameOnLineDisplayNum(8, true), secondCount);
    host.setWall(kMidnight + firstPause + secondPause - 1);
    EXPECT_EQ(model()->GetGameOnLineDisplayNum(8, true), secondCount);
    host.setWall(kMidnight + firstPause + secondPause);
    EXPECT_EQ(model()->GetGameOnLineDisplayNum(8, true), thirdCount);
}

// Adds a user with id 77 and fixed facts to the model tests. Coins are left to each test, since
// they decide the place in the coin list.
class RankTest : public DataModelTest {
protected:
    static LobbyRankInfo entry(int userId, const char* value, int place)
    {
        LobbyRankInfo info;
        info.iUserID = userId;
        info.iPlace = place;
        WebRecord::SetField(info.szRankValue, value);
        return info;
    }
    static std::vector<int> order(const std::vector<LobbyRankInfo>& list)
    {
        std::vector<int> ids;
        for (const LobbyRankInfo& info : list)
            ids.push_back(info.iUserID);
        return ids;
    }
    static std::vector<int> places(const std::vector<LobbyRankInfo>& list)
    {
        std::vector<int> numbers;
        for (const LobbyRankInfo& info : list)
            numbers.push_back(info.iPlace);
        return numbers;
    }
    RankTest()
    {
        UserInfoModel* user = UserInfoModel::getInstance();
        user->m_iUserID = 77;
        user->m_iSex = 1;
        user->m_iHeadIndex = -1;
        // The fraction is there on purpose: the rank entry is expected to show level 12.
        user->m_fLevel = 12.75f;
        user->m_iVipExp = 3;
        WebRecord::SetField(user->m_szNickName, "Me");
        WebRecord::SetField(user->m_szHeadUrl, "http://pic/me.png");
    }
};

// The user's 3000 equals the last entry's value, and a tie is not enough to enter the list.
TEST_F(RankTest, UserNotAboveTheLastEntryIsNotAdded)
{
    UserInfoModel::getInstance()->m_lCoins = 3000;
    model()->m_vcCoinRank = {entry(1, "9000", 1), entry(2, "5000", 2), entry(3, "3000", 3)};
    model()->RefreshCoinRankInfo();
    EXPECT_EQ(order(model()->m_vcCoinRank), (std::vector<int>{1, 2, 3}));
}

// 4000 lies between 5000 and 3000, so the user enters at place 3 and the former third moves to 4.
// The new entry is filled from the user's own data, with coins and VIP value turned into text.
TEST_F(RankTest, UserAboveTheLastEntryIsPlacedByValueAndTheListRenumbered)
{
    UserInfoModel::getInstance()->m_lCoins = 4000;
    model()->m_vcCoinRank = {entry(1, "9000", 1), entry(2, "5000", 2), entry(3, "3000", 3)};
    model()->RefreshCoinRankInfo();
    const std::vector<LobbyRankInfo>& list = model()->m_vcCoinRank;
    EXPECT_EQ(order(list), (std::vector<int>{1, 2, 77, 3}));
    EXPECT_EQ(places(list), (std::vector<int>{1, 2, 3, 4}));
    const LobbyRankInfo& me = list[2];
    EXPECT_STREQ(me.szRankValue, "4000");
    EXPECT_STREQ(me.szNickName, "Me");
    EXPECT_STREQ(me.szVipValue, "3");
    EXPECT_STREQ(me.szHeadUrl, "http://pic/me.png");
    EXPECT_EQ(me.iLevel, 12);
    EXPECT_EQ(me.iSex, 1);
    EXPECT_EQ(me.iHeadIndex, -1);
}

// The user is already listed, so the entry is kept once and not added again. Entries 5 and 6 both
// have 5000; 6 had place 7 and 5 had place 2, so 6 comes first. Places are then numbered anew from
// 1.
TEST_F(RankTest, EqualValuesKeepTheLargerOldPlaceFirst)
{
    UserInfoModel::getInstance()->m_lCoins = 100;
    model()->m_vcCoinRank = {entry(77, "1", 4), entry(5, "5000", 2), entry(6, "5000", 7), entry(8, "9000", 3)};
    model()->RefreshCoinRankInfo();
    EXPECT_EQ(order(model()->m_vcCoinRank), (std::vector<int>{8, 6, 5, 77}));
    EXPECT_EQ(places(model()->m_vcCoinRank), (std::vector<int>{1, 2, 3, 4}));
}

// VIP value 3 falls between 5 and 2 and the large coin amount plays no part. An empty coin list
// stays empty even for that amount, because there is no last entry to be above.
TEST_F(RankTest, VipListRanksByTheVipValue)
{
    UserInfoModel::getInstance()->m_lCoins = 999999;
    model()->m_vcVipRank = {entry(1, "5", 1), entry(2, "2", 2)};
    model()->RefreshVipRankInfo();
    EXPECT_EQ(order(model()->m_vcVipRank), (std::vector<int>{1, 77, 2}));
    model()->m_vcCoinRank.clear();
    model()->RefreshCoinRankInfo();
    EXPECT_TRUE(model()->m_vcCoinRank.empty());
}

TEST_F(DataModelTest, PayChannelsGroupByTypeInReplyOrder)
{
    using eng::test::WebApiBackEnd;
    // One channel record: id, type, then 64 filler bytes for its remaining fields.
    auto channel = [](int id, int type) {
        return WebApiBackEnd::ResultReply(id, "") + WebApiBackEnd::ResultReply(type, "") + std::string(64, 'c');
    };
    // The reply is a result of 0, a count of 3 and three channels. Types 3, 2, 3 must give two
    // groups, with 11 before 13 as in the reply.
    const std::string reply = WebApiBackEnd::ResultReply(0, "") + WebApiBackEnd::ResultReply(3, "") + channel(11, 3) +
                              channel(12, 2) + channel(13, 3);
    ASSERT_TRUE(model()->SetThirdInfullConfig(reply.data(), static_cast<int>(reply.size())));
    const auto& channels = model()->m_mapPayChannels;
    ASSERT_EQ(channels.size(), 2u);
    ASSERT_EQ(channels.at(2).size(), 1u);
    EXPECT_EQ(channels.at(2)[0].iChannelID, 12);
    ASSERT_EQ(channels.at(3).size(), 2u);
    EXPECT_EQ(channels.at(3)[0].iChannelID, 11);
    EXPECT_EQ(channels.at(3)[1].iChannelID, 13);

    // A count beyond the bytes is refused and the channels stay.
    const std::string cut = reply.substr(0, reply.size() - 1);
    EXPECT_FALSE(model()->SetThirdInfullConfig(cut.data(), static_cast<int>(cut.size())));
    EXPECT_EQ(model()->m_mapPayChannels.size(), 2u);
}

// Builds one room record followed by one server record in zeroed memory and sets single bytes at
// known offsets. Setting the first byte of a number is enough on a little-endian machine, and the
// zeros around "250" end the text.
TEST_F(DataModelTest, RecordsAreReadOnlyWhenTheirBytesAreThere)
{
    std::string bytes(RoomInfo::kSize + ServerInfoRes::kSize, '\0');
    bytes[0] = 100;
    bytes[4] = 7;
    std::memcpy(&bytes[8], "250", 3);
    bytes[52] = 40;
    bytes[RoomInfo::kSize + 24] = 7;
    bytes[RoomInfo::kSize + 32] = 24;
    TKByteReader reader(bytes.data(), bytes.size());
    RoomInfo roomInfo;
    ASSERT_TRUE(RoomInfo::Read(reader, 0, roomInfo));
    EXPECT_EQ(roomInfo.iGameId, 100);
    EXPECT_EQ(roomInfo.iRoomId, 7);
    EXPECT_STREQ(roomInfo.szMinMoney, "250");
    EXPECT_EQ(roomInfo.iBasePoint, 40);
    ServerInfoRes serverInfo;
    ASSERT_TRUE(ServerInfoRes::Read(reader, RoomInfo::kSize, serverInfo));
    EXPECT_EQ(serverInfo.iRoomId, 7);
    EXPECT_EQ(serverInfo.iOpenHours, 24);
    // One byte further on, the record would end one byte past the buffer, so it is refused; so is
    // a read that starts at the very end.
    EXPECT_FALSE(ServerInfoRes::Read(reader, RoomInfo::kSize + 1, serverInfo));
    EXPECT_FALSE(RoomInfo::Read(reader, bytes.size(), roomInfo));
}

} // namespace
