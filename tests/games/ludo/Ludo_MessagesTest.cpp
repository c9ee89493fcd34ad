/*
 * Checks at byte level how Ludo notices are parsed and how the requests to the server are laid
 * out. Small helpers build a notice as a string with its fields at fixed offsets, a reader is laid
 * over that string, and the tests compare the parsed fields, or the refusal, with what is
 * expected. The seat count of the table goes into each read, because the same bytes can be valid
 * at four seats and refused or trimmed at two. Several tests keep one output object across reads,
 * which also shows what a later read replaces or leaves alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/TKByteReader.h"
#include "games/ludo/Ludo_Messages.h"
#include "support/TableMessages.h"

using namespace ns_ludo;
using eng::test::table::Message;

namespace {

// The reader keeps no copy: the bytes must outlive it.
TKByteReader ReaderOf(const std::string& bytes) { return TKByteReader(bytes.data(), bytes.size()); }

// The fields start at byte 12, right behind the message head. The combo is a four-byte number at
// 16, so bytes 14 and 15 are not set here.
std::string Dice(int seat, int value, int combo = 0)
{
    return Message(kLudoDiceNotice, kDiceNoticeSize).i8(12, seat).i8(13, value).i32(16, combo);
}

// Six signed bytes in a row, from 12 to 17. The last three default to -1, which stands for no
// captured piece, no captured seat and no emote, so a plain move needs three arguments.
std::string Move(int seat, int piece, int step, int capturedPiece = -1, int capturedSeat = -1, int emoteSeat = -1)
{
    return Message(kLudoMoveNotice, kMoveNoticeSize)
        .i8(12, seat).i8(13, piece).i8(14, step).i8(15, capturedPiece).i8(16, capturedSeat).i8(17, emoteSeat);
}

// Seat scores as 0xA007 and the reconnect part carry them; seat -1 marks an empty record.
struct Score {
    int seat;
    int place;
    std::string name;
    int dies, kills, sixes;
};
// Record i starts i * kSeatScoreSize bytes behind the first one. The numbers are written after the
// name, so a name longer than its field, such as the 40 characters in the game info test, cannot
// end up in dies, kills or sixes.
void PutScores(Message& message, std::size_t at, const std::vector<Score>& scores)
{
    for (std::size_t i = 0; i < scores.size(); ++i) {
        const std::size_t r = at + i * kSeatScoreSize;
        const Score& s = scores[i];
        message.i8(r, s.seat).i8(r + 1, s.place).text(r + 2, s.name).i32(r + 36, s.dies).i32(r + 40, s.kills)
            .i32(r + 44, s.sixes);
    }
}

// Cuts one byte, the smallest shortfall a reader has to notice; a length check that is off by one
// would let it through.
std::string Shorter(const std::string& message) { return message.substr(0, message.size() - 1); }

TEST(LudoMessagesTest, SmallNoticesAreReadOrDroppedWhole)
{
    struct Case {
        const char* what;
        std::string message;
        int seats;
        bool read;
    };
    // The rows sit on both sides of the limits: dice values 1 and 6 pass while 0 and 7 fail, steps
    // -1 and 56 pass while -2 and 57 fail, and piece 3 passes while 4 fails. Seat 2 is refused at
    // two seats since seats count from 0. A captured piece of 4 drops the whole notice, unlike a
    // captured piece of -1.
    const Case cases[] = {
        {"dice", Dice(1, 6, 3), 2, true},
        {"dice of a seat above the table", Dice(2, 6), 2, false},
        {"dice of seat 3 at four seats", Dice(3, 1), 4, true},
        {"dice of a negative seat", Dice(-1, 4), 4, false},
        {"dice value 0", Dice(0, 0), 4, false},
        {"dice value 7", Dice(0, 7), 4, false},
        {"dice one byte short", Shorter(Dice(0, 3)), 4, false},
        {"move", Move(0, 3, 56), 2, true},
        {"move to the base", Move(0, 0, -1), 2, true},
        {"move of piece 4", Move(0, 4, 10), 2, false},
        {"move of piece -1", Move(0, -1, 10), 2, false},
        {"move to step 57", Move(0, 1, 57), 2, false},
        {"move to step -2", Move(0, 1, -2), 2, false},
        {"move of a seat above the table", Move(2, 1, 10), 2, false},
        {"move capturing piece 4", Move(0, 1, 10, 4, 1), 2, false},
        {"move one byte short", Shorter(Move(0, 1, 10)), 2, false},
    };
    for (const Case& c : cases) {
        TKByteReader reader = ReaderOf(c.message);
        bool read = false;
        // Byte 4 holds the low byte of the message id and picks the reader. The cast keeps both
        // sides of type char, so an id byte of 0x80 or more still compares equal where char is
        // signed.
        if (c.message[4] == static_cast<char>(kLudoDiceNotice & 0xFF)) {
            LudoDiceNotice notice;
            read = ReadDiceNotice(reader, c.seats, notice);
        } else {
            LudoMoveNotice notice;
            read = ReadMoveNotice(reader, c.seats, notice);
        }
        EXPECT_EQ(read, c.read) << c.what;
    }
}

// Three different values in three fields, so a reader that mixes up two offsets is caught. Seat 3
// is the highest one at four seats.
TEST(LudoMessagesTest, DiceNoticeKeepsItsFields)
{
    LudoDiceNotice notice;
    const std::string readerBytes = Dice(3, 5, 4);
    TKByteReader reader = ReaderOf(readerBytes);
    ASSERT_TRUE(ReadDiceNotice(reader, 4, notice));
    EXPECT_EQ(notice.serverSeat, 3);
    EXPECT_EQ(notice.dice, 5);
    EXPECT_EQ(notice.combo, 4);
}

// A capture needs a seat of this table and a piece; anything else moves without capture.
TEST(LudoMessagesTest, MoveNoticeCapturesOnlyAPieceOfASeatAtTheTable)
{
    struct Case {
        int capturedPiece, capturedSeat, emoteSeat, seats;
        int wantSeat, wantPiece, wantEmote;
    };
    // Capture and emote are judged separately. In the second row the missing piece clears the
    // captured seat as well, giving -1/-1, yet emote seat 1 is kept. In the last row piece 0 is a
    // real piece, but seat 9 is outside the table, so the capture and the emote are both cleared.
    const Case cases[] = {
        {2, 1, 1, 2, 1, 2, 1},
        {-1, 1, 1, 2, -1, -1, 1},   // no piece
        {2, -1, 0, 2, -1, -1, 0},   // no seat
        {2, 2, 2, 2, -1, -1, -1},   // seat 2 is not at a two-seat table
        {2, 3, 3, 4, 3, 2, 3},
        {0, 9, 9, 4, -1, -1, -1},
    };
    for (const Case& c : cases) {
        LudoMoveNotice notice;
        const std::string readerBytes = Move(0, 1, 20, c.capturedPiece, c.capturedSeat, c.emoteSeat);
        TKByteReader reader = ReaderOf(readerBytes);
        // Even the rows with an unusable capture must be read: the move itself is valid and has to
        // reach the table.
        ASSERT_TRUE(ReadMoveNotice(reader, c.seats, notice)) << c.capturedSeat << "/" << c.capturedPiece;
        EXPECT_EQ(notice.capturedServerSeat, c.wantSeat) << c.capturedSeat << "/" << c.capturedPiece;
        EXPECT_EQ(notice.capturedPiece, c.wantPiece) << c.capturedSeat << "/" << c.capturedPiece;
        EXPECT_EQ(notice.HasCapture(), c.wantSeat >= 0);
        EXPECT_EQ(notice.emoteServerSeat, c.wantEmote);
        EXPECT_EQ(notice.piece, 1);
        EXPECT_EQ(notice.step, 20);
    }
}

TEST(LudoMessagesTest, TurnFinishAndLeaveCheckTheirSeat)
{
    // Starts at a value that is no seat, so the 1 expected after the first read must have come
    // from the notice.
    int seat = -7;
    const std::string turnBytes = Message(kLudoTurnNotice, kTurnNoticeSize).i8(12, 1);
    TKByteReader turn = ReaderOf(turnBytes);
    EXPECT_TRUE(ReadTurnNotice(turn, 2, seat));
    EXPECT_EQ(seat, 1);
    const std::string badTurnBytes = Message(kLudoTurnNotice, kTurnNoticeSize).i8(12, 4);
    TKByteReader badTurn = ReaderOf(badTurnBytes);
    EXPECT_FALSE(ReadTurnNotice(badTurn, 4, seat));
    // Twelve bytes are the head alone, so there is no seat byte to read. The check after it shows
    // that neither refused read touched the seat: it is still 1.
    const std::string headOnlyBytes = Message(kLudoTurnNotice, 12);
    TKByteReader headOnly = ReaderOf(headOnlyBytes);
    EXPECT_FALSE(ReadTurnNotice(headOnly, 4, seat));
    EXPECT_EQ(seat, 1);

    LudoFinishNotice finish;
    // The coins need 64 bits: 123456789012 is far above the 32-bit limit of 2147483647.
    const std::string finishedBytes = Message(kLudoFinishNotice, kFinishNoticeSize).i8(12, 0).i8(13, 1).i64(16, 123456789012LL);
    TKByteReader finished = ReaderOf(finishedBytes);
    ASSERT_TRUE(ReadFinishNotice(finished, 2, finish));
    EXPECT_EQ(finish.place, 1);
    EXPECT_EQ(finish.coins, 123456789012LL);
    // The coins fill bytes 16 to 23, so a complete notice needs 24 bytes and 23 cut off their last
    // one.
    const std::string shortFinishBytes = Message(kLudoFinishNotice, 23).i8(12, 0);
    TKByteReader shortFinish = ReaderOf(shortFinishBytes);
    EXPECT_FALSE(ReadFinishNotice(shortFinish, 2, finish));

    // The kind is read, and must be there, only for the own seat.
    LudoLeaveNotice leave;
    // The third argument, 0, is the own seat. Seat 2 leaves here, so the shorter form is enough
    // and the kind comes out as -1.
    const std::string otherBytes = Message(kLudoLeaveNotice, kLeaveNoticeSize).i8(12, 2).i8(13, -1);
    TKByteReader other = ReaderOf(otherBytes);
    ASSERT_TRUE(ReadLeaveNotice(other, 4, 0, leave));
    EXPECT_EQ(leave.place, -1);
    EXPECT_EQ(leave.kind, -1);
    const std::string ownShortBytes = Message(kLudoLeaveNotice, kLeaveNoticeSize).i8(12, 0);
    TKByteReader ownShort = ReaderOf(ownShortBytes);
    EXPECT_FALSE(ReadLeaveNotice(ownShort, 4, 0, leave));
    // The longer form has room for the four-byte kind at offset 16, behind the seat and place
    // bytes.
    const std::string ownBytes = Message(kLudoLeaveNotice, kOwnLeaveNoticeSize).i8(12, 0).i32(16, 2);
    TKByteReader own = ReaderOf(ownBytes);
    ASSERT_TRUE(ReadLeaveNotice(own, 4, 0, leave));
    EXPECT_EQ(leave.kind, 2);
    const std::string outsideBytes = Message(kLudoLeaveNotice, kOwnLeaveNoticeSize).i8(12, 5);
    TKByteReader outside = ReaderOf(outsideBytes);
    EXPECT_FALSE(ReadLeaveNotice(outside, 4, 0, leave));
}

// The records name their seat themselves, so the result follows record order, not seat order. At
// two seats the -1 record and seat 3 drop out, leaving Ana and seat 1; at four seats Ben comes
// back between them, and his place of -1 does not disqualify him.
TEST(LudoMessagesTest, GameInfoSkipsEmptyAndForeignRecords)
{
    Message message(kLudoGameInfoNotice, kGameInfoNoticeSize);
    PutScores(message, kSeatScoresAt,
              {{0, 0, "Ana", 1, 2, 3}, {-1, 0, "gone", 0, 0, 0}, {3, -1, "Ben", 4, 5, 6},
               {1, 1, std::string(40, 'x'), 0, 7, 0}});
    std::vector<LudoSeatScore> scores;
    TKByteReader two = ReaderOf(message);
    ASSERT_TRUE(ReadGameInfoNotice(two, 2, scores));
    ASSERT_EQ(scores.size(), 2u); // seat 3 is not at a two-seat table
    EXPECT_EQ(scores[0].name, "Ana");
    EXPECT_EQ(scores[0].sixes, 3);
    EXPECT_EQ(scores[1].serverSeat, 1);
    // Of the 40 characters sent, 31 are kept, and the kills behind the overlong name still read as
    // 7.
    EXPECT_EQ(scores[1].name, std::string(31, 'x'));
    EXPECT_EQ(scores[1].kills, 7);

    TKByteReader four = ReaderOf(message);
    ASSERT_TRUE(ReadGameInfoNotice(four, 4, scores));
    // The same vector held two scores before this read. Three, not five, shows that the reader
    // replaces the old content instead of adding to it.
    ASSERT_EQ(scores.size(), 3u);
    EXPECT_EQ(scores[1].name, "Ben");
    EXPECT_EQ(scores[1].place, -1);

    const std::string cutBytes = Shorter(message);
    TKByteReader cut = ReaderOf(cutBytes);
    EXPECT_FALSE(ReadGameInfoNotice(cut, 4, scores));
}

// The first two records become items, the third is empty (-1) and the fourth names seat 6, which a
// four-seat table does not have. The records behind them are not set here and must add nothing.
TEST(LudoMessagesTest, ResultReadsFourRecordsFromSixteen)
{
    Message message(kLudoResultNotice, kResultNoticeSize);
    const std::size_t r0 = kResultItemsAt;
    message.i8(r0, 1).i8(r0 + 1, 1).i8(r0 + 2, 7).text(r0 + 3, "http://pic/1.png").text(r0 + 203, "Winner")
        .i32(r0 + 236, 555).i32(r0 + 240, 2).i32(r0 + 244, 9).i64(r0 + 248, 1900).i64(r0 + 256, 12000);
    const std::size_t r1 = kResultItemsAt + kResultItemSize;
    // The picture address starts at 3 and the name at 203, so 200 bytes are left for it: 199
    // characters and the end mark, which is the length expected below. The amount is written after
    // the long text, so that text cannot overwrite it.
    message.i8(r1, 0).i8(r1 + 1, 2).text(r1 + 3, std::string(250, 'h')).i64(r1 + 248, -1000);
    message.i8(r1 + kResultItemSize, -1).i8(r1 + 2 * kResultItemSize, 6);
    std::vector<LudoResultItem> items;
    TKByteReader reader = ReaderOf(message);
    ASSERT_TRUE(ReadResultNotice(reader, 4, items));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].serverSeat, 1);
    EXPECT_EQ(items[0].vip, 7);
    EXPECT_EQ(items[0].head, "http://pic/1.png");
    EXPECT_EQ(items[0].name, "Winner");
    EXPECT_EQ(items[0].userId, 555);
    EXPECT_EQ(items[0].headType, 2);
    EXPECT_EQ(items[0].frameId, 9);
    EXPECT_EQ(items[0].winAmount, 1900);
    EXPECT_EQ(items[0].coins, 12000);
    EXPECT_EQ(items[1].head, std::string(199, 'h'));
    EXPECT_EQ(items[1].winAmount, -1000);

    const std::string cutBytes = Shorter(message);
    TKByteReader cut = ReaderOf(cutBytes);
    EXPECT_FALSE(ReadResultNotice(cut, 4, items));
}

// Builds the reconnect part on its own, with seat and dice at bytes 0 and 1 instead of behind a
// head. Steps form rows of four pieces with four bytes each: seat 2, piece 1 lies at (2 * 4 + 1) *
// 4 = 36 bytes into the steps.
std::string Reconnect(int seat, int dice, const std::vector<std::vector<int>>& steps, const std::vector<Score>& scores)
{
    Message part(0, kReconnectInfoSize);
    std::string bytes = part.i8(0, seat).i8(1, dice);
    for (std::size_t s = 0; s < steps.size(); ++s)
        for (std::size_t p = 0; p < steps[s].size(); ++p)
            part.i32(kReconnectStepsAt + (s * 4 + p) * 4, steps[s][p]);
    PutScores(part, kReconnectScoresAt, scores);
    return part.bytes();
}

TEST(LudoMessagesTest, ReconnectPartChecksSeatDiceAndSteps)
{
    // Row 0 holds both limits, -1 and 56, and is accepted. One bad step (57 in row 2, -2 in row 3)
    // costs that seat its whole row, but not the other rows or the read itself.
    const std::vector<std::vector<int>> steps = {{-1, 0, 10, 56}, {5, 6, 7, 8}, {57, 0, 0, 0}, {0, 0, 0, -2}};
    const std::vector<Score> scores = {{0, 0, "A", 0, 0, 0}, {1, 1, "B", 0, 0, 0}, {2, 0, "C", 0, 0, 0},
                                       {7, 0, "D", 0, 0, 0}};
    LudoReconnectInfo info;
    const std::string fourBytes = Reconnect(1, 4, steps, scores);
    TKByteReader four = ReaderOf(fourBytes);
    ASSERT_TRUE(ReadReconnectInfo(four, 4, info));
    EXPECT_EQ(info.serverSeat, 1);
    EXPECT_EQ(info.dice, 4);
    EXPECT_TRUE(info.hasSteps[0]);
    EXPECT_EQ(info.steps[0][3], 56);
    EXPECT_TRUE(info.hasSteps[1]);
    EXPECT_FALSE(info.hasSteps[2]); // a step of 57: that seat's pieces are skipped
    EXPECT_FALSE(info.hasSteps[3]);
    ASSERT_EQ(info.scores.size(), 3u);
    EXPECT_EQ(info.scores[2].name, "C");

    // At two seats only the first two rows count.
    const std::string twoBytes = Reconnect(-1, -1, steps, scores);
    TKByteReader two = ReaderOf(twoBytes);
    ASSERT_TRUE(ReadReconnectInfo(two, 2, info));
    // A value of -1 is accepted for the seat and for the dice and is passed on unchanged; -2 as a
    // seat and 0 as a dice value are refused further down.
    EXPECT_EQ(info.serverSeat, -1);
    EXPECT_EQ(info.dice, -1);
    EXPECT_FALSE(info.hasSteps[2]);
    EXPECT_EQ(info.scores.size(), 2u);
    // The rows past the seat count are zero-filled at two seats: a zero row reads as server seat
    // 0 and is not read.
    const std::string zeroFilledBytes = Reconnect(1, -1, steps, {{1, 0, "B", 0, 0, 0}, {0, 2, "A", 1, 2, 3}});
    TKByteReader zeroFilled = ReaderOf(zeroFilledBytes);
    ASSERT_TRUE(ReadReconnectInfo(zeroFilled, 2, info));
    ASSERT_EQ(info.scores.size(), 2u);
    EXPECT_EQ(info.scores[1].name, "A");
    EXPECT_EQ(info.scores[1].kills, 2);

    struct Bad {
        const char* what;
        std::string part;
        int seats;
    };
    // These use the same steps and scores that were read successfully above, so the refusal must
    // come from the field named in each row.
    const Bad bad[] = {
        {"seat above the table", Reconnect(2, -1, steps, scores), 2},
        {"seat -2", Reconnect(-2, -1, steps, scores), 4},
        {"dice 0", Reconnect(0, 0, steps, scores), 4},
        {"dice 7", Reconnect(0, 7, steps, scores), 4},
        {"one byte short", Shorter(Reconnect(0, 3, steps, scores)), 4},
    };
    for (const Bad& b : bad) {
        TKByteReader reader = ReaderOf(b.part);
        EXPECT_FALSE(ReadReconnectInfo(reader, b.seats, info)) << b.what;
    }
}

// A request is a 12-byte head followed by its fields. The expected strings get an explicit length
// because they contain zero bytes, where a plain literal would end early.
TEST(LudoMessagesTest, RequestsCarryTheirFieldsByteByByte)
{
    const std::vector<char> move = MoveReq(3);
    ASSERT_EQ(move.size(), 16u);
    EXPECT_EQ(move[12], 3);
    EXPECT_EQ(std::string(move.begin() + 13, move.end()), std::string(3, '\0'));

    const std::vector<char> leave = LeaveReq(2);
    ASSERT_EQ(leave.size(), 16u);
    EXPECT_EQ(std::string(leave.begin() + 12, leave.end()), std::string("\x02\0\0\0", 4));

    const std::vector<char> gm = GmCommand(4, 2, 56);
    ASSERT_EQ(gm.size(), 28u);
    // Four little-endian numbers of four bytes each: 4, 2, 56 (hex 38) and a closing 0, which
    // gives 12 + 16 = 28 bytes.
    EXPECT_EQ(std::string(gm.begin() + 12, gm.end()),
              std::string("\x04\0\0\0\x02\0\0\0\x38\0\0\0\0\0\0\0", 16));
}

} // namespace
