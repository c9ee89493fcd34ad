/*
 * Builds Ludo messages with the test support's builders and reads them back by byte offset, so a
 * shifted or resized field shows up here and not as a puzzling failure in a view test. Offsets
 * count from the first byte of the whole message; the fields checked here start at byte 12.
 * Notices come first, then messages made of repeated records, then requests.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/TKByteReader.h"
#include "support/GameTestServer.h"
#include "support/LudoMessages.h"

namespace ludo = eng::test::ludo;

namespace {

// Takes just a pointer and a length. The tests keep a named string for a reader used over several
// statements and pass a temporary only where the read ends in the same expression.
TKByteReader reader(const std::string& bytes) { return TKByteReader(bytes.data(), bytes.size()); }

// The builders put every field where the client reads it.
TEST(LudoMessagesTest, NoticesCarryTheirFieldsAtTheClientsOffsets)
{
    // The six values land in this order on bytes 12 to 17.
    const std::string move = ludo::move({2, 3, 56, 1, 0, 2});
    TKByteReader m = reader(move);
    EXPECT_EQ(eng::test::gameMessageId(move), ludo::kMove);
    EXPECT_EQ(m.u8(0), 3);
    EXPECT_EQ(m.u8(12), 2);
    EXPECT_EQ(m.u8(13), 3);
    EXPECT_EQ(m.u8(14), 56);
    EXPECT_EQ(m.u8(15), 1);
    EXPECT_EQ(m.u8(16), 0);
    EXPECT_EQ(m.u8(17), 2);
    // u8 reads without a sign, so the cast is needed to get -1 back from a byte that reads as 255.
    EXPECT_EQ(static_cast<int8_t>(reader(ludo::move({})).u8(16)), -1) << "no capture by default";

    const std::string dice = ludo::dice(1, 6, 3);
    EXPECT_EQ(reader(dice).u8(13), 6);
    EXPECT_EQ(reader(dice).i32(16), 3);
    // The amount is too large for 32 bits, so a field cut to four bytes would fail.
    EXPECT_EQ(reader(ludo::finish(3, 1, 123456789012LL)).i64(16), 123456789012LL);
    EXPECT_EQ(reader(ludo::leave(0, -1, 2)).i32(16), 2);
    EXPECT_EQ(static_cast<int8_t>(reader(ludo::leave(0, -1, 2)).u8(13)), -1);

    // The four turn times are consecutive 4-byte values: the first is read at 36 and the last at
    // 36 + 3 * 4 = 48.
    const std::string table = ludo::tableInfo({}, {11, 12, 3, 4});
    TKByteReader info = reader(table);
    EXPECT_EQ(info.size(), 124u);
    EXPECT_EQ(info.i64(104), 100);
    EXPECT_EQ(info.i32(36), 11);
    EXPECT_EQ(info.i32(48), 4);
}

TEST(LudoMessagesTest, RecordsOfScoresResultsAndTheRejoinPart)
{
    ludo::SeatScores seats;
    // The name has 40 characters for a field of 32 bytes, so 31 come back and one byte is left for
    // the terminator. The other seats keep their defaults, which is why the first record reads -1.
    seats[1] = {0, -1, std::string(40, 'n'), 4, 5, 6};
    const std::string scores = ludo::scores(seats);
    // Stops the test on a wrong length before any offset inside the records is read.
    ASSERT_EQ(scores.size(), 12 + 4 * ludo::kScoreRecord);
    TKByteReader s = reader(scores);
    EXPECT_EQ(static_cast<int8_t>(s.u8(12)), -1);
    EXPECT_EQ(s.u8(12 + 48), 0);
    EXPECT_EQ(s.text(12 + 48 + 2, 32), std::string(31, 'n'));
    EXPECT_EQ(s.i32(12 + 48 + 36), 4);
    EXPECT_EQ(s.i32(12 + 48 + 44), 6);

    ludo::ResultItems items;
    items[3] = {1, 2, 5, "head.png", "Rana", 77, 2, 9, -300, 4500};
    const std::string result = ludo::result(items);
    ASSERT_EQ(result.size(), 16 + 4 * ludo::kResultRecord);
    TKByteReader r = reader(result);
    // Uses the last record, so an error in the record size counts three times and cannot hide.
    const std::size_t at = 16 + 3 * ludo::kResultRecord;
    EXPECT_EQ(r.u8(at + 2), 5);
    EXPECT_EQ(r.text(at + 3, 200), "head.png");
    EXPECT_EQ(r.text(at + 203, 32), "Rana");
    EXPECT_EQ(r.i32(at + 236), 77);
    EXPECT_EQ(r.i32(at + 244), 9);
    EXPECT_EQ(r.i64(at + 248), -300);
    EXPECT_EQ(r.i64(at + 256), 4500);

    ludo::Rejoin rejoin;
    rejoin.current = 1;
    rejoin.diceValue = 4;
    rejoin.steps[2][3] = 56;
    rejoin.scores[0] = {2, 1, "First"};
    const std::string relogin = ludo::relogin(7, 3, rejoin);
    TKByteReader g = reader(relogin);
    // The message carries the start of its rejoin part at byte 12; the reads below follow that
    // value instead of a fixed offset.
    const std::size_t part = static_cast<std::size_t>(g.i32(12));
    ASSERT_EQ(relogin.size(), part + ludo::kRejoinSize);
    EXPECT_EQ(g.u8(part), 1);
    EXPECT_EQ(g.u8(part + 1), 4);
    // Steps start 4 bytes into the part, with four 4-byte values per seat: seat 2, piece 3 is at 4
    // + 32 + 12 = 48. All sixteen take 64 bytes, so the scores begin at 68.
    EXPECT_EQ(g.i32(part + 4 + 16 * 2 + 4 * 3), 56);
    EXPECT_EQ(g.i32(part + 4), -1);
    EXPECT_EQ(g.u8(part + 68), 2);
    EXPECT_EQ(g.text(part + 68 + 2, 32), "First");
}

TEST(LudoMessagesTest, RequestsHaveTheirSizes)
{
    EXPECT_EQ(ludo::rollReq().size(), 12u);
    EXPECT_EQ(ludo::moveReq(3).size(), 16u);
    EXPECT_EQ(reader(ludo::moveReq(3)).u8(12), 3);
    EXPECT_EQ(reader(ludo::leaveReq(2)).i32(12), 2);
    const std::string gm = ludo::gmCommand(4, 2, 33);
    // 12 bytes and four 4-byte values. The third argument is at 20; the last value was not given
    // and reads 0.
    ASSERT_EQ(gm.size(), 28u);
    EXPECT_EQ(eng::test::gameMessageId(gm), ludo::kGmCommand);
    EXPECT_EQ(reader(gm).i32(20), 33);
    EXPECT_EQ(reader(gm).i32(24), 0);
}

} // namespace
