/*
 * Drives GameLogicLayer through byte strings built by the RoomRecords helpers and through replies
 * from a local HTTP server. A reply travels from GetAllRoomInfo into HandleGameServerRoomInfo,
 * which fills a room list and a server list; the lookups, online counts and entry checks then read
 * those lists. The layer is a shared instance, so what one call stores is still there for the next
 * call in the same test. Results that depend on the time of day are steered through the wall
 * clock, which must be set before the check that reads it.
 */
#include <cstdint>
#include <cstring>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Clock.h"
#include "framework/OsApiCommon.h"
#include "framework/TKKeys.h"
#include "scene/GameLogicLayer.h"
#include "support/HttpTestServer.h"
#include "tests/scene/RoomRecords.h"
#include "tests/scene/SceneFixture.h"

namespace {

using eng::test::HttpReply;
using eng::test::HttpTestServer;
using scenetest::body;
using scenetest::put32;
using scenetest::room;
using scenetest::server;

class GameLogicLayerTest : public scenetest::SceneFixture {
protected:
    // A derived destructor runs before the one of its base, so both shared instances go while
    // SceneFixture's own state still stands. Without this, lists and settings from one test would
    // reach the next.
    ~GameLogicLayerTest() override
    {
        GameLogicLayer::destroyInstance();
        TKKeys::destroyInstance();
    }
    GameLogicLayer* logic() { return GameLogicLayer::shareGameLogicLayer(); }
    // Passes the length explicitly because the records are binary and hold zero bytes. The result
    // is the number of bytes read, or 0 when the reply is refused.
    int parse(const std::string& bytes) { return logic()->HandleGameServerRoomInfo(bytes.data(), static_cast<int>(bytes.size())); }
    // The base is a whole number of days, 20454 * 86400 seconds, so adding hour * 3600 makes the
    // hour of day equal to the argument when no zone offset applies.
    void setHour(int hour) { eng::Clock::getInstance().setWall(1767225600.0 + hour * 3600); }
};

TEST_F(GameLogicLayerTest, SignedHeadMatchesAKnownRecord)
{
    eng::RefPtr<GameScene> scene(new GameScene());
    // The RefPtr holds a reference of its own, so the one that came with new is given back here
    // and the scene lives exactly as long as the RefPtr.
    scene->release();
    UserLoginData& login = scene->GetUserLoginData();
    login.iUserID = 77;
    // FillTXWebMsgHead takes no login argument; the token reaches the record through the live
    // scene. The source text is longer than the field, so the copy fills it to the last byte and
    // leaves no terminator.
    std::memcpy(login.szUserToken, "tok12345678901234567890", sizeof login.szUserToken); // 20 bytes, no zero
    OsApiCommon::m_iAgentID = 10180112;
    char record[156] = {};
    record[152] = 1;
    // Has to exist before the call, or the lines logged while the head is filled would be missed.
    eng::test::LogRecorder log;
    ASSERT_TRUE(GameLogicLayer::FillTXWebMsgHead(8, 1767225600, record, sizeof record));
    EXPECT_EQ("a19ffbd33aeb30f4d79638d07f1f1a6a", std::string(record, 32));
    // The 20 token bytes fill offsets 112 to 131. Reading them as a C string works only because
    // zeros follow from 132, which the next check pins down.
    EXPECT_EQ("tok12345678901234567", std::string(record + 112));
    EXPECT_EQ(std::string(12, '\0'), std::string(record + 132, 12));
    for (const std::string& line : log.lines())
        EXPECT_EQ(std::string::npos, line.find("Rm4kT8wZq2Lx6Nv3Pj"));
    // A record of 100 bytes ends before the token's offset of 112, so it could not hold the head.
    EXPECT_FALSE(GameLogicLayer::FillTXWebMsgHead(8, 0, record, 100));
}

TEST_F(GameLogicLayerTest, RoomReplyIsReadIntoBothLists)
{
    // Server 13 belongs to game 101 but names room 1 as well, which separates counting by room
    // from counting by game. The second room's upper limit is larger than a signed 64-bit number
    // can hold.
    const std::string records = room(100, 1, "1000", "50000", 0, 100) + room(100, 2, "50000", "9999999999999999999", 3, 500) +
                                server(100, 11, 1, 0, 24, 7) + server(100, 12, 2, 22, 4, 5) + server(101, 13, 1, 0, 24, 1);
    // The size is an 8-byte head, 76 bytes a room and 44 a server: 8 + 152 + 132 = 292, so the
    // whole reply must have been consumed.
    EXPECT_EQ(8 + 2 * 76 + 3 * 44, parse(body(2, 3, records)));
    ASSERT_EQ(2u, logic()->GetRooms().size());
    EXPECT_EQ(50000, logic()->GetRooms()[0].MaxMoney());
    // The limit text is held at the largest 64-bit value instead of wrapping to a negative one,
    // which would make the room fit nobody.
    EXPECT_EQ(9223372036854775807LL, logic()->GetRooms()[1].MaxMoney());
    ASSERT_EQ(3u, logic()->GetServers().size());
    EXPECT_EQ(0x0100007Fu, logic()->GetServers()[0].uAddr);
    EXPECT_EQ(7112, logic()->GetServers()[1].iPort2);
    EXPECT_EQ(100, logic()->GetGameID(12));
    EXPECT_EQ(2, logic()->GetFreeRoomRoomID(100));
    // The base point is found in two steps: server 12 leads to room 2, and room 2 carries 500. An
    // unknown server gives -1.
    EXPECT_EQ(500, logic()->GetBasePoint(12));
    EXPECT_EQ(-1, logic()->GetBasePoint(99));
    // Counts by room number over both games: 7 from server 11 plus 1 from server 13. The game
    // count below takes servers 11 and 12 instead, 7 + 5 = 12.
    EXPECT_EQ(8, logic()->GetRoomOnLineNum(11));
    EXPECT_EQ(12, logic()->GetGameOnLineNum(100));
    // The rate scales the count of a game, 12 * 1.5 = 18, while the counts by room further down
    // stay at 8 and 5.
    logic()->SetOnlineRate(1.5f);
    EXPECT_EQ(18, logic()->GetGameOnLineNum(100));
    std::map<int, int> counts;
    logic()->GetAllRoomOnLineNum(counts);
    EXPECT_EQ((std::map<int, int>{{1, 8}, {2, 5}}), counts);
}

TEST_F(GameLogicLayerTest, OnlineCountsPastTheIntRangeShowTheLargestNumber)
{
    // The three counts add up to 4294967299. A 32-bit sum would wrap round to 3, so the total has
    // to be formed in a wider type and then limited.
    const std::string records = room(100, 1, "1000", "50000", 0, 100) + server(100, 11, 1, 0, 24, INT32_MAX) +
                                server(100, 12, 1, 0, 24, INT32_MAX) + server(100, 13, 1, 0, 24, 5);
    ASSERT_EQ(8 + 76 + 3 * 44, parse(body(1, 3, records)));
    EXPECT_EQ(INT32_MAX, logic()->GetRoomOnLineNum(11));
    EXPECT_EQ(INT32_MAX, logic()->GetGameOnLineNum(100));
    std::map<int, int> counts;
    logic()->GetAllRoomOnLineNum(counts);
    EXPECT_EQ((std::map<int, int>{{1, INT32_MAX}}), counts);
}

TEST_F(GameLogicLayerTest, RepliesThatDoNotFitAreRefusedWithALogLine)
{
    // With one server, two rooms need 8 + 152 + 44 = 204 bytes; the case cut to 108 bytes
    // therefore promises more than it holds.
    const std::string twoRooms = room(100, 1, "0", "10", 0, 1) + room(100, 2, "10", "20", 0, 2);
    // Each case pairs a reply with a part of the log line it must cause. For the two huge counts
    // the length is 2147483647 * (76 + 44) = 257698037640; in 32 bits that would become -120 and
    // pass as shorter than the reply.
    struct Case {
        std::string bytes;
        std::string line;
    } cases[] = {
        {std::string(5, '\0'), "HandleGameServerRoomInfo error:iResLen[5]<size[8]"},
        {body(2, 1, twoRooms).substr(0, 8 + 100), "HandleGameServerRoomInfo error:iResLen[108],iServerNum[1],iRoomNum[2]]"},
        {body(-1, 1, twoRooms), "iRoomNum[-1]]"},
        {body(0x7FFFFFFF, 0x7FFFFFFF, twoRooms), "iAllLen[257698037640]"},
        {body(0, 1, server(100, 1, 1, 0, 24, 0)), "HandleGameServerRoomInfo error:SetHttpRoomTypeInfo iReadLen[0]"},
    };
    for (const Case& c : cases) {
        // A new recorder for each case, so that a line from an earlier case cannot satisfy a later
        // one.
        eng::test::LogRecorder log;
        EXPECT_EQ(0, parse(c.bytes));
        EXPECT_TRUE(log.contains(c.line)) << c.line;
    }
    EXPECT_EQ(0, logic()->HandleGameServerRoomInfo(nullptr, -4));

    eng::test::LogRecorder log;
    EXPECT_EQ(0, parse(body(2, 0, twoRooms)));
    EXPECT_TRUE(log.contains("HandleGameServerRoomInfo error:SetHttpServerInfo iReadLen[0]"));
    // Rooms are stored before the servers are looked at, so a reply refused for its servers still
    // leaves its two rooms in the list. A result of 0 does not mean that nothing changed.
    EXPECT_EQ(2u, logic()->GetRooms().size());
}

TEST_F(GameLogicLayerTest, OpeningHoursAndServerChoice)
{
    // Coin ranges meet without overlap: 0 to 1000, 1000 to 100000, 100000 to 900000. Each room has
    // different opening hours, so the clock decides which of them can be entered.
    parse(body(3, 4,
               room(100, 1, "0", "1000", 0, 10) + room(100, 2, "1000", "100000", 0, 50) + room(100, 3, "100000", "900000", 0, 90) +
                   server(100, 11, 1, 22, 4, 0) + server(100, 21, 2, 8, 16, 0) + server(100, 22, 2, 8, 16, 0) +
                   server(100, 31, 3, 0, 24, 0)));
    // The span starting at 22 for 4 hours runs over midnight and covers 22, 23, 0 and 1. The lists
    // for the longer spans are only samples; the extra terms in the expected value supply their
    // remaining hours.
    struct Hours {
        int open;
        int hours;
        std::vector<int> openAt;
    } hours[] = {{22, 4, {22, 23, 0, 1}}, {8, 16, {8, 15, 23}}, {0, 24, {0, 5, 12, 23}}};
    for (const Hours& h : hours) {
        HttpServerInfo info;
        info.iOpenHour = h.open;
        info.iOpenHours = h.hours;
        for (int hour = 0; hour < 24; ++hour) {
            setHour(hour);
            const bool expected = std::find(h.openAt.begin(), h.openAt.end(), hour) != h.openAt.end() ||
                                  (h.hours == 16 && hour >= 8 && hour < 24) || h.hours == 24;
            EXPECT_EQ(expected, GameLogicLayer::CheckRoomTime(&info)) << h.open << "+" << h.hours << " at " << hour;
        }
    }

    // The loop above left the clock at 23. At 10 the server of room 1 is closed, while those of
    // rooms 2 and 3 are open.
    setHour(10);
    long long minimum = 0;
    EXPECT_EQ(0, logic()->CheckIntoGameServer(100, 5000, minimum));
    // 500 coins fit only room 1, which is closed now. The minimum that comes back is 1000, the
    // lower limit of room 2, the cheapest room still open.
    EXPECT_EQ(3, logic()->CheckIntoGameServer(100, 500, minimum));
    EXPECT_EQ(1000, minimum);
    EXPECT_EQ(4, logic()->CheckIntoGameServer(100, 100000, minimum));
    EXPECT_EQ(1, logic()->CheckIntoGameServer(200, 5000, minimum));
    std::srand(3);
    const int picked = logic()->FindCanPlayServerInfo(100, 5000).iServerID;
    // Servers 21 and 22 suit equally well and the pick is random. Sequences from rand differ
    // between C libraries even with a fixed seed, so either one is accepted.
    EXPECT_TRUE(picked == 21 || picked == 22);
    // Coins equal to a room's maximum do not fit it; at 10:00 room 1's server is closed.
    EXPECT_EQ(31, logic()->FindCanPlayServerInfo(100, 100000).iServerID);
    // When nothing fits, the record that comes back has server number 0, which callers must test
    // for.
    EXPECT_EQ(0, logic()->FindCanPlayServerInfo(100, 10).iServerID);
    // 500 is below room 2's minimum of 1000. An unknown server is told apart from too few coins by
    // -2 instead of -1.
    EXPECT_EQ(-1, logic()->IFNowServerContinue(21, 0, 500, -1));
    EXPECT_EQ(0, logic()->IFNowServerContinue(21, 0, 5000, -1));
    EXPECT_EQ(1, logic()->IFNowServerContinue(21, 0, 5000, 100000));
    EXPECT_EQ(-2, logic()->IFNowServerContinue(99, 0, 5000, -1));
}

TEST_F(GameLogicLayerTest, RoomInfoIsFetchedSignedAndKeptForTenSeconds)
{
    HttpTestServer web;
    std::string reply;
    // The HTTP reply puts a 4-byte result code before the room data; 0 means that the rest is a
    // body for HandleGameServerRoomInfo.
    put32(reply, 0);
    reply += body(1, 1, room(100, 1, "0", "1000", 0, 10) + server(100, 11, 1, 0, 24, 3));
    web.on("/room", HttpReply::text(200, reply));
    GameSceneBase::g_szBaseText = {"", "a", "b", "Network error"};
    const std::string url = web.url("/room");
    char error[256] = {};
    EXPECT_EQ(0, logic()->GetAllRoomInfo(url.c_str(), error, sizeof error));
    EXPECT_EQ(1u, logic()->GetServers().size());
    EXPECT_EQ(0, logic()->GetAllRoomInfo(url.c_str(), error, sizeof error));
    // The second call succeeds without reaching the web server, as the clock was not moved between
    // the two.
    EXPECT_EQ(1u, web.requestCount());
}

TEST_F(GameLogicLayerTest, RoomInfoFailuresGiveTheirCodesAndTexts)
{
    HttpTestServer web;
    std::string refused;
    // A result code other than 0 is followed by a zero-terminated text. That text is shown to the
    // user, and the caller gets 5 whatever the server's own number was.
    put32(refused, 17);
    refused += std::string("Server busy") + '\0';
    std::string truncated;
    put32(truncated, 0);
    // Promises two rooms and a server but holds a single room, so the transfer succeeds and only
    // the parsing fails. That is why it has its own code, 6.
    truncated += body(2, 1, room(100, 1, "0", "1000", 0, 10));
    std::string tooLong(GameLogicLayer::kReplyCapacity + 10, '\0');
    web.on("/refused", HttpReply::text(200, refused));
    web.on("/truncated", HttpReply::text(200, truncated));
    web.on("/long", HttpReply::text(200, tooLong));
    web.on("/short", HttpReply::text(200, std::string("\x01\x02", 2)));
    // Entry 3 is the text used when the server supplies none; the code is appended to it, as in
    // "Network error 6".
    GameSceneBase::g_szBaseText = {"", "a", "b", "Network error"};
    struct Case {
        std::string path;
        int code;
        std::string text;
    } cases[] = {{"/refused", 5, "Server busy"},
                 {"/truncated", 6, "Network error 6"},
                 {"/long", 99, "Network error 99"},
                 {"/short", 99, "Network error 99"}};
    for (const Case& c : cases) {
        char error[256] = {};
        eng::test::LogRecorder log;
        EXPECT_EQ(c.code, logic()->GetAllRoomInfo(web.url(c.path).c_str(), error, sizeof error)) << c.path;
        EXPECT_EQ(c.text, std::string(error)) << c.path;
    }
}

TEST_F(GameLogicLayerTest, ProgressStatesAreSentOncePerNewMaximum)
{
    HttpTestServer web;
    // Four zero bytes are a result code of 0, so the sends are accepted.
    web.setDefaultReply(HttpReply::text(200, std::string(4, '\0')));
    eng::RefPtr<GameScene> scene(new GameScene());
    scene->release();
    scene->GetUserLoginData().iUserID = 9;
    logic()->SetLogHttpUrl(web.url("/log").c_str());
    EXPECT_TRUE(logic()->RecordGameState(3, 5, 102, 1, 0, 0, nullptr, nullptr));
    // The key is made of user 9, game 102 and state 3, so maxima are kept apart for each user and
    // game. A repeat of 5 is held back, and 6 goes out because it is larger.
    EXPECT_EQ(5, TKLocalData::sharedLocalData()->getIntegerForKey("key_9_102_logstate_3", 0));
    EXPECT_FALSE(logic()->RecordGameState(3, 5, 102, 1, 0, 0, nullptr, nullptr));
    EXPECT_TRUE(logic()->RecordGameState(3, 6, 102, 1, 0, 0, nullptr, nullptr));
    EXPECT_TRUE(logic()->RecordGameState(103, 1, 102, 1, 4, 5, "abcdefghijklmnop", "x"));
    // State 103 is not held to a rising maximum: the same call goes out twice.
    EXPECT_TRUE(logic()->RecordGameState(103, 1, 102, 1, 4, 5, "abcdefghijklmnop", "x"));
    EXPECT_FALSE(logic()->RecordGameState(-1, 9, 102, 1, 0, 0, nullptr, nullptr));
    EXPECT_FALSE(logic()->RecordGameState(4, 9, 102, 0, 0, 0, nullptr, nullptr));
    logic()->ClearAllGameState();
    // Clearing does not make an already sent maximum new again; 6 is still held back.
    EXPECT_FALSE(logic()->RecordGameState(3, 6, 102, 1, 0, 0, nullptr, nullptr));
}

} // namespace
