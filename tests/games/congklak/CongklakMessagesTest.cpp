/*
 * Checks the Congklak wire format from both ends: messages built by the test support code are read
 * back by the client's Read functions, and damaged or impossible ones must be refused. It also
 * checks the support code's own board model, whose sowing and capture results the scripted server
 * relies on. Boards are indexed by server seat, pit and colour, with pit 7 as the store.
 */
#include <string>

#include <gtest/gtest.h>

#include "games/congklak/Mancala_Messages.h"
#include "support/CongklakMessages.h"

namespace {

using namespace ns_mancala;
namespace ck = eng::test::congklak;

int Len(const std::string& s) { return static_cast<int>(s.size()); }

// A board record with one colour-0 and two colour-1 seeds in the store.
TEST(CongklakBoard, StoreSeedsAreTheLastPair)
{
    ck::Board board;
    board.at(0, 7, 0) = 1;
    board.at(0, 7, 1) = 2;
    // A row takes one byte per colour for each of its eight pits, 16 in all. The store's pair
    // therefore starts at byte 7 * 2 = 14, behind fourteen zeros.
    const std::string bytes = board.counts(0);
    ASSERT_EQ(bytes.size(), 16u);
    EXPECT_EQ(bytes, std::string(14, '\0') + "\x01\x02");
    CongklakBoardCounts counts;
    counts.counts[7][0] = 1;
    counts.counts[7][1] = 2;
    // Compares raw memory, so the client's struct must keep this exact layout: no padding or
    // member before the counts, pits in order, colour 0 before colour 1, and zeros by default.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&counts), 16), bytes);
}

TEST(CongklakMessages, BuiltMessagesReadBack)
{
    ck::Board board = ck::Board::Start();
    board.at(0, 0, 0) = 4;
    // Puts three colour-0 seeds into the store of seat 1, whose starting seeds are colour 1. The
    // board notice reads this as 0 because it takes just the row's own colour, while the step and
    // rejoin readers below take both colours and return 3.
    board.at(1, 7, 0) = 3;
    CongklakBoardNotice notice;
    const std::string boardMsg = ck::board(board);
    ASSERT_EQ(boardMsg.size(), 44u);
    ASSERT_TRUE(ReadBoardNotice(boardMsg.data(), Len(boardMsg), notice));
    EXPECT_EQ(notice.rows[0].counts[3][0], 7);
    EXPECT_EQ(notice.rows[1].counts[6][1], 7);
    EXPECT_EQ(notice.rows[1].counts[7][0], 0) << "only the row's own colour is read";

    CongklakStepNotice step;
    const std::string stepMsg = ck::step({1, 1, 1, 7, 1, 2, 3}, board);
    ASSERT_EQ(stepMsg.size(), 52u);
    ASSERT_TRUE(ReadStepNotice(stepMsg.data(), Len(stepMsg), step));
    EXPECT_EQ(step.mode, 1);
    EXPECT_EQ(step.mover, 1);
    EXPECT_EQ(step.pit, 7);
    EXPECT_EQ(step.rowSeat, 1);
    EXPECT_EQ(step.counts[0], 2);
    EXPECT_EQ(step.counts[1], 3);
    EXPECT_EQ(step.rows[1].counts[7][0], 3);

    CongklakRejoinState rejoin;
    // The interval of -1 must come through unchanged; the reader neither rejects it nor replaces
    // it.
    const std::string relogin = ck::relogin(4, 3, 1, -1, board);
    ASSERT_TRUE(ReadRejoinState(relogin.data(), Len(relogin), rejoin));
    EXPECT_EQ(rejoin.turnSeat, 1);
    EXPECT_EQ(rejoin.stepInterval, -1);
    EXPECT_EQ(rejoin.rows[1].counts[7][0], 3);
    EXPECT_EQ(rejoin.rows[0].counts[0][0], 4);

    CongklakResultNotice result;
    ck::Result r;
    r.outcome = 2;
    r.first = {{3, -4}};
    const std::string resultMsg = ck::result(r);
    ASSERT_TRUE(ReadResultNotice(resultMsg.data(), Len(resultMsg), result));
    EXPECT_EQ(result.outcome, 2);
    EXPECT_EQ(result.first[1], -4);
    EXPECT_EQ(result.colours[1], 1);
}

// Each bad message is dropped whole: the record given keeps its earlier content.
TEST(CongklakMessages, BadStepsAreDropped)
{
    const ck::Board board = ck::Board::Start();
    ck::Board crowded = board;
    // The starting board holds 14 pits of 7 seeds, 98 in all, so 60 more make 158, which no real
    // board can hold. The hand of 99 below fails against the same total.
    crowded.at(0, 7, 0) = 60;
    ck::Board negative = board;
    negative.at(1, 2, 0) = -1;
    // A step lists mode, mover, a field not checked here, pit, row seat and the two colour counts
    // of the hand. Pit 7 is accepted only in mode 1 and only when the row seat is the mover's.
    const struct {
        const char* name;
        std::string msg;
        bool ok;
    } cases[] = {
        {"pit 6", ck::step({0, 0, 1, 6, 0}, board), true},
        {"pit 7 in mode 0", ck::step({0, 0, 1, 7, 0}, board), false},
        {"pit 7 in mode 1: the mover's store", ck::step({1, 0, 1, 7, 0, 1, 0}, board), true},
        {"pit 7 in mode 1: the opponent's store", ck::step({1, 0, 1, 7, 1, 1, 0}, board), false},
        {"seat 1's step from its store", ck::step({1, 1, 1, 7, 1, 0, 1}, board), true},
        {"seat 1's step from seat 0's store", ck::step({1, 1, 1, 7, 0, 0, 1}, board), false},
        {"pit 8 in mode 1", ck::step({1, 0, 1, 8, 0, 1, 0}, board), false},
        {"mover 2", ck::step({0, 2, 1, 0, 0}, board), false},
        {"mover -1", ck::step({0, -1, 1, 0, 0}, board), false},
        {"row 2", ck::step({0, 0, 1, 0, 2}, board), false},
        {"hand of 99", ck::step({1, 0, 1, 0, 0, 50, 49}, board), false},
        {"board of 158", ck::step({0, 0, 1, 0, 0}, crowded), false},
        {"negative count", ck::step({0, 0, 1, 0, 0}, negative), false},
        {"51 bytes", ck::step({0, 0, 1, 0, 0}, board).substr(0, 51), false},
    };
    for (const auto& c : cases) {
        CongklakStepNotice out;
        // No valid step has pit 99, so finding it afterwards shows that a refused message left the
        // pit untouched.
        out.pit = 99;
        EXPECT_EQ(ReadStepNotice(c.msg.data(), Len(c.msg), out), c.ok) << c.name;
        if (!c.ok) {
            EXPECT_EQ(out.pit, 99) << c.name;
        }
    }
}

TEST(CongklakMessages, ShortMessagesAndBadPartsAreDropped)
{
    const ck::Board board = ck::Board::Start();
    const std::string boardMsg = ck::board(board);
    const std::string start = ck::start(1);
    const std::string turn = ck::turn(0, 9);
    const std::string pick = ck::pick(1);
    const std::string result = ck::result(ck::Result());
    const std::string relogin = ck::relogin(4, 3, 0, 5, board);
    std::string pastEnd = relogin;
    // The rejoin record is found through an offset starting at byte 12. The last offset that fits
    // is the message size less kRejoinSize; one more makes the record run a byte past the end.
    pastEnd[12] = static_cast<char>(relogin.size() - ck::kRejoinSize + 1);
    std::string negativeOffset = relogin;
    // Byte 15 is the high byte of that little-endian offset, so setting its top bit makes the
    // offset negative.
    negativeOffset[15] = '\x80';

    CongklakStartNotice s;
    CongklakBoardNotice b;
    CongklakTurnNotice t;
    CongklakResultNotice r;
    CongklakRejoinState j;
    int seat = 0;
    // Each reader is tried at its exact minimum length and one byte below. The buffer stays whole,
    // so the refusal must come from the length passed in.
    EXPECT_TRUE(ReadStartNotice(start.data(), 16, s));
    EXPECT_FALSE(ReadStartNotice(start.data(), 15, s));
    EXPECT_TRUE(ReadBoardNotice(boardMsg.data(), 44, b));
    EXPECT_FALSE(ReadBoardNotice(boardMsg.data(), 43, b));
    EXPECT_TRUE(ReadTurnNotice(turn.data(), 20, t));
    EXPECT_EQ(t.turnTime, 9);
    EXPECT_FALSE(ReadTurnNotice(turn.data(), 19, t));
    EXPECT_TRUE(ReadPickNotice(pick.data(), 14, seat));
    EXPECT_EQ(seat, 1);
    EXPECT_FALSE(ReadPickNotice(pick.data(), 13, seat));
    EXPECT_TRUE(ReadResultNotice(result.data(), 28, r));
    EXPECT_FALSE(ReadResultNotice(result.data(), 27, r));
    EXPECT_TRUE(ReadRejoinState(relogin.data(), Len(relogin), j));
    EXPECT_FALSE(ReadRejoinState(relogin.data(), Len(relogin) - 1, j));
    EXPECT_FALSE(ReadRejoinState(pastEnd.data(), Len(pastEnd), j));
    EXPECT_FALSE(ReadRejoinState(negativeOffset.data(), Len(negativeOffset), j));
    EXPECT_FALSE(ReadRejoinState(nullptr, 0, j));
}

// The scripted server's board sows as the client does.
TEST(CongklakBoardModel, SowsAndCaptures)
{
    using Drops = std::vector<std::pair<int, int>>;
    struct Case {
        const char* name;
        ck::Board board;
        int mover, row, pit;
        Drops drops;
        bool capture;
        int captured;
    };
    ck::Board empty;
    ck::Board pit6 = empty;
    pit6.at(0, 6, 0) = 1;
    pit6.at(0, 0, 0) = 1;
    ck::Board pit5 = empty;
    pit5.at(0, 5, 0) = 3;
    ck::Board other6 = empty;
    other6.at(1, 6, 1) = 2;
    // Two seeds from pit 0 end in the empty own pit 2, which faces pit 6 - 2 = 4 of the other row.
    // Its 5 + 1 seeds and the last sown one make 7 captured.
    ck::Board capture = empty;
    capture.at(0, 0, 0) = 2;
    capture.at(0, 5, 0) = 1;
    capture.at(1, 4, 1) = 5;
    capture.at(1, 4, 0) = 1;
    // With nothing opposite, it still counts as a capture, of just the last sown seed.
    ck::Board emptyOpposite = capture;
    emptyOpposite.at(1, 4, 0) = 0;
    emptyOpposite.at(1, 4, 1) = 0;
    // The last seed lands in an empty pit here too, but in the opponent's row, so nothing is
    // captured.
    ck::Board otherRow = empty;
    otherRow.at(0, 6, 0) = 2;
    otherRow.at(0, 3, 0) = 1;
    const Case cases[] = {
        {"own 6 into the store", pit6, 0, 0, 6, {{0, 7}}, false, 0},
        {"own 5 over the store", pit5, 0, 0, 5, {{0, 6}, {0, 7}, {1, 0}}, false, 0},
        {"other 6 past our store", other6, 1, 1, 6, {{1, 7}, {0, 0}}, false, 0},
        {"capture from pit 2", capture, 0, 0, 0, {{0, 1}, {0, 2}}, true, 7},
        {"empty opposite pit", emptyOpposite, 0, 0, 0, {{0, 1}, {0, 2}}, true, 1},
        {"last seed in the other row", otherRow, 0, 0, 6, {{0, 7}, {1, 0}}, false, 0},
    };
    // Taken by value because sow changes the board, while the table of cases is const.
    for (Case c : cases) {
        const ck::Board::Sowing sowing = c.board.sow(c.mover, c.row, c.pit);
        Drops drops;
        for (const auto& d : sowing.drops)
            drops.emplace_back(d.row, d.pit);
        EXPECT_EQ(drops, c.drops) << c.name;
        EXPECT_EQ(sowing.capture, c.capture) << c.name;
        EXPECT_EQ(sowing.captured, c.captured) << c.name;
        EXPECT_EQ(c.board.pitTotal(c.row, c.pit), 0) << c.name;
    }
    // Sows the capture board again to see where the seeds end up. The store gets two of colour 0,
    // the last sown seed and one from opposite, and five of colour 1; both the landing pit and the
    // one facing it are left empty.
    ck::Board b = capture;
    b.sow(0, 0, 0);
    EXPECT_EQ(b.at(0, 7, 0), 2);
    EXPECT_EQ(b.at(0, 7, 1), 5);
    EXPECT_EQ(b.pitTotal(1, 4), 0);
    EXPECT_EQ(b.pitTotal(0, 2), 0);
}

TEST(CongklakMessages, RequestsHaveTheirSizes)
{
    EXPECT_EQ(ck::pickReq(3).size(), 16u);
    // The pit follows the first 12 bytes, which are the whole length of the step and step-end
    // requests.
    EXPECT_EQ(ck::pickReq(3)[12], 3);
    EXPECT_EQ(ck::stepEndReq().size(), 12u);
    EXPECT_EQ(ck::stepReq().size(), 12u);
    EXPECT_EQ(ck::forceEndReq().size(), 16u);
}

} // namespace
