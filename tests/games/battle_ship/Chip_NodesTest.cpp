/*
 * Drives single squares and ships of the two boards and reads the result back from their nodes:
 * visibility, opacity, position and running actions. A square has a base cell with the floor and
 * the number, and an overlay in the same panel with the marks and hit effects; the tests call the
 * base cell and look for the marks in the overlay. Many effects start after a delay, so the host's
 * clock is stepped between a call and its check. Ship tests call placing() first, then add a ship
 * and take it from GetSelfChess().
 */
#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "support/FileFixtures.h"
#include "tests/games/battle_ship/ChipBoardFixture.h"

namespace chipboard {
namespace {

using ChipCellTest = ChipBoardFixture;
using ChipChessTest = ChipBoardFixture;

// Searches the overlay's layout, because the base cell's layout holds just the floor and the
// number, not the marks.
eng::Node* mark(Chip_MapCell* cell, const char* name)
{
    return cell->GetOverlay()->GetLayoutRoot()->getChildByName(name);
}

TEST_F(ChipCellTest, FloorsMakeACheckerboardAndShowTheirIndex)
{
    struct Case {
        int cell;
        const char* floor;
    };
    // The floor follows the parity of row plus column. Square 11 is 1 + 1, even like square 0,
    // although its number is odd; square 69 is 6 + 9 = 15, odd, and 68 is 14, even.
    for (const Case& t : {Case{0, "battleship_game_ice_02.png"}, Case{11, "battleship_game_ice_02.png"},
                          Case{1, "battleship_game_ice_01.png"}, Case{10, "battleship_game_ice_01.png"},
                          Case{69, "battleship_game_ice_01.png"}, Case{68, "battleship_game_ice_02.png"}}) {
        for (int board : {0, 1}) {
            Chip_MapCell* cell = map->GetCell(board, t.cell);
            auto* image = dynamic_cast<eng::ui::ImageView*>(cell->GetLayoutRoot()->getChildByName("Image_1"));
            ASSERT_NE(nullptr, image);
            EXPECT_EQ(t.floor, image->getTextureFile()) << t.cell;
            EXPECT_EQ(std::to_string(t.cell),
                      dynamic_cast<eng::ui::Text*>(cell->GetLayoutRoot()->getChildByName("Text_1"))->getString());
            // The overlay lies over the base cell in the same panel.
            EXPECT_EQ(cell->getParent(), cell->GetOverlay()->getParent());
            EXPECT_EQ(3, cell->GetOverlay()->getLocalZOrder());
            EXPECT_EQ(t.cell, cell->GetOverlay()->getTag());
        }
    }
    EXPECT_EQ(eng::Size(64, 64), map->GetCell(1, 0)->GetCellSize());
    // The overlay reports an empty size and a zero panel position, so measurements must be taken
    // from the base cell.
    EXPECT_EQ(eng::Size(), map->GetCell(1, 0)->GetOverlay()->GetCellSize());
    EXPECT_EQ(eng::Vec2(), map->GetCell(1, 0)->GetOverlay()->GetCellPanelPosition());
}

TEST_F(ChipCellTest, AtMostOneTintShows)
{
    Chip_MapCell* cell = map->GetCell(1, 5);
    cell->ShowRed(true);
    EXPECT_TRUE(mark(cell, "Img_red")->isVisible());
    cell->ShowGreen(true);
    EXPECT_FALSE(mark(cell, "Img_red")->isVisible());
    EXPECT_TRUE(mark(cell, "Img_green")->isVisible());
    // Turning green off must not bring back the red it replaced.
    cell->ShowGreen(false);
    EXPECT_FALSE(mark(cell, "Img_green")->isVisible());
    EXPECT_FALSE(mark(cell, "Img_red")->isVisible());
}

TEST_F(ChipCellTest, ALaterClearReplacesAPendingOne)
{
    Chip_MapCell* cell = map->GetCell(0, 7);
    cell->ShowWaring(0);
    // Due at 1.5 s. The second call, made at 1.0 s, moves the clear to 2.5 s, so the mark must
    // still show at 2.0 s and be gone at 2.6 s.
    cell->ShowZero(1.5f);
    host.stepSeconds(1.0);
    cell->ShowZero(1.5f);
    host.stepSeconds(1.0);
    EXPECT_TRUE(mark(cell, "img_waring")->isVisible());
    host.stepSeconds(0.6);
    EXPECT_FALSE(mark(cell, "img_waring")->isVisible());
}

TEST_F(ChipCellTest, HitsWaitForTheirDelayAndReuseTheirAnimations)
{
    Chip_MapCell* cell = map->GetCell(0, 12);
    cell->ShowBoom(0.8f);
    Chip_MapCell* overlay = cell->GetOverlay();
    // Counted after the first hit, when its effect nodes exist, for comparison after the second.
    const std::size_t children = overlay->getChildrenCount();
    host.stepSeconds(0.5);
    int visibleEffects = 0;
    // The layout root is a child of the overlay too and is skipped, so that just the effects are
    // counted.
    for (eng::Node* child : overlay->getChildren())
        visibleEffects += child != overlay->GetLayoutRoot() && child->isVisible() ? 1 : 0;
    EXPECT_EQ(0, visibleEffects);
    // One second in total, past the delay of 0.8 s.
    host.stepSeconds(0.5);
    visibleEffects = 0;
    for (eng::Node* child : overlay->getChildren())
        visibleEffects += child != overlay->GetLayoutRoot() && child->isVisible() ? 1 : 0;
    EXPECT_EQ(2, visibleEffects); // fire and flash
    host.stepSeconds(0.5);
    EXPECT_EQ(25, cell->GetLayoutRoot()->getOpacity()); // the floor faded
    // A delay of 0 plays at once. The unchanged child count shows that the second hit uses the
    // nodes of the first.
    cell->ShowBoom(0);
    EXPECT_EQ(children, overlay->getChildrenCount());
}

// A square whose effect skeleton does not load: a delayed hit waits on the fire it cannot
// make and shows nothing; an immediate hit still hides the aim and fades the floor.
class ChipCellWithoutEffectsTest : public scenetest::SceneFixture {
protected:
    // The skeleton cache is shared by the whole process. It is emptied here so that a skeleton
    // loaded by an earlier test is not used, and again afterwards so that the failed one does not
    // reach later tests.
    ChipCellWithoutEffectsTest() : SceneFixture(eng::Size(720, 1280)) { QZSpineCache::destroyInstance(); }
    ~ChipCellWithoutEffectsTest() override { QZSpineCache::destroyInstance(); }
};

TEST_F(ChipCellWithoutEffectsTest, OnlyAnImmediateHitFlashes)
{
    ASSERT_TRUE(eng::test::writeText(host.writableFile("battleship_eff_game.skel"), "not a skeleton"));
    eng::Files::getInstance()->addSearchPath(host.writablePath(), true);
    // Without this check a skeleton that did load would make the test below meaningless.
    ASSERT_EQ(nullptr, QZSpineCache::GetInstance()->getSpine(Chip_MapCell::kEffect));
    eng::Node* panel = eng::Node::create();
    host.scene()->addChild(panel);
    Chip_MapCell* cells[2] = {};
    for (int i = 0; i < 2; ++i) {
        cells[i] = Chip_MapCell::create();
        // The squares are made without the map, so tag and parent are set by hand before
        // AddOneAni; the overlay of a square carries the same tag and hangs in the same panel.
        cells[i]->setTag(i);
        panel->addChild(cells[i]);
        cells[i]->AddOneAni();
    }
    host.step();
    // The aim is shown on both squares first, so that its hiding tells which hit took effect.
    for (Chip_MapCell* cell : cells)
        cell->ShowMiaoZhun(true);
    cells[0]->ShowBoom(0.8f);
    cells[1]->ShowBoom(0);
    host.stepSeconds(1.5);
    EXPECT_EQ(255, cells[0]->GetLayoutRoot()->getOpacity());
    EXPECT_TRUE(mark(cells[0], "img_miaozhun")->isVisible());
    EXPECT_EQ(25, cells[1]->GetLayoutRoot()->getOpacity());
    EXPECT_FALSE(mark(cells[1], "img_miaozhun")->isVisible());
}

TEST_F(ChipCellTest, TheAimRestoresTheRadarMarksOpacity)
{
    Chip_MapCell* cell = map->GetCell(0, 30);
    // The radar mark is half transparent at 127. The aim takes it to 0 while shown, and hiding the
    // aim must return it to 127, not to full opacity.
    cell->ShowSNull(0);
    EXPECT_EQ(127, mark(cell, "img_s_null")->getOpacity());
    cell->ShowMiaoZhun(true);
    EXPECT_EQ(0, mark(cell, "img_s_null")->getOpacity());
    EXPECT_TRUE(cell->GetOverlay()->GetMiaoZhunVisible());
    EXPECT_FALSE(cell->GetMiaoZhunVisible()) << "the base cell holds no aim mark";
    cell->ShowMiaoZhun(false);
    EXPECT_EQ(127, mark(cell, "img_s_null")->getOpacity());
    EXPECT_FALSE(cell->GetOverlay()->GetMiaoZhunVisible());
    EXPECT_FALSE(cell->GetMiaoZhunVisible());
}

// The aim pulses while shown; a hidden one waits at full size, doing nothing each frame.
TEST_F(ChipCellTest, TheAimPulsesOnlyWhileShown)
{
    Chip_MapCell* cell = map->GetCell(0, 30);
    eng::Node* aim = mark(cell, "img_miaozhun");
    ASSERT_NE(nullptr, aim);
    cell->ShowMiaoZhun(true);
    host.stepSeconds(0.1);
    EXPECT_EQ(1, aim->getNumberOfRunningActions());
    EXPECT_LT(aim->getScale(), 1.0f) << "shrinking";
    // Hiding must both stop the pulse and reset the scale; otherwise the next pulse would start
    // from a shrunken mark.
    cell->ShowMiaoZhun(false);
    host.stepSeconds(0.1);
    EXPECT_EQ(0, aim->getNumberOfRunningActions());
    EXPECT_FLOAT_EQ(1.0f, aim->getScale());
    cell->ShowMiaoZhun(true);
    EXPECT_FLOAT_EQ(1.0f, aim->getScale()) << "the pulse starts from full size";
    host.stepSeconds(0.1);
    EXPECT_EQ(1, aim->getNumberOfRunningActions());
    EXPECT_LT(aim->getScale(), 1.0f);
}

TEST_F(ChipCellTest, ASecondFadeReplacesTheFirst)
{
    Chip_MapCell* cell = map->GetCell(1, 3);
    cell->ShowHalfOpacity(1.0f);
    // Replaces the fade still waiting for its 1.0 s, which leaves one action. At 0.4 s the floor
    // is already at 25, which the delayed fade could not have reached.
    cell->ShowHalfOpacity(0);
    EXPECT_EQ(1, cell->GetLayoutRoot()->getNumberOfRunningActions());
    host.stepSeconds(0.4);
    EXPECT_EQ(25, cell->GetLayoutRoot()->getOpacity());
}

TEST_F(ChipChessTest, ShipsSitOnACornerOfTheirFirstSquareForEachTurn)
{
    placing();
    map->AddOneChip(33, 21, 0);
    Chip_Chess* chess = map->GetSelfChess()[0];
    const eng::Vec2 p = map->getChessPos(33);
    const eng::Size pitch = map->GetCellPitch();
    const float dx = pitch.width / 2, dy = pitch.height / 2;
    struct Case {
        int rotation;
        eng::Vec2 position;
    };
    // The ship turns about its own position, so that position moves to the next corner of square
    // 33 with each quarter turn. This keeps the ship's first square on 33 in every rotation.
    for (const Case& t : {Case{0, {p.x - dx, p.y - dy}}, Case{1, {p.x + dx, p.y - dy}}, Case{2, {p.x + dx, p.y + dy}},
                          Case{3, {p.x - dx, p.y + dy}}}) {
        chess->SetChipRotate(t.rotation);
        EXPECT_EQ(t.position, chess->getPosition()) << t.rotation;
        EXPECT_FLOAT_EQ(90.0f * t.rotation, chess->getRotation());
        // The button turns against the ship by the same angle and so stays upright on the screen.
        EXPECT_FLOAT_EQ(-90.0f * t.rotation, chess->GetRotateButton()->getRotation());
        // The first square's mark lies on the square's centre in every turn.
        const eng::Vec2 first = map->GetPanel(1)->convertToNodeSpace(chess->GetFirstPos());
        EXPECT_NEAR(p.x, first.x, 0.01) << t.rotation;
        EXPECT_NEAR(p.y, first.y, 0.01) << t.rotation;
    }
    chess->SetChipRotate(7);
    EXPECT_EQ(3, chess->GetRotate());
    // Rotations out of range are limited, not wrapped: -2 gives 0, where counting modulo 4 would
    // give 2.
    chess->SetChipRotate(-2);
    EXPECT_EQ(0, chess->GetRotate());
}

TEST_F(ChipChessTest, TouchAreasTurnWithTheShip)
{
    placing();
    map->AddOneChip(33, 41, 0);
    Chip_Chess* chess = map->GetSelfChess()[0];
    const eng::Size upright = chess->GetTouchSize(1);
    // Ship 41 is four squares of 64 in a row, so 4 x 64 = 256 along its length.
    EXPECT_EQ(eng::Size(64, 256), upright);
    EXPECT_EQ(eng::Size(), chess->GetTouchSize(2)); // a rectangular ship: panel 2 is empty
    EXPECT_EQ(eng::Size(), chess->GetTouchSize(3));
    chess->SetChipRotate(1);
    const eng::Size turned = chess->GetTouchSize(1);
    // A quarter turn swaps width and height; the tolerance allows for rounding in the rotation.
    EXPECT_NEAR(upright.width, turned.height, 0.01);
    EXPECT_NEAR(upright.height, turned.width, 0.01);
    EXPECT_EQ(eng::Rect(), chess->GetTouchRect(5));
}

TEST_F(ChipChessTest, BadSquaresAndMissingLayoutsAreRefused)
{
    placing();
    map->AddOneChip(12, 22, 0);
    Chip_Chess* chess = map->GetSelfChess()[0];
    const eng::Vec2 before = chess->getPosition();
    eng::test::LogRecorder log;
    // A square off the board is logged and changes neither the position nor the stored index,
    // which must stay in step.
    chess->SetChipPosition(70);
    chess->SetChipPosition(-1);
    EXPECT_EQ(2, log.count("ERROR::Chip_Chess::SetChipPosition iMapIndex["));
    EXPECT_EQ(before, chess->getPosition());
    EXPECT_EQ(12, chess->GetMapIndex());
    // 23 is not the id of a ship, so init fails and create returns null; callers must check for
    // it.
    EXPECT_EQ(nullptr, Chip_Chess::create(0, 23));
    EXPECT_TRUE(log.contains("ERROR:: Chip_Chess::init  not ID[23]"));
}

TEST_F(ChipChessTest, TheRotationButtonAsksTheBoardForTheNextTurn)
{
    placing();
    // Starting from rotation 3 makes the next turn wrap round to 0.
    map->AddOneChip(33, 1, 3); // 33, 34
    Chip_Chess* chess = map->GetSelfChess()[0];
    EXPECT_FALSE(chess->GetRotateBtnShow());
    chess->ShowRotateBtn(true);
    host.step();
    ASSERT_TRUE(host.click(chess->GetRotateButton()));
    host.step();
    // The button does not just turn the node: a move request with ship id, square and new rotation
    // goes out through the board, and the ship already shows the new rotation.
    EXPECT_EQ((std::vector<std::string>{"move:1:33:0"}), view.requests());
    EXPECT_EQ(0, chess->GetRotate());
}

} // namespace
} // namespace chipboard
