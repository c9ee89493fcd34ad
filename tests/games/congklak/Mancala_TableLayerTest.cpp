/*
 * Drives the board layer through its buttons and labels and checks which pits can be picked. The
 * fixture places the layer at the screen middle, and taps go through the host at the point where a
 * pit is drawn, so hit testing is covered too. Picks arrive as text in the recorder, which tests
 * compare with the expected calls.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/ui/Button.h"
#include "games/congklak/Mancala_TableLayer.h"
#include "tests/games/congklak/CongklakBoardPoints.h"
#include "tests/games/congklak/CongklakLayerFixture.h"

namespace {

using namespace congklaktest;
using ns_mancala::Mancala_TableLayer;

class Mancala_TableLayerTest : public CongklakLayerFixture {
protected:
    Mancala_TableLayerTest()
    {
        eng::test::addSheetFrame("CKK_game_glk.png", eng::Size(100, 120));
        layer = Mancala_TableLayer::create();
        layer->InitTable(&recorder);
        layer->setPosition(eng::Vec2(640, 360));
        host.add(layer, 9);
    }

    bool lit(int pit) { return layer->GetPitButton(pit)->getChildByName("LightSpr")->isVisible(); }
    // A finger on the pit where it is drawn, the layer standing at the screen middle.
    bool tapPit(int pit) { return host.tapAt(OwnPitPoint(eng::Vec2(640, 360), pit), layer->GetPitButton(pit)); }

    Mancala_TableLayer* layer = nullptr;
};

TEST_F(Mancala_TableLayerTest, OnlyOwnPitsWithSeedsCanBePicked)
{
    // Pits 1, 3 and 6 hold seeds, so these three become enabled and lit.
    const int counts[7] = {0, 3, 0, 1, 0, 0, 5};
    for (int p = 0; p < 7; ++p)
        layer->setCardLeftNum(1, static_cast<char>(p), counts[p]);
    // Index 7 takes a count and shows it in a label, but it is not among the seven pits tested for
    // picking.
    layer->setCardLeftNum(0, 7, 12);
    layer->setMancalaBtnEnabled(true);
    for (int p = 0; p < 7; ++p) {
        EXPECT_EQ(layer->GetPitButton(p)->isEnabled(), counts[p] > 0) << p;
        EXPECT_EQ(lit(p), counts[p] > 0) << p;
    }
    EXPECT_EQ(layer->GetCountLabel(0, 7)->getString(), "12");
    EXPECT_EQ(layer->GetCountLabel(0, 7)->getPosition(), eng::Vec2(530, -162));
    // A tap on an empty pit reaches nothing.
    EXPECT_FALSE(tapPit(2));
    EXPECT_EQ(recorder.count("pick:2"), 0);
    ASSERT_TRUE(tapPit(3));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"pick:3"}));
    for (int p = 0; p < 7; ++p)
        EXPECT_FALSE(lit(p)) << p;
    // A pick puts out the lights but leaves the buttons enabled; the next setMancalaBtnEnabled
    // call works them out again from the counts.
    EXPECT_TRUE(layer->GetPitButton(3)->isEnabled());

    layer->setCardLeftNum(1, 3, 0);
    layer->setMancalaBtnEnabled(true);
    EXPECT_FALSE(layer->GetPitButton(3)->isEnabled());
    layer->Reset();
    EXPECT_FALSE(layer->GetPitButton(1)->isEnabled());
    EXPECT_FALSE(layer->GetCountLabel(0, 7)->isVisible());
    // Rows and pits outside the board are ignored.
    layer->setCardLeftNum(2, 0, 5);
    // Index 7 is the last one accepted, so 8 is dropped. Pit 0 staying at 0 shows that neither
    // call spilled into the own row.
    layer->setCardLeftNum(1, 8, 5);
    EXPECT_EQ(layer->GetCount(1, 0), 0);
}

} // namespace
