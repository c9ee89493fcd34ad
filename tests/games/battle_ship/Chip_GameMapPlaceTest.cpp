/*
 * Exercises fleet placement on the player's own board, board 1: the legality rule, adding,
 * dragging and turning ships, the random layout, the blinking copy and clearing. Squares are
 * numbered row by row, ten to a row and 70 in all, so one row down is +10. A test usually calls
 * placing() to open the placement turn, adds ships by first square, id and rotation, and then
 * sends touches or calls the map. It checks that the requests recorded by the view, the fleet
 * entries, the ship nodes and the square records (cType 0 free, 1 prop, 2 ship) agree.
 */
#include <algorithm>

#include "engine/base/Random.h"
#include "engine/files/Files.h"
#include "support/FileFixtures.h"
#include "tests/games/battle_ship/ChipBoardFixture.h"

namespace chipboard {
namespace {

class ChipPlacementTest : public ChipBoardFixture {
protected:
    // Presses, moves and releases one finger so that it is down for the given time. The step after
    // the press counts as 1/60 s and the long step makes up the rest: for 0.3 s that is about
    // 0.017 + 0.283. The time passed in therefore has to be longer than 1/60 s.
    void hold(int id, eng::Vec2 from, eng::Vec2 to, float seconds)
    {
        host.press(id, from);
        host.step();
        host.move(id, to);
        host.step(1, seconds - 1.0f / 60);
        host.release(id, to);
        host.step();
    }
};

TEST_F(ChipPlacementTest, TheLegalityRuleRefusesWrapsOtherShipsAndProps)
{
    placing();
    map->AddOneChip(0, 41, 0);  // 0, 10, 20, 30
    map->AddOneChip(5, 22, 0);  // 5, 15, 16
    map->AddOneProp({1, 48, 12});
    const BattleChip& chip21 = *BattleChip::FindChipByID(21);
    const BattleChip& chip51 = *BattleChip::FindChipByID(51);
    struct Case {
        const BattleChip* chip;
        int first;
        int rotation;
        bool fits;
        const char* why;
    };
    // Rotation sets the direction from the first square: 0 runs down (+10), 1 left (-1), 2 up
    // (-10) and 3 right (+1). Ship 51 from 30 would need 30, 40, 50, 60 and 70, and 70 is off the
    // board.
    const Case cases[] = {
        {&chip21, 8, 3, false, "8, 9, 10 wrap into the next row"},
        {&chip21, 10, 1, false, "10, 9, 8 wrap the other way"},
        {&chip21, 7, 3, true, "7, 8, 9 stay in the row"},
        {&chip51, 30, 0, false, "the last part lies past 69"},
        {&chip51, 21, 0, true, "21 .. 61"},
        {&chip21, 6, 0, false, "16 belongs to ship 22"},
        {&chip21, 38, 0, false, "48 holds a missile"},
        {&chip21, 39, 0, true, "39, 49, 59"},
        {&chip21, 70, 0, false, "first square off the board"},
        {&chip21, -1, 0, false, "first square off the board"},
    };
    for (const Case& t : cases)
        EXPECT_EQ(t.fits, map->CheckLegitimate(*t.chip, t.first, t.rotation, 1)) << t.why;
    // The ship's own old squares are free for it.
    EXPECT_TRUE(map->CheckLegitimate(41, 10, 0, 1));
    // Rotation 2 runs upwards, so this asks for 30, 20, 10, 0, the very squares the ship already
    // holds.
    EXPECT_TRUE(map->CheckLegitimate(41, 30, 2, 1));
    EXPECT_FALSE(map->CheckLegitimate(21, 40, 0, 1)); // no fleet entry with that id
    eng::test::LogRecorder log;
    // Squares 40, 50 and 60 are free on board 1, so it is the player number alone that gets this
    // refused and logged.
    EXPECT_FALSE(map->CheckLegitimate(chip21, 40, 0, 2));
    EXPECT_TRUE(log.contains("ERROR::CheckLegitimate iPlayer:2"));
    EXPECT_FALSE(map->CheckLegitimate(chip21, 75, 0, 1));
    EXPECT_TRUE(log.contains("ERROR::CheckLegitimate iFirstIndex:75"));
}

TEST_F(ChipPlacementTest, AddedShipsMarkTheBoardAndRefusedOnesAreSkipped)
{
    placing();
    map->AddOneChip({1, 21, 52, 0});
    // Rotation 3 runs right, so the ship would need 9, 10 and 11.
    map->AddOneChip(9, 21, 3);  // would wrap
    map->AddOneChip(31, 1, 0);  // on ship 52
    map->AddOneChip(40, 23, 0); // no shape
    map->AddOneChip(70, 1, 0);
    // Of the five calls only the first leaves a ship, and the fleet list and the node list have to
    // agree on that.
    ASSERT_EQ(1u, info->m_vcSelfChip.size());
    ASSERT_EQ(1u, map->GetSelfChess().size());
    // The squares come in part order, not sorted: 21, 31, 41 in one column, then 12 and 22 in the
    // next.
    EXPECT_EQ((std::vector<int>{21, 31, 41, 12, 22}), cellsOf(52));
    for (int cell : {21, 31, 41, 12, 22}) {
        EXPECT_EQ(2, cellInfo(1, cell).cType);
        EXPECT_EQ(52, cellInfo(1, cell).cID);
    }
    Chip_Chess* chess = map->GetSelfChess()[0];
    EXPECT_EQ(map->GetPanel(1), chess->getParent());
    EXPECT_EQ(21, chess->GetMapIndex());
    // Adding a ship sends nothing; the requests in these tests come from drags, turns and the
    // random layout.
    EXPECT_TRUE(view.requests().empty());
}

// The node comes before the fleet entry: a ship whose layout cannot be loaded gets neither.
TEST_F(ChipPlacementTest, AShipWithoutALayoutGetsNoFleetEntry)
{
    placing();
    // The file has the name of ship 42's layout but no valid content, and the search path added
    // next lets it be found in place of the real one.
    eng::test::writeText(host.writableFile("battleChipNode_42.csb"), "not a layout");
    eng::Files::getInstance()->addSearchPath(host.writablePath(), true);
    eng::test::LogRecorder log;
    map->AddOneChip(0, 42, 0);
    EXPECT_TRUE(info->m_vcSelfChip.empty());
    EXPECT_TRUE(map->GetSelfChess().empty());
    // The square record stays free as well, so a failed add leaves no half-placed ship behind.
    EXPECT_EQ(0, cellInfo(1, 0).cType);
    EXPECT_TRUE(log.contains("ERROR:: Chip_Chess::init  not ID[42]"));
    EXPECT_TRUE(log.contains("ERROR::AddOneChip no ship node for id[42]"));
}

TEST_F(ChipPlacementTest, ADragOfAtLeast150MsMovesTheShipAndSendsIt)
{
    placing();
    map->AddOneChip(0, 21, 0);
    hold(0, at(1, 0), at(1, 44), 0.3f);
    // The request reads move, ship id, new first square, rotation.
    EXPECT_EQ((std::vector<std::string>{"move:21:44:0"}), view.requests());
    EXPECT_EQ((std::vector<int>{44, 54, 64}), cellsOf(21));
    EXPECT_EQ(44, map->GetSelfChess()[0]->GetMapIndex());
    EXPECT_EQ(2, cellInfo(1, 54).cType);
    EXPECT_EQ(0, cellInfo(1, 0).cType);
    EXPECT_TRUE(map->GetSelfChess()[0]->GetRotateBtnShow());
}

TEST_F(ChipPlacementTest, PressTimeDecidesBetweenATurnAndADrag)
{
    struct Case {
        float seconds;
        std::string sent;
    };
    // 149 ms or less turns the ship in place; 150 ms or more is a drag onto the square under it.
    for (const Case& t : {Case{0.1f, "move:21:33:1"}, Case{0.1495f, "move:21:33:1"}, Case{0.1505f, "move:21:34:0"}}) {
        SCOPED_TRACE(t.seconds);
        // Nodes, fleet entries and square records are cleared one by one. A ship left from the
        // previous case would still hold square 33 or 34 and could get in the way of the new one.
        map->RemoveAllChess();
        info->m_vcSelfChip.clear();
        map->GenIntMap(1);
        view.calls.clear();
        placing();
        map->AddOneChip(33, 21, 0);
        // The finger ends on 34 in every case. A short press ignores that and turns the ship where
        // it stands, 33, 32, 31; a long one moves its first square to 34 and keeps rotation 0.
        hold(0, at(1, 33), at(1, 34), t.seconds);
        EXPECT_EQ((std::vector<std::string>{t.sent}), view.requests());
    }
}

TEST_F(ChipPlacementTest, ATapTurnsAroundAnotherPartWhenTheShipCannotTurnInPlace)
{
    placing();
    map->AddOneChip(7, 21, 0); // 7, 17, 27; turned in place it would need 7, 6, 5 with 5 taken
    map->AddOneChip(5, 1, 0);  // 5, 15
    hold(0, at(1, 7), at(1, 7), 0.05f);
    // Turned around part 2 (square 17): 18, 17, 16.
    EXPECT_EQ((std::vector<std::string>{"move:21:18:1"}), view.requests());
    // Square 17 stays covered while the ends swing to 18 and 16, which are free because ship 1
    // holds only 5 and 15. The first square therefore changes from 7 to 18.
    EXPECT_EQ((std::vector<int>{18, 17, 16}), cellsOf(21));
    EXPECT_EQ(1, map->GetSelfChess()[0]->GetRotate());
    EXPECT_EQ(18, map->GetSelfChess()[0]->GetMapIndex());
}

TEST_F(ChipPlacementTest, ATurnThatFitsNowhereShowsTheTipAndSendsNothing)
{
    placing();
    map->AddOneChip(0, 51, 0); // column 0, rows 0..4
    // Props fill every square outside column 0. Squares 50 and 60 stay free, but a ship of five
    // lying across a row needs columns beyond the first, whichever part it turns around.
    for (int cell = 1; cell < 70; ++cell)
        if (cell % 10 != 0)
            map->AddOneProp({1, cell, 11});
    map->SetChipRotate(51, 1);
    EXPECT_TRUE(view.requests().empty());
    EXPECT_EQ(1, std::count(view.calls.begin(), view.calls.end(), "tip:33:1:0"));
    EXPECT_EQ(0, map->GetSelfChess()[0]->GetRotate());
    EXPECT_EQ((std::vector<int>{0, 10, 20, 30, 40}), cellsOf(51));
}

TEST_F(ChipPlacementTest, ADropOnAPropIsRefusedThoughThePreviewIsGreen)
{
    placing();
    map->AddOneChip(0, 1, 0);
    map->AddOneProp({1, 55, 12});
    host.press(0, at(1, 0));
    host.step();
    // With its first part on 45, ship 1 would also cover 55, where the prop lies.
    host.move(0, at(1, 45));
    host.step();
    Chip_MapCell* prop = map->GetCell(1, 55)->GetOverlay();
    ASSERT_NE(nullptr, prop);
    eng::Node* green = prop->GetLayoutRoot()->getChildByName("Img_green");
    EXPECT_TRUE(green->isVisible());
    // These steps carry the press past 150 ms, so the release is judged as a drop and not as a tap
    // that turns the ship.
    host.step(12);
    host.release(0, at(1, 45));
    host.step();
    EXPECT_TRUE(view.requests().empty());
    EXPECT_EQ((std::vector<int>{0, 10}), cellsOf(1));
    EXPECT_EQ(0, map->GetSelfChess()[0]->GetMapIndex());
    const eng::Size pitch = map->GetCellPitch();
    // A ship node sits half a square left of and below the point getChessPos gives for its first
    // square; the refused ship has to be back exactly there.
    EXPECT_EQ(map->getChessPos(0) - eng::Vec2(pitch.width / 2, pitch.height / 2), map->GetSelfChess()[0]->getPosition());
    EXPECT_FALSE(green->isVisible());
}

TEST_F(ChipPlacementTest, OnlyTheFirstFingerAndTheOwnTurnPlace)
{
    placing();
    map->AddOneChip(0, 21, 0);
    hold(1, at(1, 0), at(1, 44), 0.3f);
    EXPECT_TRUE(view.requests().empty());
    EXPECT_EQ(0, map->GetSelfChess()[0]->GetMapIndex());
    info->m_iTurnPos = -1;
    hold(0, at(1, 0), at(1, 44), 0.3f);
    EXPECT_TRUE(view.requests().empty());
    // This restores the turn taken away above, so that watching the table is the only reason left
    // to refuse the next drag.
    placing();
    info->m_iTableState = QZA_TableInfo::TABLE_WATCHING;
    hold(0, at(1, 0), at(1, 44), 0.3f);
    EXPECT_TRUE(view.requests().empty());
    EXPECT_EQ((std::vector<int>{0, 10, 20}), cellsOf(21));
}

TEST_F(ChipPlacementTest, ADragPastTheEdgeSnapsBack)
{
    placing();
    map->AddOneChip(0, 21, 0);
    Chip_Chess* chess = map->GetSelfChess()[0];
    const eng::Vec2 home = chess->getPosition();
    host.press(0, at(1, 0));
    host.step();
    // The finger is now 63 units left of square 0, past the edge. The ship goes home while the
    // finger is still down, and follows it again once it is back at 20 units.
    host.move(0, at(1, 0) + eng::Vec2(-31 - 32, 0));
    host.step();
    EXPECT_EQ(home, chess->getPosition());
    host.move(0, at(1, 0) + eng::Vec2(-20, 0));
    host.step();
    EXPECT_NE(home, chess->getPosition());
    // A cancelled touch must not leave the ship where it was dragged to.
    host.cancel(0);
    host.step();
    EXPECT_EQ(home, chess->getPosition());
}

TEST_F(ChipPlacementTest, TheRandomLayoutPlacesEveryShipAndSendsTheFleet)
{
    placing();
    const int ids[] = {1, 22, 32, 41, 52};
    const int firsts[] = {0, 2, 4, 6, 28};
    for (int i = 0; i < 5; ++i)
        map->AddOneChip(firsts[i], ids[i], 0);
    ASSERT_EQ(5u, info->m_vcSelfChip.size());
    // Fixed seeds make each layout repeatable, so a failing one can be run again.
    for (unsigned seed : {1u, 7u, 99u}) {
        SCOPED_TRACE(seed);
        eng::csrand(seed);
        view.calls.clear();
        ASSERT_TRUE(map->RandAllChip());
        EXPECT_EQ((std::vector<std::string>{"all"}), view.requests());
        ASSERT_EQ(5u, info->m_vcSelfChip.size());
        ASSERT_EQ(5u, map->GetSelfChess().size());
        int marked = 0;
        for (int cell = 0; cell < 70; ++cell)
            marked += cellInfo(1, cell).cType == 2 ? 1 : 0;
        // Two ships sharing a square would mark fewer than the 17 squares of the whole fleet.
        EXPECT_EQ(2 + 3 + 3 + 4 + 5, marked); // no overlap
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(ids[i], info->m_vcSelfChip[i].GetType());
            const BattleChip& chip = info->m_vcSelfChip[i];
            // This can be asked of a ship already placed because its own squares count as free for
            // it.
            EXPECT_TRUE(map->CheckLegitimate(chip, chip.GetFirstIndex(), chip.GetRotate(), 1));
        }
    }
}

// The random layout frees the whole own board first: props lying there block no square.
TEST_F(ChipPlacementTest, ARandomLayoutFreesTheOwnBoardPropsIncluded)
{
    placing();
    map->AddOneChip(0, 41, 0); // 0, 10, 20, 30
    map->AddOneChip(2, 1, 0);  // 2, 12
    // The two ships hold 6 squares, so 64 props fill the rest and leave no free square.
    for (int cell = 0; cell < 70; ++cell)
        if (cellInfo(1, cell).cType == 0)
            map->AddOneProp({1, cell, 11});
    cellInfo(1, 12) = Chip_MapCellInfo{{}, 1, 11, 0}; // ship 1 would fit nowhere among the props
    eng::csrand(5);
    eng::test::LogRecorder log;
    EXPECT_TRUE(map->RandAllChip());
    EXPECT_EQ(1u, view.requests().size());
    EXPECT_FALSE(log.contains("fits nowhere"));
    EXPECT_EQ(2u, map->GetSelfChess().size());
    EXPECT_EQ(4u, cellsOf(41).size());
    EXPECT_EQ(2u, cellsOf(1).size());
    int shipParts = 0, props = 0;
    for (int cell = 0; cell < 70; ++cell) {
        shipParts += cellInfo(1, cell).cType == 2 ? 1 : 0;
        props += cellInfo(1, cell).cType == 1 ? 1 : 0;
    }
    // Ship 41 brings four parts and ship 1 two.
    EXPECT_EQ(6, shipParts);
    EXPECT_EQ(0, props) << "the prop records are cleared";
}

TEST_F(ChipPlacementTest, TheRandomLayoutWaitsForThePlacementTurn)
{
    map->AddOneChip(0, 41, 0);
    EXPECT_FALSE(map->RandAllChip());
    // The game state alone is not enough to open the random layout.
    info->m_iGameState = CHIP_STATE_SETTING;
    EXPECT_FALSE(map->RandAllChip());
    EXPECT_TRUE(view.requests().empty());
}

// A faded copy lies where the ship would, blinks between 120 and clear, and joins no list.
TEST_F(ChipPlacementTest, AShipsCopyBlinksOverItsSquaresOutsideTheFleet)
{
    placing();
    map->AddOneChip(22, 41, 0);
    map->AddOneCopyChip(22, 41, 0);
    eng::Node* copy = map->GetPanel(1)->getChildByName("pCopyChip");
    ASSERT_NE(nullptr, copy);
    ASSERT_EQ(1u, map->GetSelfChess().size());
    EXPECT_NE(copy, map->GetSelfChess().front());
    EXPECT_EQ(1u, info->m_vcSelfChip.size());
    EXPECT_EQ(1, copy->getLocalZOrder());
    EXPECT_EQ(map->GetSelfChess().front()->getPosition(), copy->getPosition());
    EXPECT_FLOAT_EQ(map->GetSelfChess().front()->getRotation(), copy->getRotation());
    EXPECT_EQ(120, copy->getOpacity());
    // The blink takes half a second each way: near clear at 0.5 s, near 120 at 1.0 s, near clear
    // again at 1.5 s. The limits of 20 and 100 leave room for frame timing.
    host.stepSeconds(0.5);
    EXPECT_GT(20, copy->getOpacity());
    host.stepSeconds(0.5);
    EXPECT_LT(100, copy->getOpacity());
    host.stepSeconds(0.5);
    EXPECT_GT(20, copy->getOpacity()) << "it goes on blinking";
    // Square 70 is off the board and 99 is refused as a ship id, so the count below still finds
    // only the first copy.
    map->AddOneCopyChip(70, 41, 0);
    map->AddOneCopyChip(22, 99, 0);
    EXPECT_EQ(1u, eng::test::findAll(map->GetPanel(1), "pCopyChip").size());
    map->RemoveAllChess();
    EXPECT_EQ(nullptr, map->GetPanel(1)->getChildByName("pCopyChip"));
}

TEST_F(ChipPlacementTest, ClearingTheBoardsRemovesShipsAndPropIcons)
{
    placing();
    map->AddOneChip(0, 41, 0);
    map->AddOneProp({1, 69, 12});
    map->AddOneOtherChip({0, 5, 22, 1}, 0, false);
    info->m_vcSelfChip.clear();
    map->RemoveAllChess();
    EXPECT_TRUE(map->GetSelfChess().empty());
    EXPECT_TRUE(map->GetOtherChess().empty());
    // A prop's icon is found by its square: the tag is kPropIconTag plus the square number.
    EXPECT_EQ(nullptr, map->GetPanel(1)->getChildByTag(Chip_GameMap::kPropIconTag + 69));
    EXPECT_EQ(0, cellInfo(1, 0).cType);
}

} // namespace
} // namespace chipboard
