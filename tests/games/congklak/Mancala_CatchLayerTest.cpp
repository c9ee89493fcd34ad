/*
 * Plays whole sowing steps on the layers and compares the end position with the same move on a
 * model board. A test fills the board, the fixture places it on the layers, the catch layer lifts
 * and drops the seeds, and the recorder notes requests, flights and their times. In these tests a
 * step that runs to its end closes with A014, after its last A016. The remaining tests cover an
 * empty hand, seeds given straight to the hand, and a reset in the middle of a step.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Sprite.h"
#include "tests/games/congklak/CongklakLayerFixture.h"

namespace {

using namespace congklaktest;
namespace ck = eng::test::congklak;
using ns_mancala::MancalaPT;
using ns_mancala::MancalaSpriteCard;

// Tests speak in server seats and the catch layer in client rows, so the helpers translate between
// them. A pit index runs from 0 to 6 and 7 is the store of that row.
class Mancala_CatchLayerTest : public CongklakLayerFixture {
protected:
    // Sows a pit (server seats) on both the layers and the model; the layers must end as the
    // model does.
    ck::Board::Sowing sow(ck::Board& board, int mover, int row, int pit, int interval = 5)
    {
        // The layers must get the position before the model moves: the last line of this helper
        // sows on the caller's own board, which afterwards holds the expected end position.
        place(board);
        // Set before the step starts, so it already applies to the first seed.
        recorder.catchLayer->setStepAniReq(static_cast<char>(interval));
        recorder.catchLayer->HandleCycleAddCardAni(clientRow(mover), clientRow(row), static_cast<char>(pit),
                                                   recorder.self, recorder.other);
        runStep();
        return board.sow(mover, row, pit);
    }

    void expectBoard(const ck::Board& want, const std::string& name)
    {
        // Reads the position back from the layers, so seeds still in flight or in the hand would
        // show up as missing.
        const ck::Board got = held();
        for (int s = 0; s < 2; ++s)
            EXPECT_EQ(got.counts(s), want.counts(s)) << name << ", server row " << s;
    }
};

TEST_F(Mancala_CatchLayerTest, StepsSowAsTheServerBoardDoes)
{
    ck::Board empty;
    struct Case {
        const char* name;
        int mover, row, pit;
        std::vector<std::pair<int, int>> seeds; // (row, pit) with one colour-row seed each
        int storeRow;                           // the mover's store row
    };
    // None of these may capture. From pit 6 one seed ends in store 7. From pit 5 three seeds fall
    // in pit 6, store 7 and pit 0 of the other row. The two cases with two seeds from pit 6 also
    // end in that pit 0, which is not the mover's own.
    const Case cases[] = {
        {"own 6 with 1 into the own store", 0, 0, 6, {{0, 6}, {0, 1}}, 0},
        {"own 5 with 3 over the own store", 0, 0, 5, {{0, 5}, {0, 5}, {0, 5}, {0, 2}}, 0},
        {"the opponent's 6 with 2 past the own store", 1, 1, 6, {{1, 6}, {1, 6}, {1, 1}}, 1},
        {"last seed in the other row", 0, 0, 6, {{0, 6}, {0, 6}, {0, 3}}, 0},
    };
    for (const Case& c : cases) {
        recorder.self->Reset();
        recorder.other->Reset();
        // The position table is static and shared by both layers, so it is loaded again once they
        // are empty; otherwise slots used in one case could be missing in the next.
        MancalaPT::GetPositionInfo((eng::test::Host::resDir() + "congklak_chess_pos.conf").c_str());
        // The recorder lives through the whole loop, and the comparison below wants the exact list
        // of one step.
        recorder.calls.clear();
        ck::Board board;
        for (const auto& seed : c.seeds)
            ++board.at(seed.first, seed.second, seed.first);
        const ck::Board::Sowing sowing = sow(board, c.mover, c.row, c.pit);
        EXPECT_FALSE(sowing.capture) << c.name;
        expectBoard(board, c.name);
        // With the default interval of 5 and at most three seeds sown, no request falls due on the
        // way; the one A016 comes from the end of the step.
        EXPECT_EQ(recorder.calls, (std::vector<std::string>{"A016", "A014"})) << c.name;
        EXPECT_EQ(board.pitTotal(1 - c.storeRow, 7), 0) << c.name << ": a seed in the other store";
    }
}

TEST_F(Mancala_CatchLayerTest, StepRequestsEveryNSeedsAndAtTheEnd)
{
    // Interval 3 with 7 seeds asks after 3 and 6, and again after 7 because the step ends there.
    // Interval -1 asks after each seed, without doubling the last one, and 0 leaves just the
    // request at the end.
    const struct {
        int interval;
        int seeds;
        std::vector<int> after; // the seeds after which 0xA016 is sent
    } cases[] = {
        {3, 7, {3, 6, 7}},
        {-1, 3, {1, 2, 3}},
        {0, 4, {4}},
    };
    for (const auto& c : cases) {
        recorder.self->Reset();
        recorder.other->Reset();
        recorder.calls.clear();
        recorder.times.clear();
        MancalaPT::GetPositionInfo((eng::test::Host::resDir() + "congklak_chess_pos.conf").c_str());
        ck::Board board;
        board.at(1, 0, 1) = 1; // the opponent's row is never empty
        // Sown from pit 0, so 3 seeds end in pit 3, 4 in pit 4 and 7 in the store.
        board.at(0, 0, 0) = c.seeds;
        // The last seed lands on a filled pit or in the store: no capture.
        board.at(0, 3, 0) = 1;
        board.at(0, 4, 0) = 1;
        // Taken before the helper runs, since it plays the step to its end. For interval 3 the
        // second request is expected at 0.23 + 6 * 0.64 = 4.07 s, give or take 0.12 s; the leeway
        // grows with the number of seeds.
        const double start = now();
        sow(board, 0, 0, 0, c.interval);
        expectBoard(board, "interval " + std::to_string(c.interval));
        // Must hold before the loop below looks up the requests by index.
        ASSERT_EQ(recorder.count("A016"), static_cast<int>(c.after.size())) << c.interval;
        ASSERT_EQ(recorder.calls.back(), "A014");
        // Lifting takes 0.23 s, every seed 0.64 s.
        for (std::size_t i = 0; i < c.after.size(); ++i)
            EXPECT_NEAR(recorder.timeOf("A016", static_cast<int>(i)) - start, 0.23 + 0.64 * c.after[i], 0.02 * c.after[i])
                << "interval " << c.interval << ", request " << i;
    }
}

// Two seeds from pit 0 end in pit 2, which was empty. Pit 4 of the other row lies opposite (2 + 4
// = 6) and holds 3 + 1 seeds, so with the capturing seed five fly.
TEST_F(Mancala_CatchLayerTest, LastSeedInAnEmptyOwnPitCapturesTheOppositePit)
{
    ck::Board board;
    board.at(0, 0, 0) = 2;
    board.at(0, 5, 0) = 1;
    board.at(1, 4, 1) = 3;
    board.at(1, 4, 0) = 1;
    const double start = now();
    const ck::Board::Sowing sowing = sow(board, 0, 0, 0);
    ASSERT_TRUE(sowing.capture);
    expectBoard(board, "capture");
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"fly:1:5", "A016", "A014"}));
    // Two seeds (0.23 + 1.28 s), the flight from pit 2 of 0.5 s after a 0.1 s fade-in, the 0.3 s
    // fade-out and 0.7 s more.
    EXPECT_NEAR(recorder.timeOf("A014") - start, 0.23 + 1.28 + 0.1 + 0.5 + 0.3 + 0.7, 0.06);
    // The flight is noted as it lands, which leaves the 0.3 s fade-out and the 0.7 s after it.
    EXPECT_NEAR(recorder.timeOf("A014") - recorder.timeOf("fly:1:5"), 1.0, 0.05);
    EXPECT_TRUE(recorder.catchLayer->GetHand()->GetAllCard().empty());
}

TEST_F(Mancala_CatchLayerTest, EmptyOppositePitStillFliesTheLastSeed)
{
    ck::Board board;
    board.at(0, 0, 0) = 2;
    board.at(0, 5, 0) = 1;
    // Lies in pit 1, not in the opposite pit 4, so the other row has a seed but there is nothing
    // to take with the last one.
    board.at(1, 1, 1) = 1;
    const ck::Board::Sowing sowing = sow(board, 0, 0, 0);
    ASSERT_TRUE(sowing.capture);
    // The capturing seed counts itself, so the number is 1 and not 0.
    EXPECT_EQ(sowing.captured, 1);
    expectBoard(board, "lone capture");
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"fly:1:1", "A016", "A014"}));
}

// A hand without seeds ends the step at once, so the view's lock is released.
TEST_F(Mancala_CatchLayerTest, EmptyHandEndsTheStepAtOnce)
{
    // Nothing was placed, so pit 3 is empty. No time is played before the check: both calls have
    // to come from within this one.
    recorder.catchLayer->HandleCycleAddCardAni(1, 1, 3, recorder.self, recorder.other);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"A016", "A014"}));
    recorder.calls.clear();
    const char none[2] = {0, 0};
    // The same end is reached when the given counts are zero for both colours.
    recorder.catchLayer->HandleCycleCenterAni(1, 1, 7, none, recorder.self, recorder.other);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"A016", "A014"}));
}

// Mode 1: the hand is given its seeds beside the pit; the board is touched only by the drops.
TEST_F(Mancala_CatchLayerTest, GivenSeedsAreSownColourZeroFirst)
{
    ck::Board board;
    board.at(1, 3, 1) = 1;
    place(board);
    // Indexed by colour: one seed of colour 0 and two of colour 1.
    const char counts[2] = {1, 2};
    recorder.catchLayer->HandleCycleCenterAni(1, 1, 7, counts, recorder.self, recorder.other);
    // Checked before any time passes: the hand is filled by the call itself, already sorted.
    ASSERT_EQ(recorder.catchLayer->GetHand()->GetAllCard().size(), 3u);
    EXPECT_EQ(recorder.catchLayer->GetHand()->GetAllCard()[0]->colour, 0);
    runStep();
    // Starting from store 7, the first drop goes to pit 0 of the other row. The colour 0 seed
    // lands there and the two of colour 1 in pits 1 and 2.
    board.sowHand(0, 0, 7, 1, 2);
    expectBoard(board, "given seeds");
    EXPECT_EQ(board.at(1, 0, 0), 1);
    EXPECT_EQ(board.at(1, 2, 1), 1);
}

TEST_F(Mancala_CatchLayerTest, ResetStopsAStepAndEmptiesTheHand)
{
    ck::Board board;
    board.at(0, 2, 0) = 4;
    place(board);
    recorder.catchLayer->HandleCycleAddCardAni(1, 1, 2, recorder.self, recorder.other);
    // Stops partway: four seeds need at least 0.23 + 4 * 0.64 = 2.79 s.
    step(30);
    recorder.catchLayer->Reset();
    // Plays on after the reset, so a drop or an end call still scheduled would get its chance to
    // run and be noticed.
    step(300);
    EXPECT_TRUE(recorder.catchLayer->GetHand()->GetAllCard().empty());
    EXPECT_EQ(recorder.count("A014"), 0);
}

} // namespace
