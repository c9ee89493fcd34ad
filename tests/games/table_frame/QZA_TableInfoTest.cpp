/*
 * Builds raw player messages and passes them to a QZA_TableInfo of four seats, then checks the
 * stored records and the seat numbers derived from them. Records in m_PlayerNode are indexed by
 * server seat, while most lookups take a client position, which exists only once m_iMyServerPos is
 * set. Tests that look players up by position therefore set the own seat first; the others read
 * m_PlayerNode directly.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

#include "backend/GameConfModel.h"
#include "backend/UserInfoModel.h"
#include "games/table_frame/QZA_TableInfo.h"

namespace {

// The fixture stores this as the logged-in user, so a message with this id counts as the own
// player.
constexpr int kOwnId = 500;

// Message 0xE002 of one player.
struct PlayerInfo {
    int userId = 0;
    std::string nickname = "Player";
    std::string head = "head.png";
    int seat = 0;
    long long coins = 0;
    float level = 0.0f;
    int ready = 0;
    int readyWait = 0;
    std::string props;

    // Lays the fields out at fixed offsets in a 432-byte block and appends the prop list as text,
    // so the message length varies with the props. Numbers are copied in the byte order of the
    // host.
    std::string Bytes() const
    {
        // Zero filling ends shorter texts. A nickname of 32 bytes or more fills its field up to
        // offset 80, where the picture name starts, and leaves no terminator.
        std::string bytes(432, '\0');
        // The id 0xE002 goes in with the low byte first.
        bytes[4] = static_cast<char>(0x02);
        bytes[5] = static_cast<char>(0xE0);
        std::memcpy(&bytes[12], &userId, 4);
        std::memcpy(&bytes[16], "account", 7);
        std::memcpy(&bytes[48], nickname.data(), std::min<std::size_t>(nickname.size(), 32));
        std::memcpy(&bytes[80], head.data(), std::min<std::size_t>(head.size(), 200));
        std::memcpy(&bytes[304], &coins, 8);
        std::memcpy(&bytes[320], &level, 4);
        bytes[340] = static_cast<char>(seat);
        bytes[342] = static_cast<char>(ready);
        bytes[345] = static_cast<char>(readyWait);
        // Each byte differs, so a value read from a shifted offset or cut to 32 bits would not
        // compare equal.
        const long long value = 0x1122334455667788LL;
        std::memcpy(&bytes[424], &value, 8);
        return bytes + props;
    }
};

class TableInfoTest : public ::testing::Test {
protected:
    TableInfoTest()
    {
        UserInfoModel::getInstance()->m_iUserID = kOwnId;
        table.SetTablePlayerMax(4);
    }
    // Both models are singletons; destroying them keeps the user id and the props of one test out
    // of the next.
    ~TableInfoTest() override
    {
        UserInfoModel::destroyInstance();
        GameConfModel::destroyInstance();
    }

    // Returns what the table returns: the client position, or -1 when the player was refused or
    // was stored while the own seat is unknown. The message is built into a local string because
    // the call takes a writable buffer.
    int add(const PlayerInfo& player)
    {
        std::string bytes = player.Bytes();
        return table.AddPlayerNodeToTable(&bytes[0], static_cast<int>(bytes.size()));
    }

    QZA_TableInfo table;
};

} // namespace

TEST_F(TableInfoTest, SeatMappingAroundTheTable)
{
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(table.GetClientPosFormMyServerPos(s), -1) << "own seat unknown";
    table.m_iMyServerPos = 2;
    // The own seat always lands on client position 1, and the others follow as (seat - own + 1)
    // modulo 4. With own seat 2, server seat 3 gives 2 and server seat 0 gives -1, which wraps to
    // 3.
    const int expected[] = {3, 0, 1, 2};
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(table.GetClientPosFormMyServerPos(s), expected[s]);
        EXPECT_EQ(table.GetServerTablePos(expected[s]), s);
    }
    EXPECT_EQ(table.GetServerTablePos(-1), -1);
    // A table without seats has nothing to wrap around, so the mapping answers -1 even with the
    // own seat known.
    table.SetTablePlayerMax(0);
    EXPECT_EQ(table.GetClientPosFormMyServerPos(1), -1);
}

TEST_F(TableInfoTest, PlayersAreStoredBySeatAndMappedOnceTheOwnSeatIsKnown)
{
    PlayerInfo other;
    other.userId = 7;
    other.seat = 3;
    other.coins = 123456789012LL;
    other.level = 12.5f;
    EXPECT_EQ(add(other), -1) << "stored, not mapped";
    EXPECT_EQ(table.m_PlayerNode[3].iUserID, 7);
    EXPECT_EQ(table.m_PlayerNode[3].lCoins, 123456789012LL);
    EXPECT_FLOAT_EQ(table.m_PlayerNode[3].fLevel, 12.5f);
    // These are the last eight bytes of the fixed part, so this also checks that the block is read
    // to its end.
    EXPECT_EQ(table.m_PlayerNode[3].lValue2[3], 0x1122334455667788LL);

    table.m_iMyServerPos = 2;
    // Server seat 3 with own seat 2: 3 - 2 + 1 = 2.
    EXPECT_EQ(add(other), 2);
    other.userId = 8;
    EXPECT_EQ(add(other), 2) << "the same seat again replaces the record";
    EXPECT_EQ(table.FindUserClientTablePos(8), 2);
    EXPECT_EQ(table.FindUserClientTablePos(7), -1);
    EXPECT_EQ(table.GetClientTablePos(3), 2);
    EXPECT_EQ(table.GetClientTablePos(1), -1) << "a seat without a player";

    // The argument is a client position: 2 stands for server seat 3. The first call reports a
    // removal, the second finds the seat empty, which a server position of -1 marks.
    EXPECT_EQ(table.SubPlayerNodeToTable(2), 1);
    EXPECT_EQ(table.SubPlayerNodeToTable(2), 0);
    EXPECT_EQ(table.m_PlayerNode[3].iServerPos, -1);
}

TEST_F(TableInfoTest, SeatsOutsideTheTableAreNeverStored)
{
    table.m_iMyServerPos = 0;
    // Seat 4 is the first one past a table of four. The seat travels as one byte, so 255 and 200
    // become -1 and -56 where it is read as signed.
    for (int seat : {4, 8, 9, 255, 200}) {
        PlayerInfo player;
        player.userId = 9;
        player.seat = seat;
        EXPECT_EQ(add(player), -1) << seat;
    }
    for (const QZA_PlayerNode& node : table.m_PlayerNode)
        EXPECT_EQ(node.iUserID, 0);
    // One byte short of the fixed 432-byte part.
    std::string shortMessage = PlayerInfo().Bytes().substr(0, 431);
    EXPECT_EQ(table.AddPlayerNodeToTable(&shortMessage[0], 431), -1);
    EXPECT_EQ(table.GetClientPlayer(9), nullptr);
    EXPECT_EQ(table.GetClientPlayer(-1), nullptr);
    // These two calls have no result to check; positions outside the table must simply do no harm.
    table.SetPlayerReady(7, 1);
    table.SetPlayerTuoGuan(-1, 1);
    table.SetTablePlayerMax(40);
    EXPECT_EQ(table.m_iTablePlayerMax, QZA_TableInfo::kMaxSeats);
}

TEST_F(TableInfoTest, OtherPlayersShowTheFirstWordOfTheirName)
{
    table.m_iMyServerPos = 1;
    struct Case {
        int userId;
        std::string head;
        std::string expected;
    } cases[] = {
        {7, "https://pic/1.png", "Red"},
        {7, "1234", "Red Fox"},        // a short picture name keeps the whole name
        {kOwnId, "https://pic/1.png", "Red Fox"}, // the own name is never cut
    };
    // Each case writes to seat 1 again, replacing the record of the case before.
    for (const Case& c : cases) {
        PlayerInfo player;
        player.userId = c.userId;
        player.seat = 1;
        player.nickname = "Red Fox";
        player.head = c.head;
        add(player);
        EXPECT_STREQ(table.m_PlayerNode[1].szNickName, c.expected.c_str()) << c.head;
    }
}

TEST_F(TableInfoTest, ReadyFlagsAndResets)
{
    table.m_iMyServerPos = 0;
    PlayerInfo own;
    own.userId = kOwnId;
    own.ready = 1;
    own.readyWait = 3;
    // Own seat 0 maps to position 1. The assertion stops the test here on failure, because the
    // lines below dereference the player at that position.
    ASSERT_EQ(add(own), 1);
    table.SetPlayerReady(1, 1);
    // Setting the ready flag also clears the wait of 3 that came with the message.
    EXPECT_EQ(table.GetClientPlayer(1)->cReadyWait, 0);
    table.SetPlayerDisconnect(1, 1);
    EXPECT_EQ(table.GetClientPlayer(1)->cOffline, 1);

    table.OneGameReset();
    // The reset between games clears the flag but leaves the player seated, whereas Reset below
    // empties the seats.
    EXPECT_EQ(table.GetClientPlayer(1)->cReady, 0);

    table.m_cFacePropsOn = 0;
    table.m_iGameID = 102;
    table.m_cGameSound = 1;
    table.m_iExtraRoomValue = 5;
    table.m_iTurnTime = 30;
    table.Reset();
    EXPECT_EQ(table.m_iTablePlayerMax, 4);
    EXPECT_EQ(table.m_cFacePropsOn, 0);
    EXPECT_EQ(table.m_iGameID, 102);
    EXPECT_EQ(table.m_cGameSound, 1);
    EXPECT_EQ(table.m_iExtraRoomValue, 5);
    // Unlike the settings above, the turn time does not survive: 30 goes back to 10.
    EXPECT_EQ(table.m_iTurnTime, 10);
    EXPECT_EQ(table.m_iMyServerPos, -1);
    EXPECT_EQ(table.GetClientPlayer(1), nullptr);
}

TEST_F(TableInfoTest, PropIdsPickTheFrameAndTheBubble)
{
    // The type in the configuration decides where an id goes: type 1 sets the avatar frame, type 2
    // the chat bubble. Id 1 is also what 4294967297 (2^32 + 1) would become in 32 bits, so a
    // wrapped id would show up as a frame.
    for (const auto& [id, type] : {std::pair<int, int>{1, 1}, {402, 2}}) {
        VexaPropConf prop;
        prop.prop_id = id;
        prop.prop_type = type;
        GameConfModel::getInstance()->m_vcProps.push_back(prop);
    }
    struct Case {
        std::string props;
        int frame;
        int bubble;
    } cases[] = {
        {"1,402", 1, 402},
        {"0", 0, 0},
        {"", 0, 0},
        {"4294967297,402", 0, 402}, // beyond an int: no prop, not the one it wraps to
        {"99999999999999999999999,1", 1, 0},
    };
    // The own seat stays unknown here, so add() returns -1, but the record is stored and read by
    // server seat. In the last case the oversized id is skipped and the 1 after it still counts.
    for (const Case& c : cases) {
        PlayerInfo player;
        player.seat = 1;
        player.props = c.props;
        add(player);
        EXPECT_EQ(table.m_PlayerNode[1].iAvatarFrame, c.frame) << c.props;
        EXPECT_EQ(table.m_PlayerNode[1].iChatBubble, c.bubble) << c.props;
    }
}
