/*
 * Drives a real Ludo_Map through its public calls, with a recorder standing as its handler, and
 * checks where pieces rest, which animations and sounds start and when the end reports arrive. A
 * test builds a board with the fixture's helper, places pieces, starts an action, then steps the
 * host and reads the recorder. Two ways of counting meet here: a seat's own step, -1 in the base
 * and 56 at home, and the square index shared by all seats, which Ludo_Tools::GetMapIndex derives
 * from seat and step. Many tests compare the whole list of recorded calls, so a report that comes
 * twice fails just like one that is lost.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <string>
#include <vector>

#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/spine/AnimationState.h"
#include "games/ludo/Ludo_Map.h"
#include "games/ludo/Ludo_Piece.h"
#include "scene/SkeletonAnimationExtends.h"
#include "support/Recorders.h"
#include "tests/games/ludo/LudoWidgetFixture.h"

using ns_ludo::Ludo_Map;
using ns_ludo::Ludo_Piece;
using ns_ludo::Ludo_Tools;

namespace {

// One frame at 60 per second. Actions end on a frame boundary, so the timing checks allow a frame
// or two of slack.
constexpr double kFrame = 1.0 / 60;

// One animation start: its name and the ludotest::now() clock at that moment, so it can be
// compared with a time taken before the action.
struct Start {
    std::string name;
    double time;
};

// Gives the tests a filled board, a log of the animations a piece starts and a count of the sounds
// played.
class LudoMapTest : public ludotest::LudoWidgetFixture {
protected:
    // The seats are client seats, as CreatePlayerPiece takes them. On a four-seat table a seat
    // equals its UI position; on a two-seat table seat 0 shows up at position 3.
    Ludo_Map* board(std::initializer_list<int> seats = {0, 1, 2, 3})
    {
        Ludo_Map* map = Ludo_Map::create();
        map->Init(&recorder);
        host.add(map, 3);
        for (int seat : seats)
            map->CreatePlayerPiece(seat);
        map->SetPieceVisible(true);
        return map;
    }

    // Every body animation a piece starts from now on, with its time.
    std::vector<Start>& watch(Ludo_Piece* piece)
    {
        // Every call opens a new log, so several pieces can be watched in one test. The listener
        // keeps a pointer into m_starts, which stays good because a std::list does not move its
        // elements when it grows.
        m_starts.emplace_back();
        std::vector<Start>* starts = &m_starts.back();
        piece->GetBody()->setStartListener([starts](eng::spine::TrackEntry* entry) {
            starts->push_back({entry->getAnimationName(), ludotest::now()});
        });
        return *starts;
    }

    // Keeps the order of the starts. With the prefix "jump", the list "jump2", "jump5", "idle1_s"
    // gives "jump2", "jump5", so resting animations do not disturb a comparison of jumps.
    static std::vector<std::string> names(const std::vector<Start>& starts, const std::string& prefix)
    {
        std::vector<std::string> out;
        // Searching backwards from position 0 can only match at the very beginning, which makes
        // rfind a "starts with" test.
        for (const Start& s : starts)
            if (s.name.rfind(prefix, 0) == 0)
                out.push_back(s.name);
        return out;
    }

    // Matches a part of the file path, so callers need neither folder nor extension. Each matching
    // play2d entry adds 1 through the bool.
    static int sounds(const eng::test::AudioRecorder& audio, const std::string& file)
    {
        int n = 0;
        for (const auto& entry : audio.entries())
            n += entry.call == "play2d" && entry.file.find(file) != std::string::npos;
        return n;
    }

    // Must stay a container with stable element addresses: watch() hands out references and its
    // listeners hold pointers into it.
    std::list<std::vector<Start>> m_starts;
};

// One move and what it should produce. The field seconds is the shortest time allowed; the check
// adds two frames for the longest.
struct MoveCase {
    const char* name;
    int from;
    int target;
    int capturedSeat;
    std::vector<std::string> jumps;
    double seconds;
    const char* sound; // heard once per jump of that sound
    int soundCount;
};

TEST_F(LudoMapTest, MovesJumpSquareBySquareAndReportTheirEnd)
{
    // A plain jump takes 0.2 s and a jump onto a safe square or a capture 0.5 s. So 5 to 9 is 3 *
    // 0.2 + 0.5 = 1.1 s, and the capture from 5 to 7 is 0.2 + 0.5 = 0.7 s. The way home is two
    // plain jumps and then the long last step, about 3.37 s together.
    const MoveCase cases[] = {
        {"from the base", -1, 0, -1, {"jump1"}, 0.57, "game_ludo_depart", 1},
        {"three plain squares", 1, 4, -1, {"jump2", "jump2", "jump2"}, 0.6, "game_ludo_move", 3},
        {"onto a safe square", 5, 9, -1, {"jump2", "jump2", "jump2", "jump3"}, 1.1, "game_ludo_safe", 1},
        {"a capture", 5, 7, 0, {"jump2", "jump4"}, 0.7, "game_ludo_eat", 1},
        {"home from 53", 53, 56, -1, {"jump2", "jump2", "jump5"}, 0.4 + 2 * 1.57 - 0.5 + 1.0 / 3, "game_ludo_arrive", 1},
        {"backwards: no step", 10, 8, -1, {}, 0, "game_ludo_move", 0},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Most cases end with the same "moveEnd:-1:-1", so calls and times left from the case
        // before would satisfy this one's wait and spoil its timing.
        recorder.calls.clear();
        recorder.times.clear();
        vibrations.clear();
        Ludo_Map* map = board({0, 1});
        map->SetPiecePosition(1, 2, c.from);
        Ludo_Piece* piece = map->GetPiece(1, 2);
        // Watched only after the piece is placed, so the animations that the placing starts stay
        // out of the log.
        std::vector<Start>& starts = watch(piece);
        eng::test::AudioRecorder audio;
        const double start = ludotest::now();
        // The last three arguments are the captured seat, the captured piece and the corner for
        // the kill emote; -1 in all three means no capture. The capture case passes 0, 3 and 1.
        map->PlayMoveAction(1, 2, c.target, c.capturedSeat, c.capturedSeat >= 0 ? 3 : -1, c.capturedSeat >= 0 ? 1 : -1);
        // A move without a step ends (and rests) at once.
        EXPECT_EQ(piece->getLocalZOrder(), c.target > c.from ? Ludo_Piece::kMovingDepth : piece->RestDepth());
        // The end report repeats the captured seat and piece given to the move: "moveEnd:0:3" for
        // the capture, "moveEnd:-1:-1" for the others.
        const std::string end = "moveEnd:" + std::to_string(c.capturedSeat) + ":" + (c.capturedSeat >= 0 ? "3" : "-1");
        ASSERT_TRUE(stepUntil(end, c.seconds + 1));
        const double took = recorder.timeOf(end) - start;
        // The 1e-4 absorbs rounding in the summed frame times; it is far below one frame.
        EXPECT_GE(took, c.seconds - 1e-4);
        EXPECT_LT(took, c.seconds + 2 * kFrame + 1e-4);
        EXPECT_EQ(names(starts, "jump"), c.jumps);
        host.stepSeconds(0.2); // the sound player starts a file a few frames after it is asked
        EXPECT_EQ(sounds(audio, c.sound), c.soundCount);
        EXPECT_EQ(recorder.count(end), 1);
        // For the backwards case, 10 to 8, the piece takes the step 8 but stays drawn on step 10,
        // so step and position are checked against different numbers.
        const int resting = c.target > c.from ? c.target : c.from;
        EXPECT_EQ(piece->GetStep(), c.target);
        // A piece at home stands on a finish spot that depends on how many arrived before it; the
        // next test checks that.
        if (c.target != 56) {
            EXPECT_EQ(piece->getPosition(), Ludo_Tools::GetMapPosition(1, resting, 2));
        }
        // Clears the scene so the next case's board is alone in it.
        host.scene()->removeAllChildren();
        host.step();
    }
}

TEST_F(LudoMapTest, TheStepIntoHomeShakesTheBoardAndLandsOnTheFinishSpot)
{
    Ludo_Map* map = board({1});
    // With spot 0 taken, the piece that arrives below must land on spot 1. That tells a count of
    // arrivals apart from a fixed spot for each piece number.
    map->SetPiecePosition(1, 0, 56); // one piece already home takes spot 0
    map->SetPiecePosition(1, 3, 53);
    Ludo_Piece* piece = map->GetPiece(1, 3);
    std::vector<Start>& starts = watch(piece);
    const double start = ludotest::now();
    map->PlayMoveAction(1, 3, 56, -1, -1, -1);
    // Two plain jumps of 0.2 s, then the jump home with the shake and the vibration at its start.
    host.stepSeconds(0.4 - 0.5 * kFrame);
    // Half a frame before the two plain jumps are over, nothing may have vibrated yet. The two
    // frames after this cross the 0.4 s mark.
    EXPECT_TRUE(vibrations.empty());
    host.stepSeconds(2 * kFrame);
    // Comparing the whole list also proves that the phone vibrates once and not on each jump.
    EXPECT_EQ(vibrations, std::vector<int>{500});
    ASSERT_FALSE(starts.empty());
    EXPECT_EQ(starts.back().name, "jump5");
    EXPECT_NEAR(starts.back().time - start, 0.4, 2 * kFrame);
    EXPECT_GT(map->getScale(), 1.0f) << "the board zooms";
    // The arrival effect 0.5 s into the last step.
    EXPECT_EQ(map->GetCenter()->getChildByName("ANIM_END"), nullptr);
    // The clock stood about one and a half frames into the last step, so another 0.5 s passes the
    // moment when the effect is due.
    host.stepSeconds(0.5);
    EXPECT_NE(map->GetCenter()->getChildByName("ANIM_END"), nullptr);
    ASSERT_TRUE(stepUntil("moveEnd:-1:-1", 3));
    EXPECT_EQ(map->getPosition(), eng::Vec2(0, 0)) << "the shake ends where it began";
    EXPECT_FLOAT_EQ(map->getScale(), 1.0f);
    const eng::Vec2 spot1 = ns_ludo::g_vcEndPos[1][1];
    // Finish spots are points on the board, and the piece is drawn 15 below its spot.
    EXPECT_EQ(piece->getPosition(), eng::Vec2(spot1.x, spot1.y - 15));
    EXPECT_FLOAT_EQ(piece->getScale(), Ludo_Piece::kSmallScale);
    // The end is reported before the resting animation is looked at, so one more frame lets that
    // animation start.
    host.step();
    EXPECT_EQ(starts.back().name, "idle1_s") << "the resting animation follows the jump";
}

TEST_F(LudoMapTest, PiecesOfOneColourStackOnAPlainSquare)
{
    Ludo_Map* map = board({1});
    // The square lists are kept by shared index, so seat 1's step 3 has to be turned into one
    // before GetMapPieces.
    const int square = Ludo_Tools::GetMapIndex(1, 3);
    map->SetPiecePosition(1, 0, 3);
    map->SetPiecePosition(1, 1, 3);
    // Gives the change of size and offset time to finish; the exact positions below hold only once
    // it has.
    host.stepSeconds(0.2);
    for (int piece : {0, 1}) {
        Ludo_Piece* p = map->GetPiece(1, piece);
        EXPECT_TRUE(p->isVisible());
        EXPECT_FLOAT_EQ(p->GetBodyNode()->getScale(), Ludo_Piece::kSmallScale);
        // The stack moves the body node inside the piece, not the piece itself. (22, 22) is the
        // middle of a 44 x 44 piece, and the offset is added to that.
        EXPECT_EQ(p->GetBodyNode()->getPosition(), eng::Vec2(22, 22) + ns_ludo::g_vcPieceStackOffset[piece]);
        EXPECT_FALSE(p->GetNumBg()->isVisible());
    }
    map->SetPiecePosition(1, 2, 3);
    host.stepSeconds(0.2);
    EXPECT_EQ(map->GetPiece(1, 2)->GetBodyNode()->getPosition(), eng::Vec2(22, 22) + ns_ludo::g_vcPieceStackOffset[2]);
    EXPECT_EQ(map->GetMapPieces(square).size(), 3u);
    // Placed again, a piece does not count twice on its square.
    map->SetPiecePosition(1, 2, 3);
    // The size would be 4 if placing a piece did not first take it off the list it is already on.
    EXPECT_EQ(map->GetMapPieces(square).size(), 3u);
    // Laying the square out again keeps the depths where they were.
    const int depth = map->GetPiece(1, 0)->getLocalZOrder();
    map->SetPiecePosition(1, 2, 3);
    map->SetPiecePosition(1, 2, 3);
    // Guards against depths that climb with each new layout, which would in time lift a resting
    // stack over other things on the board.
    EXPECT_EQ(map->GetPiece(1, 0)->getLocalZOrder(), depth);
    // The last one leaving returns to full size.
    map->SetPiecePosition(1, 1, -1);
    map->SetPiecePosition(1, 2, -1);
    host.stepSeconds(0.2);
    EXPECT_FLOAT_EQ(map->GetPiece(1, 0)->GetBodyNode()->getScale(), 1.0f);
}

TEST_F(LudoMapTest, TwoColoursOnASafeSquareShareItWithACountBadge)
{
    Ludo_Map* map = board();
    // These two asserts carry the whole test. Seat 1 starts at square 0 and seat 0 at square 39 of
    // a ring of 52, so step 22 of seat 0 gives 39 + 22 - 52 = 9, the same square as step 9 of seat
    // 1.
    ASSERT_EQ(Ludo_Tools::GetMapIndex(1, 9), 9);
    ASSERT_EQ(Ludo_Tools::GetMapIndex(0, 22), 9);
    map->SetPiecePosition(1, 0, 9);
    map->SetPiecePosition(0, 1, 22);
    map->SetPiecePosition(0, 2, 22);
    host.stepSeconds(0.2);
    Ludo_Piece* own = map->GetPiece(1, 0);
    Ludo_Piece* first = map->GetPiece(0, 1);
    Ludo_Piece* second = map->GetPiece(0, 2);
    EXPECT_TRUE(own->isVisible());
    // With two colours the square is shared by colour, not by piece: the local one takes offset 0
    // and both pieces of the other colour take offset 1.
    EXPECT_EQ(own->GetBodyNode()->getPosition(), eng::Vec2(22, 22) + ns_ludo::g_vcPieceStackOffset[0]);
    EXPECT_FALSE(own->GetNumBg()->isVisible());
    EXPECT_TRUE(first->isVisible());
    // The hidden piece still gets its position, so it is in the right place if it has to appear
    // later. The badge on the visible one stands for both.
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(first->GetBodyNode()->getPosition(), eng::Vec2(22, 22) + ns_ludo::g_vcPieceStackOffset[1]);
    EXPECT_EQ(second->GetBodyNode()->getPosition(), eng::Vec2(22, 22) + ns_ludo::g_vcPieceStackOffset[1]);
    EXPECT_TRUE(first->GetNumBg()->isVisible());
    EXPECT_EQ(first->GetNumText()->getString(), "2");
    EXPECT_TRUE(map->GetGlow(9)->isVisible());

    // The local piece moves on: the two left show themselves side by side, without a badge.
    map->PlayMoveAction(1, 0, 10, -1, -1, -1);
    ASSERT_TRUE(stepUntil("moveEnd:-1:-1", 1));
    host.stepSeconds(0.2);
    // One colour is left, so the layout falls back to one place per piece: the hidden piece
    // returns and the badge goes.
    EXPECT_TRUE(second->isVisible());
    EXPECT_FALSE(first->GetNumBg()->isVisible());
    EXPECT_EQ(second->GetBodyNode()->getPosition(), eng::Vec2(22, 22) + ns_ludo::g_vcPieceStackOffset[1]);
    EXPECT_EQ(first->GetBodyNode()->getPosition(), eng::Vec2(22, 22) + ns_ludo::g_vcPieceStackOffset[0]);
    map->SetPiecePosition(0, 1, -1);
    map->SetPiecePosition(0, 2, -1);
    EXPECT_FALSE(map->GetGlow(9)->isVisible()) << "an empty safe square has no glow";
}

TEST_F(LudoMapTest, ACapturedPieceRunsBackToItsBaseAndShowsAnEmote)
{
    Ludo_Map* map = board();
    map->SetPiecePosition(0, 1, 20);
    const double start = ludotest::now();
    map->PlayDieAction(0, 1);
    ASSERT_TRUE(stepUntil("dieEnd", 2));
    // The way back is run step by step at 0.03 s each: from step 20 down to -1 is 21 steps, 0.63
    // s.
    EXPECT_NEAR(recorder.timeOf("dieEnd") - start, 21 * 0.03, 2 * kFrame);
    Ludo_Piece* piece = map->GetPiece(0, 1);
    EXPECT_EQ(piece->GetStep(), -1);
    EXPECT_EQ(piece->getPosition(), Ludo_Tools::GetMapPosition(0, -1, 1));
    // The piece must be off its old square's list as well as drawn in the base, or later layouts
    // would still count it there.
    EXPECT_TRUE(map->GetMapPieces(Ludo_Tools::GetMapIndex(0, 20)).empty());
    eng::Node* emote = map->GetCenter()->getChildByName("ANIM_EMOJI_DIE");
    ASSERT_NE(emote, nullptr);
    const eng::Vec2 corner = ns_ludo::g_vcCornerTipPos[0];
    // The emote moves into place first; half a second later it rests 20 below the corner point.
    host.stepSeconds(0.5);
    EXPECT_EQ(emote->getPosition(), eng::Vec2(corner.x, corner.y - 20));
    // The emote's "hit" closes it.
    host.stepSeconds(1.0);
    EXPECT_EQ(map->GetCenter()->getChildByName("ANIM_EMOJI_DIE"), nullptr);
}

TEST_F(LudoMapTest, ACaptureShowsTheKillEmoteAtTheNamedCorner)
{
    Ludo_Map* map = board();
    map->SetPiecePosition(1, 0, 5);
    // Captures piece 0 of seat 2 but names corner 3 for the emote, so the check can tell the
    // corner argument from the captured seat.
    map->PlayMoveAction(1, 0, 6, 2, 0, 3);
    ASSERT_TRUE(stepUntil("moveEnd:2:0", 1));
    eng::Node* emote = map->GetCenter()->getChildByName("ANIM_EMOJI_KILL");
    ASSERT_NE(emote, nullptr);
    EXPECT_NE(emote->getChildByName("eff_spine_a_ex_scorn"), nullptr);
    host.stepSeconds(0.5);
    EXPECT_EQ(emote->getPosition().x, ns_ludo::g_vcCornerTipPos[3].x);
    // An emote seat outside the table shows nothing.
    map->PlayMoveAction(1, 0, 7, 2, 0, 9);
    ASSERT_TRUE(stepUntil("moveEnd:2:0", 1));
}

struct MissingCase {
    const char* name;
    int seat;
    int piece;
    int target;
};

// The caller waits for an end report to go on, so a move that cannot be shown must still report.
// It comes one frame later, not from inside the call.
TEST_F(LudoMapTest, AMoveOrCaptureWithNothingToAnimateEndsOnTheNextFrame)
{
    // Seats 0 and 1 alone have pieces here, which makes seat 2 empty. 57 and -2 lie just outside
    // the valid steps -1 to 56.
    const MissingCase cases[] = {
        {"an empty seat", 2, 0, 5}, {"a seat outside the table", 7, 0, 5}, {"a negative seat", -1, 0, 5},
        {"piece 4", 1, 4, 5},       {"a negative piece", 1, -1, 5},     {"target 57", 1, 0, 57},
        {"target -2", 1, 0, -2},
    };
    Ludo_Map* map = board({0, 1});
    for (const MissingCase& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.calls.clear();
        // Captured seat 0 and piece 1 are passed so that the report can be checked to carry them
        // even when nothing moves.
        map->PlayMoveAction(c.seat, c.piece, c.target, 0, 1, 0);
        EXPECT_TRUE(recorder.calls.empty()) << "not while the handler runs";
        host.step();
        EXPECT_EQ(recorder.calls, std::vector<std::string>{"moveEnd:0:1"});
        // PlayDieAction takes no target. The cases with a bad target name a real piece, so for a
        // capture they would not be missing cases.
        if (c.target != 5)
            continue;
        recorder.calls.clear();
        map->PlayDieAction(c.seat, c.piece);
        EXPECT_TRUE(recorder.calls.empty());
        host.step();
        EXPECT_EQ(recorder.calls, std::vector<std::string>{"dieEnd"});
    }
    host.stepSeconds(1);
    // The last case cleared the list and got one report; a second one arriving late would make
    // this 2.
    EXPECT_EQ(recorder.calls.size(), 1u) << "each end comes once";
}

struct StillCase {
    const char* name;
    int from;
    int target;
};

// A move with no square to jump to, and the capture of a piece that is already in its base,
// end while the call runs; the piece rests where it stood.
TEST_F(LudoMapTest, AMoveOrCaptureWithNoStepEndsAtOnce)
{
    // The base case has no square at all: its index is negative, so the list check below is left
    // out for it.
    const StillCase cases[] = {{"the same square", 12, 12}, {"a square behind", 12, 9}, {"the base", -1, -1}};
    Ludo_Map* map = board({0, 1});
    for (const StillCase& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.calls.clear();
        map->SetPiecePosition(1, 3, c.from);
        map->PlayMoveAction(1, 3, c.target, -1, -1, -1);
        // No step of the host comes before this check: unlike a missing piece, a piece with no
        // step to make reports inside the call.
        EXPECT_EQ(recorder.calls, std::vector<std::string>{"moveEnd:-1:-1"});
        Ludo_Piece* piece = map->GetPiece(1, 3);
        EXPECT_EQ(piece->GetStep(), c.target);
        EXPECT_EQ(piece->getLocalZOrder(), piece->RestDepth()) << "at rest, not in motion";
        const int square = Ludo_Tools::GetMapIndex(1, c.target);
        if (square >= 0) {
            // The piece is listed on the square of its target. For 12 to 9 that is step 9,
            // although it is still drawn on step 12.
            EXPECT_EQ(map->GetMapPieces(square), std::vector<Ludo_Piece*>{piece});
        }
    }
    recorder.calls.clear();
    map->SetPiecePosition(0, 2, -1);
    map->PlayDieAction(0, 2);
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"dieEnd"});
    // A capture without a way back still shows its emote, and its end does not wait for the emote
    // to finish.
    EXPECT_NE(map->GetCenter()->getChildByName("ANIM_EMOJI_DIE"), nullptr);
    EXPECT_EQ(map->GetPiece(0, 2)->getPosition(), Ludo_Tools::GetMapPosition(0, -1, 2));
    host.stepSeconds(1);
    EXPECT_EQ(recorder.calls.size(), 1u) << "each end comes once";
}

TEST_F(LudoMapTest, APieceRemovedMidMoveStillReportsItsEnd)
{
    Ludo_Map* map = board({0, 1});
    map->SetPiecePosition(0, 2, 10);
    map->PlayMoveAction(0, 2, 16, -1, -1, -1);
    // The move is 6 jumps of 0.2 s, so 0.3 s falls in the middle of the second one.
    host.stepSeconds(0.3);
    map->PlayerLeave(0);
    EXPECT_EQ(map->GetPiece(0, 2), nullptr);
    host.stepSeconds(2);
    // Removing the piece must neither swallow the report nor let it come a second time during the
    // 2 s.
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"moveEnd:-1:-1"});
    // Walks every square because the piece was taken away between two of them. A pointer left in
    // some list would later be used by a layout after the piece is gone.
    for (int index = 0; index < Ludo_Map::kMapSize; ++index)
        for (Ludo_Piece* p : map->GetMapPieces(index))
            EXPECT_NE(p->GetUIPos(), 0) << "square " << index;
}

TEST_F(LudoMapTest, APieceSentOffAgainMidMoveEndsEachMoveOnce)
{
    Ludo_Map* map = board({0, 1});
    map->SetPiecePosition(1, 1, 10);
    map->PlayMoveAction(1, 1, 16, -1, -1, -1);
    host.stepSeconds(0.3);
    // Both calls arrive while the piece is still under way. Each new action has to finish the one
    // before, and the different captured values show in the list below which end is which.
    map->PlayMoveAction(1, 1, 12, 0, 2, -1);
    map->PlayDieAction(1, 1);
    host.stepSeconds(3);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"moveEnd:-1:-1", "moveEnd:0:2", "dieEnd"}));
    // Counts on how many squares the piece is listed; interrupted moves could leave it on more
    // than one.
    int lists = 0;
    for (int index = 0; index < Ludo_Map::kMapSize; ++index)
        for (Ludo_Piece* p : map->GetMapPieces(index))
            lists += p == map->GetPiece(1, 1);
    EXPECT_EQ(lists, 0) << "back in its base, on no square";
    EXPECT_EQ(map->GetPiece(1, 1)->getPosition(), Ludo_Tools::GetMapPosition(1, -1, 1));
}

// Where things stand on screen: the middle of the board picture plus the board point, for a
// piece the point of its bottom centre.
class LudoBoardGeometryTest : public LudoMapTest {
protected:
    // The middle of the layout's board picture, in world points.
    static eng::Vec2 boardMiddle(Ludo_Map* map)
    {
        eng::Node* picture = eng::test::find(map->getRootNode(), "imgCenter");
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // here and the null is handled by hand.
        EXPECT_NE(picture, nullptr);
        if (!picture)
            return eng::Vec2::ZERO;
        const eng::Rect rect = eng::test::worldRect(picture);
        return eng::Vec2(rect.getMidX(), rect.getMidY());
    }
    // A node's position is given in its parent's space, so the parent does the conversion. The
    // result is the node's own position point.
    static eng::Vec2 world(eng::Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }
    static void expectNear(eng::Vec2 actual, eng::Vec2 expected)
    {
        // World points pass through several float transforms, so they are compared with a small
        // tolerance and not exactly.
        EXPECT_NEAR(actual.x, expected.x, 0.01);
        EXPECT_NEAR(actual.y, expected.y, 0.01);
    }
};

struct SpotCase {
    const char* name;
    int seat; // client seat, at four seats its UI position
    int piece;
    int step;
    eng::Vec2 point; // on the board: a base spot 2 higher, a square 22 lower, a finish spot 15 lower
};

TEST_F(LudoBoardGeometryTest, PiecesStandOnTheirSquaresOfTheBoardPicture)
{
    // Corners 2 and 3 start at squares 13 and 26 of the 52-square ring: corner 2 at step 20 is 13
    // + 20 = 33, corner 3 at step 50 is 26 + 50 - 52 = 24. From step 51 on a piece is in its home
    // column, whose squares are numbered past the ring. Each point is written as the board point
    // plus the shift of the drawn piece.
    const SpotCase cases[] = {
        {"own base, piece 1", 1, 1, -1, {272, -298 + 2}},
        {"own start square 0", 1, 0, 0, {275, -52 - 22}},
        {"own home column, step 51", 1, 3, 51, {275, 0 - 22}},
        {"own first finish spot", 1, 2, 56, {63, 38 - 15}},
        {"corner 0 base, piece 3", 0, 3, -1, {189, 238 + 2}},
        {"corner 0 start square 39", 0, 2, 0, {52, 276 - 22}},
        {"corner 2 step 20, square 33", 2, 3, 20, {-52, 187 - 22}},
        {"corner 3 step 53, square 72", 3, 1, 53, {-187, 0 - 22}},
        {"corner 3 step 50, square 24", 3, 0, 50, {-319, 0 - 22}},
    };
    Ludo_Map* map = board();
    const eng::Vec2 middle = boardMiddle(map);
    for (const SpotCase& c : cases) {
        SCOPED_TRACE(c.name);
        map->SetPiecePosition(c.seat, c.piece, c.step);
        expectNear(world(map->GetPiece(c.seat, c.piece)), middle + c.point);
    }
    // The board picture stands in the middle of the screen, raised by 36.
    eng::Node* picture = eng::test::find(map->getRootNode(), "imgCenter");
    ASSERT_NE(picture, nullptr);
    // Half of the 720 x 1280 screen plus the shift gives (360, 676). The cases above are relative
    // to the picture and would not notice if it moved.
    EXPECT_EQ(picture->getPosition(), eng::Vec2(720 / 2, 1280 / 2 + 36));
}

TEST_F(LudoBoardGeometryTest, ATapOnAnOwnPieceWhereItIsDrawnSelectsIt)
{
    Ludo_Map* map = board();
    map->SetPiecePosition(1, 3, 12); // square 12 at (-52, -319)
    host.step();
    const eng::Vec2 middle = boardMiddle(map);
    // A 44 x 44 piece stands on its bottom centre: its middle is 22 above that.
    ASSERT_TRUE(host.tapAt(middle + eng::Vec2(272, -298 + 2 + 22), map->GetPiece(1, 1)));
    // Drawn 22 below the square and tapped 22 above its bottom: the two cancel, so the tap lands
    // on the point of square 12 itself.
    ASSERT_TRUE(host.tapAt(middle + eng::Vec2(-52, -319 - 22 + 22), map->GetPiece(1, 3)));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"select:1", "select:3"}));
}

// The field seat holds a corner for the corner effects and a square index for the glows.
struct MarkCase {
    const char* name;
    int seat;
    eng::Vec2 point;
};

TEST_F(LudoBoardGeometryTest, CornerEffectsCrownAndGlowsStandOnTheBoardPicture)
{
    Ludo_Map* map = board();
    const eng::Vec2 middle = boardMiddle(map);
    const MarkCase corners[] = {
        {"corner 0", 0, {228, 228}}, {"corner 1", 1, {228, -228}}, {"corner 2", 2, {-228, -228}},
        {"corner 3", 3, {-228, 228}}};
    for (const MarkCase& c : corners) {
        SCOPED_TRACE(c.name);
        expectNear(world(map->GetCurrAnim(c.seat)), middle + c.point);
        expectNear(world(map->GetLeaveMark(c.seat)), middle + c.point);
    }
    map->PlayWinAnim(2);
    eng::Node* crown = map->GetCenter()->getChildByName("ANIM_FIRST");
    ASSERT_NE(crown, nullptr);
    // The crown has its own table of points: 230 from the middle, where the other corner effects
    // use 228.
    expectNear(world(crown), middle + eng::Vec2(-230, -230));
    const MarkCase glows[] = {{"square 9", 9, {52, -276}}, {"square 48", 48, {275, 52}}};
    for (const MarkCase& c : glows) {
        SCOPED_TRACE(c.name);
        expectNear(world(map->GetGlow(c.seat)), middle + c.point);
    }
    map->PlayDieEmojiAppear(3, 1);
    host.stepSeconds(0.5);
    eng::Node* emote = map->GetCenter()->getChildByName("ANIM_EMOJI_DIE");
    ASSERT_NE(emote, nullptr);
    expectNear(world(emote), middle + eng::Vec2(-228, 228 - 20));
}

TEST_F(LudoMapTest, OnlyTheLocalPlayersPiecesAnswerATap)
{
    Ludo_Map* map = board({0, 1});
    map->SetPiecePosition(1, 3, 12);
    host.step();
    EXPECT_TRUE(host.click(map->GetPiece(1, 3)));
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"select:3"});
    // Seat 1 is the local player; pieces of other seats do not take touches at all, so a tap
    // cannot reach the handler through them.
    EXPECT_FALSE(map->GetPiece(0, 0)->isTouchEnabled());
}

TEST_F(LudoMapTest, TwoSeatTablesPutTheOpponentAcrossTheBoard)
{
    // Set before the board is built, since the seat count decides at which UI position a seat's
    // pieces are made.
    table->SetTablePlayerMax(2);
    Ludo_Map* map = board({0, 1});
    for (int piece = 0; piece < 4; ++piece) {
        // GetPiece is asked by UI position, not by client seat: the pieces made for seat 0 are
        // found at 3 and nothing is at 0.
        ASSERT_NE(map->GetPiece(3, piece), nullptr);
        EXPECT_EQ(map->GetPiece(3, piece)->getPosition(), Ludo_Tools::GetMapPosition(3, -1, piece));
        EXPECT_EQ(map->GetPiece(0, piece), nullptr);
        EXPECT_EQ(map->GetPiece(1, piece)->getPosition(), Ludo_Tools::GetMapPosition(1, -1, piece));
    }
    map->CreatePlayerPiece(2);
    EXPECT_EQ(map->GetPiece(2, 0), nullptr) << "no seat 2 at two seats";
}

TEST_F(LudoMapTest, MovablePiecesLightUpForTheDiceValue)
{
    Ludo_Map* map = board({1});
    map->SetPiecePosition(1, 1, 30);
    map->SetPiecePosition(1, 2, 53);
    map->SetPiecePosition(1, 3, 56);
    // Reads the name on track 0, the animation the body is playing at the time of the call.
    auto anim = [&](int piece) { return map->GetPiece(1, piece)->GetBody()->getCurrent(0)->getAnimationName(); };
    // No dice value yet, so the piece in the base keeps its resting animation.
    table->m_iDiceNum = -1;
    map->PlayPieceIdleAnim(1);
    EXPECT_EQ(anim(0), "idle2_s");
    table->m_iDiceNum = 6;
    map->PlayPieceIdleAnim(1);
    // A 6 brings a piece out of the base and takes 30 to 36, so both light up. 53 + 6 = 59 is more
    // than 56, and a piece at home has nowhere to go.
    EXPECT_EQ(anim(0), "idle2");
    EXPECT_EQ(anim(1), "idle");
    EXPECT_EQ(anim(2), "idle1_s") << "53 + 6 is past home";
    EXPECT_EQ(anim(3), "idle1_s");
    EXPECT_TRUE(map->GetPiece(1, 0)->GetRing()->isVisible());
    map->StopPieceIdleAnim(1);
    EXPECT_EQ(anim(0), "idle2_s");
    EXPECT_EQ(anim(1), "idle1_s");
    EXPECT_FALSE(map->GetPiece(1, 0)->GetRing()->isVisible());
}

TEST_F(LudoMapTest, CornerMarksCrownAndReset)
{
    Ludo_Map* map = board();
    // The mark belongs to place -1, a player who left; a finishing place or 0 must not show it.
    for (int place : {0, 1})
        map->ShowLeave(2, place);
    EXPECT_FALSE(map->GetLeaveMark(2)->isVisible());
    map->ShowLeave(2, -1);
    EXPECT_TRUE(map->GetLeaveMark(2)->isVisible());
    map->PlayCurrAnim(3, true);
    EXPECT_TRUE(map->GetCurrAnim(3)->isVisible());
    map->PlayWinAnim(0);
    map->PlayWinAnim(2);
    EXPECT_EQ(eng::test::findAll(map->GetCenter(), "ANIM_FIRST").size(), 1u);
    // The first crown stays: a second call neither adds one nor moves it to corner 2.
    EXPECT_EQ(map->GetCenter()->getChildByName("ANIM_FIRST")->getPosition(), ns_ludo::g_vcWinAnimPos[0]);
    map->SetPiecePosition(1, 0, 0);
    host.stepSeconds(0.1);
    EXPECT_TRUE(map->GetGlow(0)->isVisible());

    map->OneGameReset();
    EXPECT_FALSE(map->GetLeaveMark(2)->isVisible());
    EXPECT_FALSE(map->GetCurrAnim(3)->isVisible());
    EXPECT_EQ(map->GetCenter()->getChildByName("ANIM_FIRST"), nullptr);
    EXPECT_FALSE(map->GetGlow(0)->isVisible());
    EXPECT_TRUE(map->GetMapPieces(0).empty());
    // The reset removes the pieces themselves and not just their places, so pointers taken before
    // it must not be used afterwards.
    for (int u = 0; u < 4; ++u)
        for (int piece = 0; piece < 4; ++piece)
            EXPECT_EQ(map->GetPiece(u, piece), nullptr);
    map->CreatePlayerPiece(1);
    EXPECT_NE(map->GetPiece(1, 0), nullptr) << "pieces come again for the next match";
}

TEST_F(LudoMapTest, ThePiecesDropInAtTheStart)
{
    Ludo_Map* map = board();
    map->PlayStartAnim();
    // The start position is set inside the call: 183 above the base spot, before any frame has
    // passed.
    EXPECT_EQ(map->GetPiece(1, 0)->getPositionY(), Ludo_Tools::GetMapPosition(1, -1, 0).y + 183);
    // The fall of corner 1 lasts about 0.233 s; the extra frame makes sure its last step has run.
    host.stepSeconds(0.2333333 + kFrame);
    EXPECT_EQ(map->GetPiece(1, 0)->getPositionY(), Ludo_Tools::GetMapPosition(1, -1, 0).y);
    EXPECT_GT(map->GetPiece(0, 0)->getPositionY(), Ludo_Tools::GetMapPosition(0, -1, 0).y) << "corners 0 and 3 wait";
    host.stepSeconds(0.5);
    EXPECT_EQ(map->GetPiece(0, 0)->getPositionY(), Ludo_Tools::GetMapPosition(0, -1, 0).y);
    EXPECT_FLOAT_EQ(map->GetPiece(3, 2)->getScale(), 1.0f);
}

TEST_F(LudoMapTest, TheBoardLaysItsEffectsOutOnTheCentreNode)
{
    Ludo_Map* map = board();
    ASSERT_NE(map->GetCenter(), nullptr);
    // The node hangs under the board picture, so tables such as g_vcMapPos can be used as
    // positions directly and move along with the picture.
    EXPECT_EQ(map->GetCenter()->getParent(), eng::test::find(map->getRootNode(), "imgCenter"));
    for (int u = 0; u < 4; ++u) {
        ASSERT_NE(map->GetCurrAnim(u), nullptr);
        EXPECT_EQ(map->GetCurrAnim(u)->getPosition(), ns_ludo::g_vcCornerTipPos[u]);
        EXPECT_EQ(map->GetCurrAnim(u)->getCurrent(0)->getAnimationName(), ns_ludo::g_vcCurrAnimName[u]);
        EXPECT_EQ(map->GetLeaveMark(u)->getLocalZOrder(), 999);
    }
    for (int square : ns_ludo::g_setSafeIndex) {
        ASSERT_NE(map->GetGlow(square), nullptr) << square;
        EXPECT_EQ(map->GetGlow(square)->getPosition(), ns_ludo::g_vcMapPos[square]);
        // Four of the safe squares have their glow turned by a quarter; the others stand upright.
        const bool turned = square == 0 || square == 22 || square == 26 || square == 48;
        EXPECT_FLOAT_EQ(map->GetGlow(square)->getRotation(), turned ? 90.0f : 0.0f);
    }
    for (int u = 0; u < 4; ++u)
        EXPECT_TRUE(map->GetPiece(u, 0)->GetBody()->getSkeleton() != nullptr);
}

} // namespace
