/*
 * Checks the attack phase on the two boards, from aiming a weapon to playing back its results.
 * Board 0 is the enemy's and board 1 the own one; each has 70 squares in rows of ten, so a
 * square's index is row * 10 + column. Aiming goes from a touch through the clamp to a request
 * recorded by the view as "boom:square:weapon". Playback goes the other way: ShowBoomEnemy takes
 * result codes, opens squares in the shared game info, starts effects and returns their length in
 * seconds. Effects appear as the host's clock moves, so tests step time before looking at marks or
 * counts.
 */
#include <algorithm>

#include "engine/base/Random.h"
#include "engine/files/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/games/battle_ship/ChipBoardFixture.h"

namespace chipboard {
namespace {

// Adds shortcuts for playing back an attack, looking up a mark on a square, and a complete touch
// on a square.
class ChipAttackTest : public ChipBoardFixture {
protected:
    // Walker 1 attacks board 0 and walker 0 attacks board 1. The return value is the playback
    // length.
    float boom(int weapon, int index, std::vector<int> results, const std::vector<ChipInfo>& sunk = {}, int walker = 1)
    {
        // The map gets a bare pointer without a length, and a radar has nine results. Short lists
        // are filled with zeros, so {2} becomes a 2 and eight zeros.
        results.resize(9, 0);
        info->setWalkPlayer(walker);
        return map->ShowBoomEnemy(weapon, index, results.data(), sunk);
    }
    bool visible(int board, int cell, const char* mark)
    {
        eng::Node* node = map->GetCell(board, cell)->GetOverlay()->GetLayoutRoot()->getChildByName(mark);
        // A mark that has not been created counts as not visible, so tests need not tell the two
        // apart.
        return node && node->isVisible();
    }
    void release(int board, int cell)
    {
        host.press(0, at(board, cell));
        // A frame between press and release lets the map handle the aim before the finger is
        // lifted.
        host.step();
        host.release(0, at(board, cell));
        host.step();
    }
};

// A radar covers a square and its eight neighbours, so its centre must keep off the border: 0
// moves to 11, 9 to 18, 60 to 51 and 69 to 58. A missile is aimed by the lower right square of a
// two by two block, so only the top row and column 0 are moved: 5 becomes 15 and 60 becomes 61. A
// single shot, weapon 10, may go anywhere.
TEST(ChipAimTest, AimSquaresAreClampedToTheWeaponsRange)
{
    struct Case {
        int weapon;
        int touched;
        int aim;
    };
    for (const Case& t : {Case{11, 0, 11}, Case{11, 69, 58}, Case{11, 9, 18}, Case{11, 60, 51}, Case{11, 35, 35},
                          Case{12, 5, 15}, Case{12, 0, 11}, Case{12, 69, 69}, Case{12, 60, 61}, Case{10, 0, 0},
                          Case{10, 69, 69}})
        EXPECT_EQ(t.aim, Chip_GameMap::ClampAim(t.weapon, t.touched)) << t.weapon << " at " << t.touched;
}

TEST_F(ChipAttackTest, ReleasingAWeaponOnTheEnemyBoardSendsTheClampedAim)
{
    struct Case {
        int weapon;
        int touched;
        std::string sent;
    };
    for (const Case& t : {Case{12, 35, "boom:35:12"}, Case{12, 5, "boom:15:12"}, Case{11, 0, "boom:11:11"},
                          Case{10, 69, "boom:69:10"}}) {
        SCOPED_TRACE(t.sent);
        // Sets up an attack turn with one radar and one missile for every case, so a case does not
        // depend on what the previous shot used up.
        attacking(1, 1);
        view.calls.clear();
        map->SelectProp(t.weapon);
        EXPECT_EQ(t.weapon, map->GetSelectBoomType());
        release(0, t.touched);
        EXPECT_EQ((std::vector<std::string>{t.sent}), view.requests());
        // The aiming frame has to be gone once the shot is sent.
        EXPECT_EQ(nullptr, map->GetPanel(0)->getChildByName("SelectCellKuang"));
    }
    // Radar and missile redraw their counts shortly after.
    EXPECT_EQ(1u, view.timers.count(Chip_GameMap::TIMER_PROP_NUM));
}

TEST_F(ChipAttackTest, OpenedSquaresRefuseTheShot)
{
    attacking(0, 2);
    cellInfo(0, 44).cOpen = 1;
    map->SelectProp(10);
    release(0, 44);
    EXPECT_TRUE(view.requests().empty());
    // A missile is refused only when all four squares are opened.
    map->SelectProp(12);
    // A missile released on 55 covers 55, 54, 45 and 44. With 55 still closed the shot is allowed,
    // and it goes out as "boom:55:12".
    for (int cell : {44, 45, 54})
        cellInfo(0, cell).cOpen = 1;
    EXPECT_TRUE(map->MoveSelectEnemyMapEnd(55));
    cellInfo(0, 55).cOpen = 1;
    // The turn is given back so that the refusal can come only from the opened squares and not
    // from a turn that ended with the first shot. The list of requests still holds just that first
    // shot.
    info->m_iTurnPos = 1;
    EXPECT_FALSE(map->MoveSelectEnemyMapEnd(55));
    EXPECT_EQ((std::vector<std::string>{"boom:55:12"}), view.requests());
}

TEST_F(ChipAttackTest, AWeaponWithoutCountShowsItsTipAndKeepsTheLastOne)
{
    attacking(0, 0);
    // Weapon 10 is selected first with no radars or missiles in stock. The failed choice of 11
    // must leave it selected. The last number of a recorded tip is the weapon that was asked for.
    map->SelectProp(10);
    map->SelectProp(11);
    EXPECT_EQ(10, map->GetSelectBoomType());
    EXPECT_EQ(1, std::count(view.calls.begin(), view.calls.end(), "tip:27:0:11"));
    EXPECT_NE(nullptr, map->getChildByName("m_pNodeTip"));
    map->SelectProp(12);
    EXPECT_EQ(1, std::count(view.calls.begin(), view.calls.end(), "tip:29:0:12"));
    // With no one to move, even the weapon that needs no stock gets a tip.
    info->m_iTurnPos = -1;
    map->SelectProp(10);
    EXPECT_EQ(1, std::count(view.calls.begin(), view.calls.end(), "tip:25:0:10"));
}

TEST_F(ChipAttackTest, TheButtonsSelectAndTheCountsShow)
{
    attacking(2, 0);
    map->UpdatePropNum();
    auto* radar = map->GetWeaponButton(11);
    auto* missile = map->GetWeaponButton(12);
    ASSERT_NE(nullptr, radar);
    EXPECT_EQ("2", dynamic_cast<eng::ui::Text*>(radar->getChildByName("txt_num"))->getString());
    // A count of zero is dimmed to opacity 125 instead of being hidden.
    EXPECT_EQ(125, dynamic_cast<eng::ui::Text*>(missile->getChildByName("txt_num"))->getOpacity());
    host.click(radar);
    host.step();
    EXPECT_EQ(11, map->GetSelectBoomType());
}

TEST_F(ChipAttackTest, PlaybackLengthsByWeaponAndResult)
{
    const float F = view.flight;
    struct Case {
        const char* what;
        int weapon;
        int index;
        std::vector<int> results;
        float length;
    };
    // Lengths come on top of the flight F. A missile takes its longest square and not the sum: a
    // miss (1) with a prop (3) gives F + 3. A radar adds 2 for the scan to its centre's own time:
    // 1 for water or a hit, 3 for a prop, 0 for an unknown code. The cases open separate squares,
    // because one opened earlier would change the length.
    const Case cases[] = {
        {"shot, water", 10, 33, {0}, F + 1},
        {"shot, hit", 10, 34, {2}, F},
        {"shot, a radar found", 10, 35, {11}, F + 3},
        {"shot, unknown result", 10, 36, {7}, F},
        {"missile, four misses", 12, 11, {0, 0, 0, 0}, F + 1},
        {"missile, a miss and a prop", 12, 13, {0, 12, 7, 7}, F + 3},
        {"missile, a hit", 12, 15, {7, 7, 2, 7}, F + 1},
        {"radar, centre water", 11, 42, {0, 0, 0, 0, 0, 0, 0, 0, 0}, F + 3},
        {"radar, centre hit", 11, 45, {0, 0, 0, 0, 2, 0, 0, 0, 0}, F + 3},
        {"radar, centre a prop", 11, 48, {0, 0, 0, 0, 12, 0, 0, 0, 0}, F + 5},
        {"radar, centre unknown", 11, 52, {0, 0, 0, 0, 9, 0, 0, 0, 0}, F + 2},
    };
    for (const Case& t : cases) {
        EXPECT_FLOAT_EQ(t.length, boom(t.weapon, t.index, t.results)) << t.what;
    }
    // A radar whose centre was opened before still scans and lasts F + 2.
    EXPECT_FLOAT_EQ(F + 2, boom(11, 45, {0, 0, 0, 0, 2}));
    eng::test::LogRecorder log;
    // Squares outside 0..69 are rejected before anything plays, so the length is 0 without even
    // the flight time.
    EXPECT_FLOAT_EQ(0, boom(10, 70, {0}));
    EXPECT_FLOAT_EQ(0, boom(12, -1, {0}));
    EXPECT_TRUE(log.contains("ERROR::ShowBoomEnemy::iMapIndex = 70"));
}

TEST_F(ChipAttackTest, PlaybackOpensTheSquaresOfTheAttackedBoard)
{
    // In playback the index is the upper left square of the block, unlike in aiming, where it is
    // the lower right one. The four results go to 24, 25, 34 and 35 in that order, so code 12 ends
    // up on 34.
    boom(12, 24, {0, 2, 12, 0});
    EXPECT_EQ((std::vector<int>{1, 1, 1, 1}),
              (std::vector<int>{cellInfo(0, 24).cOpen, cellInfo(0, 25).cOpen, cellInfo(0, 34).cOpen, cellInfo(0, 35).cOpen}));
    EXPECT_EQ(12, cellInfo(0, 34).cType);
    EXPECT_EQ(0, cellInfo(1, 24).cOpen);
    // The opponent's shot lands on the own board and takes the prop icon lying there.
    map->AddOneProp({1, 50, 11});
    // A prop icon is found by a tag made of a base and its square, here the base plus 50.
    ASSERT_NE(nullptr, map->GetPanel(1)->getChildByTag(Chip_GameMap::kPropIconTag + 50));
    boom(10, 50, {11}, {}, 0);
    EXPECT_EQ(1, cellInfo(1, 50).cOpen);
    EXPECT_EQ(nullptr, map->GetPanel(1)->getChildByTag(Chip_GameMap::kPropIconTag + 50));
    // Flights start below the board for the own attack, above it for the opponent's.
    ASSERT_EQ(2u, view.flights.size());
    EXPECT_FLOAT_EQ(-50, view.flights[0].first.y);
    // Fifty beyond the upper edge of a view 1280 high, matching the -50 below the lower edge.
    EXPECT_FLOAT_EQ(2 * 640 + 50, view.flights[1].first.y);
}

// The chain-hit hint follows an own attack that opened a ship part: a hit reported on a square
// that was open before (a radar's centre, a missile's square) shows none.
TEST_F(ChipAttackTest, TheHitHintFollowsOnlyAHitTheAttackOpened)
{
    struct Case {
        const char* what;
        int weapon;
        int index;
        std::vector<int> results;
        std::vector<int> openBefore;
        int walker;
        bool hint;
    };
    const Case cases[] = {
        {"shot, hit", 10, 34, {2}, {}, 1, true},
        {"shot, the opponent's hit", 10, 34, {2}, {}, 0, false},
        {"radar, centre hit", 11, 35, {0, 0, 0, 0, 2}, {}, 1, true},
        {"radar, centre open before", 11, 35, {0, 0, 0, 0, 2}, {35}, 1, false},
        {"missile, a hit", 12, 24, {0, 2, 0, 0}, {}, 1, true},
        {"missile, the hit square open before", 12, 24, {2, 0, 0, 0}, {24}, 1, false},
    };
    for (const Case& t : cases) {
        // The reset comes before the squares of openBefore are set, because several cases reuse
        // 34, 35 and 24.
        info->OneGameReset();
        // The hint depends on a stored setting that outlives the map's nodes. It is put back to 0,
        // and the old hint node removed, so that every case starts as if no hint had been shown.
        eng::Settings::getInstance()->setIntegerForKey("battle_chip_guide_lianzha", 0);
        map->removeChildByName(Chip_GameMap::kHitGuideNode);
        for (int s : t.openBefore)
            cellInfo(0, s).cOpen = 1;
        boom(t.weapon, t.index, t.results, {}, t.walker);
        EXPECT_EQ(t.hint, map->getChildByName(Chip_GameMap::kHitGuideNode) != nullptr) << t.what;
    }
}

// The stricter aim check: a square on the board, the radar's within 11..58, and one of the
// weapon's squares unopened.
TEST_F(ChipAttackTest, TheAimCheckWantsAnUnopenedSquareOfTheWeapon)
{
    attacking(1, 1);
    // These squares open part of the blocks under 35 and 46 but leave one square of each closed,
    // 25 and 36.
    for (int s : {24, 33, 34, 35, 45, 46, 3})
        cellInfo(0, s).cOpen = 1;
    struct Case {
        int weapon;
        int index;
        bool allowed;
        const char* line; // logged on a refusal
    };
    // The radar at 35 is allowed although its centre is open, since neighbours such as 36 are not.
    // The missile at 5 is refused although 5 and 4 are closed: its block needs a row above. Aiming
    // normally moves such a touch to 15 first.
    const Case cases[] = {
        {10, 36, true, nullptr},
        {10, 35, false, "点到了 已经 炸开过的点上了bAllBoom:1"},
        {10, 70, false, nullptr},
        {12, 35, true, nullptr},  // 35, 34, 25, 24: 25 is unopened
        {12, 46, true, nullptr},  // 46, 45, 36, 35: 36 is unopened
        {12, 5, false, "点到了 已经 炸开过的点上了bAllBoom:1"},
        {11, 35, true, nullptr},
        {11, 10, false, "点到了 已经 炸开过的点上了bCanBoom:0"},
        {11, 59, false, "点到了 已经 炸开过的点上了bCanBoom:0"},
    };
    for (const Case& t : cases) {
        map->SelectProp(t.weapon);
        ASSERT_EQ(t.weapon, map->GetSelectBoomType());
        eng::test::LogRecorder log;
        EXPECT_EQ(t.allowed, map->CheckMapIndex(t.index)) << t.weapon << " at " << t.index;
        if (t.line) {
            EXPECT_TRUE(log.contains(t.line)) << t.weapon << " at " << t.index;
        }
    }
    // Every square of the block opened.
    for (int s : {25, 36})
        cellInfo(0, s).cOpen = 1;
    map->SelectProp(12);
    EXPECT_FALSE(map->CheckMapIndex(35));
    EXPECT_FALSE(map->CheckMapIndex(46));
    // No weapon selected yet.
    Chip_GameMap* fresh = Chip_GameMap::create();
    eng::test::LogRecorder log;
    EXPECT_FALSE(fresh->CheckMapIndex(40));
    EXPECT_TRUE(log.contains("m_iNowSelectBoomType :-1"));
}

// The board's flight goes to the view's, and takes no time without one.
TEST_F(ChipAttackTest, TheBoardsFlightIsTheViews)
{
    view.flight = 0.75f;
    // The length returned is the view's 0.75 and not the 0.5 passed in, so callers have to use the
    // return value for their timing.
    EXPECT_FLOAT_EQ(0.75f, map->ShowFlyProp(eng::Vec2(1, 2), eng::Vec2(3, 4), 12, 0.5f));
    ASSERT_EQ(1u, view.flights.size());
    EXPECT_EQ(eng::Vec2(1, 2), view.flights[0].first);
    EXPECT_EQ(eng::Vec2(3, 4), view.flights[0].second);
    EXPECT_EQ(std::vector<std::string>{"fly:12"}, view.take());
    Chip_GameMap* alone = Chip_GameMap::create();
    EXPECT_FLOAT_EQ(0, alone->ShowFlyProp(eng::Vec2(1, 2), eng::Vec2(3, 4), 12, 0.5f));
}

TEST_F(ChipAttackTest, MissileSquaresThatWouldWrapAreSkipped)
{
    // A block at 29 would reach 30 and 40 in the next row: only 29 and 39 are its squares.
    boom(12, 29, {0, 0, 0, 0});
    EXPECT_EQ(1, cellInfo(0, 29).cOpen);
    EXPECT_EQ(1, cellInfo(0, 39).cOpen);
    EXPECT_EQ(0, cellInfo(0, 30).cOpen);
    EXPECT_EQ(0, cellInfo(0, 40).cOpen);
    // In the bottom row the lower half of the block, 75 and 76, is off the board; the upper half
    // still opens.
    boom(12, 65, {0, 0, 0, 0});
    EXPECT_EQ(1, cellInfo(0, 66).cOpen);
}

TEST_F(ChipAttackTest, TheRadarScanMarksItsNeighboursFromTheFrameEvents)
{
    // Centre 20 lies in column 0: offsets -11, -1 and 9 would wrap into column 9 of other rows.
    const std::vector<int> results = {2, 2, 0, 2, 0, 4, 2, 0, 2};
    boom(11, 20, results);
    host.stepSeconds(view.flight + 0.6 + 0.2);
    host.stepSeconds(1.1);
    EXPECT_TRUE(visible(0, 10, "img_waring"));  // upper
    EXPECT_TRUE(visible(0, 11, "img_s_null"));  // upper right
    EXPECT_TRUE(visible(0, 21, "img_s_null"));  // right, code 4
    EXPECT_TRUE(visible(0, 30, "img_s_null"));  // lower
    EXPECT_TRUE(visible(0, 31, "img_waring"));  // lower right
    EXPECT_FALSE(visible(0, 9, "img_waring"));  // wrapped
    EXPECT_FALSE(visible(0, 19, "img_waring")); // wrapped
    EXPECT_FALSE(visible(0, 29, "img_waring")); // wrapped
    EXPECT_EQ(0, cellInfo(0, 10).cOpen); // the scan opens no neighbour
    // The frame removes itself with its marks.
    host.stepSeconds(1.0);
    EXPECT_EQ(nullptr, map->GetPanel(0)->getChildByName("SelectCellKuang"));
    // The mark belongs to the cell and not to the frame, so it outlasts the frame's removal.
    EXPECT_TRUE(visible(0, 10, "img_waring"));
}

TEST_F(ChipAttackTest, TheRadarShowsNoEmptyMarksOnTheOwnBoard)
{
    // Results 0 and 1 belong to offsets -11 and -10, that is to squares 24 and 25. For the
    // opponent's radar the ship warning on 25 shows, while the empty mark on 24 is left out.
    boom(11, 35, {0, 2, 0, 0, 0, 0, 0, 0, 0}, {}, 0);
    host.stepSeconds(view.flight + 2.5);
    EXPECT_TRUE(visible(1, 25, "img_waring"));
    EXPECT_FALSE(visible(1, 24, "img_s_null"));
}

TEST_F(ChipAttackTest, FoundPropsFlyToTheirButtonAndCount)
{
    attacking(0, 0);
    boom(10, 35, {12});
    // The count goes up as part of the prop's flight to the button, so it is read after the shot
    // has landed and the box has flown off.
    host.stepSeconds(view.flight + 0.5 + 1.6);
    EXPECT_EQ(1, info->GetPropNum(12));
    EXPECT_EQ("1", dynamic_cast<eng::ui::Text*>(map->GetWeaponButton(12)->getChildByName("txt_num"))->getString());
    EXPECT_EQ(1u, view.timers.count(Chip_GameMap::TIMER_BOX_SOUND));
    // The opponent's find pulses the opponent's head when the box flies off and counts nothing own.
    view.calls.clear();
    boom(10, 36, {11}, {}, 0);
    host.stepSeconds(view.flight + 0.5 + 1.7);
    EXPECT_EQ(1, std::count(view.calls.begin(), view.calls.end(), "head:0"));
    EXPECT_EQ(0, info->GetPropNum(11));
}

TEST_F(ChipAttackTest, PropsOfOneMissileTakeTheirOwnSlots)
{
    attacking();
    boom(12, 22, {11, 12, 11, 0});
    eng::Node* effects = map->GetEffectsNode();
    // Three of the four results are props; the fourth is water and gets no holder.
    ASSERT_EQ(3u, effects->getChildrenCount());
    const float wait = view.flight + 0.5f;
    host.stepSeconds(wait + 0.5 + 0.3);
    for (int d = 0; d < 3; ++d) {
        // A holder's tag is its slot, counted from 0.
        eng::Node* holder = effects->getChildByTag(d);
        ASSERT_NE(nullptr, holder) << d;
        EXPECT_EQ("bFind", holder->getName());
        EXPECT_TRUE(holder->isVisible());
        EXPECT_FLOAT_EQ(0.65f, holder->getScale());
        const eng::Vec2 world = effects->convertToWorldSpace(holder->getPosition());
        // Three props divide the width of 720 into quarters, so they stand at 180, 360 and 540.
        EXPECT_NEAR(2 * 360.0f * (d + 1) / 4, world.x, 0.01) << d;
        EXPECT_NEAR(640 + 250, world.y, 0.01) << d;
    }
}

TEST_F(ChipAttackTest, SunkShipsShowOnTheirBoard)
{
    placing();
    map->AddOneChip(3, 21, 0);
    attacking();
    // The record holds board, square, ship id and rotation: ship 21 on square 3 of the enemy
    // board.
    boom(10, 23, {2}, {ChipInfo{0, 3, 21, 0}});
    ASSERT_EQ(1u, map->GetOtherChess().size());
    EXPECT_EQ(map->GetPanel(0), map->GetOtherChess()[0]->getParent());
    EXPECT_EQ(1u, info->m_vcOtherChip.size());
    EXPECT_EQ(1u, view.timers.count(Chip_GameMap::TIMER_TITLE));
    EXPECT_EQ(1u, view.timers.count(Chip_GameMap::TIMER_SINK_SOUND));
    // A ship of the own fleet fades.
    boom(10, 23, {2}, {ChipInfo{1, 3, 21, 0}}, 0);
    host.stepSeconds(2.6);
    EXPECT_EQ(125, map->GetSelfChess()[0]->getOpacity());
    // Records that cannot be drawn are dropped with a log line.
    eng::test::LogRecorder log;
    // One fault per record: a square off the board, a rotation of 4, and an unknown ship id.
    map->ShowSinkChip({0, 70, 21, 0}, 0);
    map->ShowSinkChip({0, 5, 21, 4}, 0);
    map->ShowSinkChip({0, 5, 99, 0}, 0);
    EXPECT_EQ(3, log.count("ERROR::ShowSinkChip ship id["));
    EXPECT_EQ(1u, map->GetOtherChess().size());
}

TEST_F(ChipAttackTest, TheEndRevealShowsOnlyShipsNotYetShown)
{
    map->AddOneOtherChip({0, 0, 1, 0}, 0, false);
    // Of the four records the first is already on the board, the third has square 80 and the last
    // rotation 9. Only 51 is added, which makes two ships.
    map->ShowAllOtherChip({{0, 0, 1, 0}, {0, 40, 51, 1}, {0, 80, 41, 0}, {0, 5, 22, 9}});
    ASSERT_EQ(2u, map->GetOtherChess().size());
    EXPECT_EQ(51, map->GetOtherChess()[1]->GetChipID());
    EXPECT_EQ(1, map->GetOtherChess()[1]->GetRotate());
}

TEST_F(ChipAttackTest, TheAutomaticShotNeedsAnUnopenedSquare)
{
    attacking();
    eng::csrand(3);
    // With 47 the only closed square, the random choice has a single possible outcome, whatever
    // the seed.
    for (int cell = 0; cell < 70; ++cell)
        if (cell != 47)
            cellInfo(0, cell).cOpen = 1;
    map->AutoSendCard();
    EXPECT_EQ((std::vector<std::string>{"boom:47:10"}), view.requests());
    view.calls.clear();
    cellInfo(0, 47).cOpen = 1;
    // The turn is set again so that the missing request is due to the full board, as the log line
    // confirms.
    info->m_iTurnPos = 1;
    eng::test::LogRecorder log;
    map->AutoSendCard();
    EXPECT_TRUE(view.requests().empty());
    EXPECT_TRUE(log.contains("ERROR::AutoSendCard no unopened square"));
    // Outside the own attack turn it does nothing.
    cellInfo(0, 47).cOpen = 0;
    info->m_iTurnPos = 0;
    map->AutoSendCard();
    EXPECT_TRUE(view.requests().empty());
}

TEST_F(ChipAttackTest, AnAimedSquareIsTheAutomaticShot)
{
    attacking(3, 0);
    map->SelectProp(11);
    host.press(0, at(0, 0));
    host.step();
    // The touch on 0 has been clamped to 11, the nearest centre for a radar.
    EXPECT_EQ(11, map->GetSelectIndex());
    map->AutoSendCard();
    // The automatic shot keeps the aimed square and the selected radar instead of firing weapon 10
    // at a random square.
    EXPECT_EQ((std::vector<std::string>{"boom:11:11"}), view.requests());
    host.release(0, at(0, 0));
    host.step();
}

TEST_F(ChipAttackTest, RestoredBoardsShowTheirCodes)
{
    uint8_t codes[70];
    // Code 1 fills the rest of the board and stands for a square with nothing to restore.
    std::fill(std::begin(codes), std::end(codes), 1);
    codes[0] = 0;
    codes[1] = 2;
    codes[2] = 3;
    codes[3] = 4;
    codes[4] = 11;
    codes[5] = 12;
    for (int board : {0, 1})
        map->ShowRejoinBoard(board, codes);
    host.stepSeconds(0.5);
    for (int board : {0, 1}) {
        SCOPED_TRACE(board);
        EXPECT_EQ(1, cellInfo(board, 0).cOpen);
        EXPECT_EQ(0, cellInfo(board, 0).cType);
        EXPECT_EQ(1, cellInfo(board, 1).cOpen);
        EXPECT_EQ(2, cellInfo(board, 1).cType);
        EXPECT_EQ(25, map->GetCell(board, 0)->GetLayoutRoot()->getOpacity());
        EXPECT_TRUE(visible(board, 2, "img_waring"));
        EXPECT_EQ(0, cellInfo(board, 6).cOpen); // any other code: nothing
    }
    // Code 4 marks a scanned empty square, which appears on the enemy board only. Prop codes 11
    // and 12 work the other way round: the own board gets the icon and the id, and the enemy board
    // keeps id 0.
    EXPECT_TRUE(visible(0, 3, "img_s_null"));
    EXPECT_FALSE(visible(1, 3, "img_s_null"));
    EXPECT_NE(nullptr, map->GetPanel(1)->getChildByTag(Chip_GameMap::kPropIconTag + 4));
    EXPECT_EQ(12, cellInfo(1, 5).cID);
    EXPECT_EQ(0, cellInfo(0, 5).cID);
}

TEST_F(ChipAttackTest, TheActiveBoardIsLitAndTheOtherMasked)
{
    auto shown = [this](int board, const char* name) { return map->GetPanel(board)->getChildByName(name)->isVisible(); };
    // The argument is the player to move, and the board under attack is the one lit: player 1
    // lights board 0.
    map->ShowNowPlayerMap(1);
    EXPECT_TRUE(shown(0, "panel_light"));
    EXPECT_TRUE(shown(1, "panel_mask"));
    EXPECT_FALSE(shown(1, "panel_light"));
    map->ShowNowPlayerMap(0);
    EXPECT_TRUE(shown(1, "panel_light"));
    EXPECT_TRUE(shown(0, "panel_mask"));
    map->ShowNowPlayerMap(-1);
    for (int board : {0, 1})
        for (const char* name : {"panel_light", "panel_mask"})
            EXPECT_FALSE(shown(board, name));
}

// The lit board's light fades in and out; an unlit one waits opaque, doing nothing each frame.
TEST_F(ChipAttackTest, OnlyTheLitBoardsLightFades)
{
    auto light = [this](int board) { return map->GetPanel(board)->getChildByName("panel_light"); };
    map->ShowNowPlayerMap(1);
    host.stepSeconds(0.25);
    EXPECT_EQ(1, light(0)->getNumberOfRunningActions());
    EXPECT_LT(light(0)->getOpacity(), 255) << "fading";
    EXPECT_EQ(0, light(1)->getNumberOfRunningActions());
    EXPECT_EQ(255, light(1)->getOpacity());
    map->ShowNowPlayerMap(0);
    // Read before a frame has run: switching boards must restore full opacity on the old light and
    // start the new one from it.
    EXPECT_EQ(255, light(1)->getOpacity()) << "the fade starts opaque";
    host.stepSeconds(0.25);
    EXPECT_LT(light(1)->getOpacity(), 255);
    EXPECT_EQ(0, light(0)->getNumberOfRunningActions());
    EXPECT_EQ(255, light(0)->getOpacity());
}

TEST_F(ChipAttackTest, TimersFireOnceAndTheGeometryFollowsTheMarkers)
{
    view.timers[Chip_GameMap::TIMER_SINK_SOUND] = 0;
    map->OnTimer(Chip_GameMap::TIMER_SINK_SOUND);
    EXPECT_EQ(0u, view.timers.count(Chip_GameMap::TIMER_SINK_SOUND));
    // An unknown timer id has to be ignored.
    map->OnTimer(999);
    eng::Node* own = map->GetPanel(1);
    const eng::Vec2 n0 = own->getChildByName("Node_0")->getPosition();
    const eng::Vec2 n1 = own->getChildByName("Node_1")->getPosition();
    const eng::Vec2 n2 = own->getChildByName("Node_2")->getPosition();
    EXPECT_EQ(n2, map->getChessPos(0));
    // Square 69 is the last column of the last row. The distance from Node_0 to Node_1 spans the
    // nine steps between first and last column, Node_2 gives square 0, and the height of Node_0 is
    // that of the bottom row.
    EXPECT_EQ(eng::Vec2(n2.x + (n1.x - n0.x), n0.y), map->getChessPos(69));
}

} // namespace
} // namespace chipboard
