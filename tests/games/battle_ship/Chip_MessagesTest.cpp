/*
 * Checks the byte layer between the battleship game and its server without a scene or a
 * connection. Messages made by the msg:: helpers go through the Read functions into plain records,
 * and DecodeAttack, PropsOf and FleetOf turn such records into the lists and results the boards
 * draw. In the other direction the Build functions fill request bytes, which are compared whole
 * with an expected string, so a stray byte fails as well as a wrong field. Squares are numbered 0
 * to 69 in rows of ten, and rotations run from 0 to 3. Refused input must leave the caller's
 * result unchanged.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "games/battle_ship/Chip_Messages.h"
#include "support/BattleShipMessages.h"
#include "support/Recorders.h"

using namespace ns_battle_ship;
namespace msg = battleship::msg;

namespace {

// The defaults describe a miss with no sunk ship and no prop, so a case names just what matters to
// it: T(true, false, {}, 12) is a hit that also uncovers prop 12.
msg::Target T(bool hit, bool sunk = false, msg::Ship ship = {}, int prop = 0)
{
    msg::Target target;
    target.hit = hit;
    target.sunk = sunk;
    target.ship = ship;
    target.prop = prop;
    return target;
}

// The readers take a signed length, so the tests can pass Int(bytes) - 1 or a plain -1 without
// unsigned wrap-around.
int Int(const std::string& bytes) { return static_cast<int>(bytes.size()); }

// Copies the whole array by its iterators. The requests are full of zero bytes, and building the
// string from a char pointer alone would stop at the first of them.
template <std::size_t N>
std::string Str(const std::array<char, N>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// The expected start of a request: byte 0 is 3, bytes 4 and 5 hold the id with the low byte first,
// and the rest is zero. For 0xA012 that is 0x12 in byte 4 and 0xA0 in byte 5. The size must be at
// least 6; callers then set their own fields from byte 12 on.
std::string Head(uint16_t id, std::size_t size)
{
    std::string bytes(size, '\0');
    bytes[0] = 3;
    bytes[4] = static_cast<char>(id & 0xFF);
    bytes[5] = static_cast<char>(id >> 8);
    return bytes;
}

TEST(ChipMessagesTest, ReadersTakeTheFieldsAtTheirOffsets)
{
    ShipGameStartNotice start;
    // Each pair is a square and a ship id, and the record keeps them in two parallel arrays: {2,
    // 22} gives cChipID[1] = 22 and {8, 51} gives cMapIndex[4] = 8.
    const std::string startBytes = msg::gameStart({{0, 1}, {2, 22}, {4, 32}, {6, 41}, {8, 51}}, 30);
    ASSERT_TRUE(ReadGameStartNotice(startBytes.data(), Int(startBytes), start));
    EXPECT_EQ(22, start.cChipID[1]);
    EXPECT_EQ(8, start.cMapIndex[4]);
    EXPECT_EQ(30, start.iSettingTime);

    ShipTurnNotice turn;
    // The radar and missile counts differ, so a reader that swapped these neighbours would fail.
    const std::string turnBytes = msg::turn(1, 15, 2, 3, 1);
    ASSERT_TRUE(ReadTurnNotice(turnBytes.data(), Int(turnBytes), turn));
    EXPECT_EQ(1, turn.cTableNumExtra);
    EXPECT_EQ(15, turn.iRemindRoundTime);
    EXPECT_EQ(2, turn.iRadarNum);
    EXPECT_EQ(3, turn.iMissileNum);
    EXPECT_EQ(1, turn.iNoHeadAction);

    ShipFleetNotice fleet;
    // Props are given as square and prop number but are read back as a map indexed by square.
    // Square 69 is the last one, so it checks the far end of that map.
    const std::string fleetBytes = msg::fleetNotice({{{11, 52, 3}, {40, 1, 1}}, {{5, 11}, {69, 12}}, 50, 1, 2});
    ASSERT_TRUE(ReadFleetNotice(fleetBytes.data(), Int(fleetBytes), fleet));
    EXPECT_EQ(11, fleet.cMapIndex[0]);
    EXPECT_EQ(1, fleet.cChipID[1]);
    EXPECT_EQ(3, fleet.cRotate[0]);
    EXPECT_EQ(11, fleet.cPropMap[5]);
    EXPECT_EQ(12, fleet.cPropMap[69]);
    EXPECT_EQ(50, fleet.cBoomNum);
    EXPECT_EQ(1, fleet.cRadarNum);
    EXPECT_EQ(2, fleet.cMissileNum);

    ShipResultNotice result;
    msg::Result fields;
    // This needs more than 32 bits; cut to 32 it would read back as 705032704.
    fields.winCoins[1] = 5000000000LL;
    // Negative amounts must keep their sign through the record, as must the small count of -2
    // below.
    fields.change[0] = -200;
    fields.win = 1;
    fields.seconds = 321;
    fields.continueTime = 10;
    fields.startTime = 5;
    fields.balance[1] = 77;
    fields.count1[0] = 4;
    fields.count2[1] = -2;
    const std::string resultBytes = msg::result(fields);
    ASSERT_TRUE(ReadResultNotice(resultBytes.data(), Int(resultBytes), result));
    EXPECT_EQ(5000000000LL, result.lWinCoins[1]);
    EXPECT_EQ(-200, result.lChangeCoins[0]);
    EXPECT_EQ(1, result.bWin);
    EXPECT_EQ(321, result.iGameTime);
    EXPECT_EQ(10, result.cContinueTime);
    EXPECT_EQ(5, result.cStartTime);
    EXPECT_EQ(77, result.lSecondBalance[1]);
    EXPECT_EQ(4, result.cCount1[0]);
    EXPECT_EQ(-2, result.cCount2[1]);

    msg::Rejoin part;
    part.turnSeat = 1;
    // 200 does not fit a signed byte, where it would come back as -56.
    part.seconds = 200;
    part.placing = true;
    part.ready[1] = 1;
    part.own = {{3, 41, 2}};
    part.otherSunk = {{60, 22, 1}};
    part.ownSunk = {{3, 41, 2}};
    // The last square of the second board: a wrong row length or a shifted field would move this
    // value.
    part.boards[1][69] = 12;
    part.missiles = 4;
    const std::string partBytes = msg::rejoin(part);
    ShipRejoinRecord rejoin;
    ASSERT_TRUE(ReadRejoinRecord(partBytes.data(), Int(partBytes), rejoin));
    EXPECT_EQ(1, rejoin.iSendCardPos);
    EXPECT_EQ(200, rejoin.cLeftTime);
    EXPECT_EQ(1, rejoin.cSetting);
    EXPECT_EQ(1, rejoin.cReady[1]);
    EXPECT_EQ(41, rejoin.cSelfChipID[0]);
    EXPECT_EQ(2, rejoin.cSelfRotate[0]);
    EXPECT_EQ(22, rejoin.cOtherSinkID[0]);
    EXPECT_EQ(60, rejoin.cOtherSinkIndex[0]);
    EXPECT_EQ(1, rejoin.cOtherSinkRotate[0]);
    EXPECT_EQ(3, rejoin.cSelfSinkIndex[0]);
    EXPECT_EQ(12, rejoin.cMap[1][69]);
    EXPECT_EQ(4, rejoin.cMissileNum);

    int32_t value = 0;
    msg::GameInfo info;
    info.value = 42;
    const std::string infoBytes = msg::gameInfo(info);
    ASSERT_TRUE(ReadGameInfoValue(infoBytes.data(), Int(infoBytes), value));
    EXPECT_EQ(42, value);
}

// One byte under its record every reader drops the message with a log line and leaves its
// result alone; at the record size it reads.
TEST(ChipMessagesTest, ShortRecordsAreDroppedWhole)
{
    // The handler name is the text the log line must contain; the bytes are a complete record,
    // which the test shortens through the length it passes.
    struct Case {
        const char* handler;
        std::string bytes;
        std::function<bool(const char*, int)> read;
    };
    // Each lambda first puts -5 into one field and returns true if the reader accepts the message
    // or changes that field. A false result therefore proves both that the message was refused and
    // that the record was left alone. The messages carry other values in those fields, so an early
    // write would show.
    const std::vector<Case> cases = {
        {"HandleGameStart", msg::gameStart({{1, 1}}, 9),
         [](const char* d, int n) { ShipGameStartNotice o; o.iSettingTime = -5; return ReadGameStartNotice(d, n, o) || o.iSettingTime != -5; }},
        {"HandleSendCards", msg::turn(1, 9),
         [](const char* d, int n) { ShipTurnNotice o; o.iRemindRoundTime = -5; return ReadTurnNotice(d, n, o) || o.iRemindRoundTime != -5; }},
        {"HandleWalkNotice", msg::attack({0, 10, 5, {}, {T(true)}}),
         [](const char* d, int n) { ShipAttackNotice o; o.cMapIndex = -5; return ReadAttackNotice(d, n, o) || o.cMapIndex != -5; }},
        {"HandlePlayMoveReady", msg::ready(1),
         [](const char* d, int n) { ShipReadyNotice o; o.cSeat = -5; return ReadReadyNotice(d, n, o) || o.cSeat != -5; }},
        {"HandleResetChip", msg::fleetNotice({{{1, 1}}, {}, 99, 0, 0}),
         [](const char* d, int n) { ShipFleetNotice o; o.cBoomNum = -5; return ReadFleetNotice(d, n, o) || o.cBoomNum != -5; }},
        {"HandlePlayShowOtherChip", msg::enemyFleet({{1, 1}}),
         [](const char* d, int n) { ShipEnemyFleetNotice o; o.cChipID[0] = -5; return ReadEnemyFleetNotice(d, n, o) || o.cChipID[0] != -5; }},
        {"HandleGameResult", msg::result({}),
         [](const char* d, int n) { ShipResultNotice o; o.iGameTime = -5; return ReadResultNotice(d, n, o) || o.iGameTime != -5; }},
        {"PlayerAgainLoginRes", msg::rejoin({}),
         [](const char* d, int n) { ShipRejoinRecord o; o.cBoomNum = -5; return ReadRejoinRecord(d, n, o) || o.cBoomNum != -5; }},
    };
    // Matched with the cases by index, so a new case needs its size at the same position here.
    const std::size_t sizes[] = {kGameStartNoticeSize, kTurnNoticeSize, kAttackNoticeSize, kReadyNoticeSize,
                                 kFleetNoticeSize, kEnemyFleetNoticeSize, kResultNoticeSize, kRejoinRecordSize};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& t = cases[i];
        SCOPED_TRACE(t.handler);
        // The length passed below is one byte short only if the built message has exactly the
        // record's size.
        ASSERT_EQ(sizes[i], t.bytes.size());
        // A new recorder for each case keeps the count of three to the refused reads of this
        // reader.
        eng::test::LogRecorder log;
        EXPECT_FALSE(t.read(t.bytes.data(), Int(t.bytes) - 1));
        EXPECT_FALSE(t.read(nullptr, 0));
        EXPECT_FALSE(t.read(t.bytes.data(), -1));
        EXPECT_EQ(3, log.count(t.handler));
        EXPECT_TRUE(t.read(t.bytes.data(), Int(t.bytes)));
    }
}

TEST(ChipMessagesTest, RecordCopiesGoAsFarAsTheMessageAndZeroTheRest)
{
    const std::string result = msg::result({});
    char copy[kResultNoticeSize];
    // A filler other than zero, so that bytes CopyRecord fails to clear can be seen.
    std::memset(copy, 0x55, sizeof copy);
    CopyRecord(result.data(), 40, copy, sizeof copy);
    EXPECT_EQ(std::string(result.data(), 40), std::string(copy, 40));
    EXPECT_EQ(std::string(kResultNoticeSize - 40, '\0'), std::string(copy + 40, kResultNoticeSize - 40));
    // A message longer than the record: the 30 extra bytes must not be copied, since the
    // destination ends at the record's size.
    const std::string longer = result + std::string(30, 'x');
    CopyRecord(longer.data(), Int(longer), copy, sizeof copy);
    EXPECT_EQ(result, std::string(copy, sizeof copy));
    // With no source the length of 99 must not be used; the whole destination is cleared instead.
    CopyRecord(nullptr, 99, copy, sizeof copy);
    EXPECT_EQ(std::string(kResultNoticeSize, '\0'), std::string(copy, sizeof copy));
}

TEST(ChipMessagesTest, AttackRequestsByWeapon)
{
    struct Case {
        int cell;
        int weapon;
        std::array<int, 4> cells;
    };
    // Weapon 12 covers the chosen square and its neighbours above and to the left, in ascending
    // order: 35 gives 35 - 11, 35 - 10, 35 - 1 and 35. Weapons 10 and 11 send one square and leave
    // the other slots zero. For 13 the request is still built, but without squares.
    for (const Case& t : {Case{35, 12, {24, 25, 34, 35}}, Case{35, 11, {35, 0, 0, 0}}, Case{35, 10, {35, 0, 0, 0}},
                          Case{0, 10, {0, 0, 0, 0}}, Case{69, 12, {58, 59, 68, 69}}, Case{35, 13, {0, 0, 0, 0}}}) {
        SCOPED_TRACE(t.weapon);
        std::array<char, kAttackReqSize> bytes{};
        ASSERT_TRUE(BuildAttackRequest(t.cell, t.weapon, bytes));
        // Bytes 12 to 15 hold the four squares and byte 16 the weapon.
        std::string expected = Head(0xA012, 20);
        for (int i = 0; i < 4; ++i)
            expected[12 + i] = static_cast<char>(t.cells[i]);
        expected[16] = static_cast<char>(t.weapon);
        EXPECT_EQ(expected, Str(bytes));
    }
    eng::test::LogRecorder log;
    std::array<char, kAttackReqSize> untouched{};
    // 70 is the first number past the board, and 255 is what -1 becomes as an unsigned byte.
    for (int cell : {70, -1, 255})
        EXPECT_FALSE(BuildAttackRequest(cell, 10, untouched));
    EXPECT_EQ(3, log.count("ERROR::SendBoomChip iMapPos["));
    // A missile on row 0 or column 0 would name squares of other rows.
    for (int cell : {5, 0, 30})
        EXPECT_FALSE(BuildAttackRequest(cell, 12, untouched));
    // None of the six refused calls may have written a part of a request.
    EXPECT_EQ(std::string(20, '\0'), Str(untouched));
}

TEST(ChipMessagesTest, LayoutPlacementAndStickerRequests)
{
    std::array<char, kLayoutReqSize> move{};
    // The arguments are ship id, square and rotation. The request has five slots each for squares
    // (from byte 12), ids (from 17) and rotations (from 22), then the number of ships in byte 27.
    // A single move uses the first slot of each.
    ASSERT_TRUE(BuildMoveChipRequest(52, 69, 3, move));
    std::string expected = Head(0xA016, 28);
    expected[12] = 69;
    expected[17] = 52;
    expected[22] = 3;
    expected[27] = 1;
    EXPECT_EQ(expected, Str(move));

    eng::test::LogRecorder log;
    EXPECT_FALSE(BuildMoveChipRequest(52, 70, 0, move));
    EXPECT_FALSE(BuildMoveChipRequest(52, -1, 0, move));
    // Square 10 is valid here, so the rotation alone causes the refusal, and it has its own log
    // text.
    EXPECT_FALSE(BuildMoveChipRequest(52, 10, 4, move));
    EXPECT_FALSE(BuildMoveChipRequest(52, 10, -1, move));
    EXPECT_EQ(2, log.count("ERROR::SendMoveChip111 iMapPos["));
    EXPECT_EQ(2, log.count("ERROR::SendMoveChip222 ["));

    // The result of FindChipByID is dereferenced below, so the ship definitions are set up first.
    BattleChip::InitAllDef();
    std::vector<BattleChip> fleet;
    // Six ships for a request with five slots: the last one, id 21, must be left out, and the
    // count must stay 5 rather than become 6.
    for (const msg::Ship& s : std::vector<msg::Ship>{{0, 1, 0}, {12, 22, 1}, {40, 41, 2}, {5, 51, 0}, {27, 52, 3}, {60, 21, 0}}) {
        BattleChip chip = *BattleChip::FindChipByID(s.id);
        // SetHorizontal receives the full rotation from 0 to 3, which comes back unchanged in the
        // request.
        chip.SetHorizontal(s.rotation);
        chip.SetFirstIndex(s.cell);
        fleet.push_back(chip);
    }
    const std::string all = Str(BuildAllChipRequest(fleet));
    expected = Head(0xA016, 28);
    const int cells[] = {0, 12, 40, 5, 27}, ids[] = {1, 22, 41, 51, 52}, rotations[] = {0, 1, 2, 0, 3};
    for (int i = 0; i < 5; ++i) {
        expected[12 + i] = static_cast<char>(cells[i]);
        expected[17 + i] = static_cast<char>(ids[i]);
        expected[22 + i] = static_cast<char>(rotations[i]);
    }
    expected[27] = 5;
    EXPECT_EQ(expected, all);
    expected = Head(0xA016, 28);
    // An empty fleet still gives a request of full size, with a count of 0.
    EXPECT_EQ(expected, Str(BuildAllChipRequest({})));

    EXPECT_EQ(Head(0xA014, 16), Str(BuildPlacementDoneRequest()));
    // Byte 14 carries the face number passed in; of the 272 bytes just the header, byte 13 and
    // byte 14 are set.
    expected = Head(0xE015, 272);
    expected[13] = 2;
    expected[14] = 7;
    EXPECT_EQ(expected, Str(BuildStickerFace(7)));
}

TEST(ChipMessagesTest, AttackDecodingForWhatTheBoardsDraw)
{
    BattleChip::InitAllDef();
    // Radar: a hit on the centre, the neighbours from the open map in reading order.
    ShipAttackNotice radar;
    // The results form a 3 x 3 block in reading order with the centre at index 4. Map entries 1 to
    // 4 fill results 0 to 3, the hit on the centre becomes 2 at index 4, and entries 5 to 8 keep
    // their places. The 9 in entry 0 must not appear.
    const std::string radarBytes = msg::attack({1, 11, 35, {9, 2, 0, 4, 3, 0, 2, 4, 0}, {T(true)}});
    ASSERT_TRUE(ReadAttackNotice(radarBytes.data(), Int(radarBytes), radar));
    AttackDraw draw = DecodeAttack(radar, true);
    EXPECT_EQ((std::vector<int>{2, 0, 4, 3, 2, 0, 2, 4, 0}), std::vector<int>(draw.iResult, draw.iResult + 9));
    EXPECT_EQ(11, draw.iPropID);
    EXPECT_EQ(35, draw.iMapIndex);

    // Missile: target 2 hit a ship and found a missile; target 3 sank ship 22.
    ShipAttackNotice missile;
    // A miss gives 0 and a hit 2, but a found prop replaces the 2 with its own number, here 12.
    // The sunk target keeps its 2 and also adds an entry to vcSink.
    const std::string missileBytes =
        msg::attack({0, 12, 24, {}, {T(false), T(true), T(true, false, {}, 12), T(true, true, {44, 22, 1})}});
    ASSERT_TRUE(ReadAttackNotice(missileBytes.data(), Int(missileBytes), missile));
    draw = DecodeAttack(missile, false);
    EXPECT_EQ((std::vector<int>{0, 2, 12, 2, 0, 0, 0, 0, 0}), std::vector<int>(draw.iResult, draw.iResult + 9));
    ASSERT_EQ(1u, draw.vcSink.size());
    EXPECT_EQ(1, draw.vcSink[0].iPlayer); // the opponent attacked: the ship lay on the own board
    EXPECT_EQ(44, draw.vcSink[0].iMapIndex);
    EXPECT_EQ(22, draw.vcSink[0].iChipID);
    EXPECT_EQ(1, draw.vcSink[0].iRotate);
    // The same notice decoded as the player's own attack puts the sunk ship on board 0.
    EXPECT_EQ(0, DecodeAttack(missile, true).vcSink[0].iPlayer);

    // Only the weapon's targets are read; an unknown weapon reads none.
    ShipAttackNotice bomb = missile;
    // The copied notice still holds the hits and the sunk ship in targets 1 to 3. Weapon 10 has
    // one target, number 0, which was a miss, so none of them may come through.
    bomb.cPropID = 10;
    draw = DecodeAttack(bomb, true);
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0}), std::vector<int>(draw.iResult, draw.iResult + 9));
    EXPECT_TRUE(draw.vcSink.empty());
    bomb.cPropID = 9;
    // With the first target marked as hit, a result of 0 shows that it was not read.
    bomb.cJiZhong[0] = 1;
    EXPECT_EQ(0, DecodeAttack(bomb, true).iResult[0]);
}

TEST(ChipMessagesTest, SunkShipsThatCannotBeDrawnAreLeftOut)
{
    struct Case {
        msg::Ship ship;
        bool kept;
    };
    // The first case sits on the upper limits, square 69 and rotation 3, and is kept. Each other
    // case breaks a single rule: a square off the board, a rotation outside 0 to 3, or an id that
    // names no ship.
    for (const Case& t : {Case{{69, 1, 3}, true}, Case{{70, 1, 0}, false}, Case{{-1, 1, 0}, false},
                          Case{{10, 1, 4}, false}, Case{{10, 1, -1}, false}, Case{{10, 23, 0}, false},
                          Case{{10, 0, 0}, false}}) {
        SCOPED_TRACE(testing::Message() << t.ship.cell << "/" << t.ship.id << "/" << t.ship.rotation);
        ShipAttackNotice notice;
        const std::string bytes = msg::attack({0, 10, 5, {}, {T(true, true, t.ship)}});
        // The reader accepts even the bad ships; leaving them out is the work of DecodeAttack,
        // which logs each one.
        ASSERT_TRUE(ReadAttackNotice(bytes.data(), Int(bytes), notice));
        eng::test::LogRecorder log;
        EXPECT_EQ(t.kept ? 1u : 0u, DecodeAttack(notice, true).vcSink.size());
        EXPECT_EQ(t.kept ? 0 : 1, log.count("ERROR::HandleWalkNotice ship id["));
    }
}

TEST(ChipMessagesTest, TheFleetNoticeNamesRadarsAndMissilesOnly)
{
    ShipFleetNotice fleet;
    // Props 10 and 13 have squares of their own but must not be listed; 11 and 12 come out in the
    // order of their squares, for board 1.
    const std::string bytes = msg::fleetNotice({{{0, 1}}, {{5, 11}, {69, 12}, {7, 10}, {8, 13}}, 99, 0, 0});
    ASSERT_TRUE(ReadFleetNotice(bytes.data(), Int(bytes), fleet));
    const std::vector<PropInfo> props = PropsOf(fleet.cPropMap);
    ASSERT_EQ(2u, props.size());
    EXPECT_EQ((std::vector<int>{1, 5, 11, 1, 69, 12}), (std::vector<int>{props[0].iPlayer, props[0].iMapIndex, props[0].iPropID,
                                                                       props[1].iPlayer, props[1].iMapIndex, props[1].iPropID}));
}

TEST(ChipMessagesTest, FleetEntriesOfARecord)
{
    // Three parallel arrays, one entry per ship. With the last argument true, entries whose id is
    // 0 or negative are skipped, so squares 0, 30 and 40 remain and shown[1] is source entry 3.
    const signed char cells[] = {0, 10, 20, 30, 40};
    const signed char ids[] = {1, 0, -3, 41, 52};
    const signed char rotations[] = {0, 1, 2, 3, 0};
    EXPECT_EQ(5u, FleetOf(1, cells, ids, rotations, false).size());
    const std::vector<ChipInfo> shown = FleetOf(0, cells, ids, rotations, true);
    ASSERT_EQ(3u, shown.size());
    EXPECT_EQ(0, shown[1].iPlayer);
    EXPECT_EQ(30, shown[1].iMapIndex);
    EXPECT_EQ(41, shown[1].iChipID);
    EXPECT_EQ(3, shown[1].iRotate);
    EXPECT_EQ((std::vector<int>{1, 1, 4, 0}), (std::vector<int>{TargetCount(10), TargetCount(11), TargetCount(12), TargetCount(13)}));
}

} // namespace
