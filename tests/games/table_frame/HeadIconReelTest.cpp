/*
 * Tests a reel of head pictures: columns of three sprites that move down in steps of a tenth of a
 * second, the bottom one returning to the top with the next picture. A column stands still until
 * initOrther gives it a speed, worked out from the spacing and the reel time. Tests then drive it
 * through host frames to check positions, or through direct update calls to check the order of
 * pictures. The last test covers the scroller, which places several columns side by side and
 * restarts them together.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Sprite.h"
#include "engine/files/Files.h"
#include "games/table_frame/HeadIconReel.h"
#include "support/Host.h"
#include "support/LayoutBuilder.h"
#include "support/SheetFrames.h"

namespace {

// Sets just the sheet and the picture pattern; the other style fields keep their defaults, and
// tests change them afterwards where needed.
HeadIconReelStyle framesStyle(const std::string& sheet, const std::string& picture)
{
    HeadIconReelStyle style;
    style.sheet = sheet;
    style.picture = picture;
    return style;
}

class HeadIconReelTest : public ::testing::Test {
protected:
    HeadIconColumn* addColumn(int spacing, int names, const HeadIconReelStyle& style)
    {
        HeadIconColumn* column = HeadIconColumn::create(spacing, names, style);
        host.add(column);
        return column;
    }
    // The pictures the sprites take as they wrap, one per step of a column that wraps at every step.
    static std::vector<std::string> wrappedPictures(HeadIconColumn* column, int steps)
    {
        // Needs a column restarted at its top speed, one spacing per step. Slower columns do not
        // wrap at every step, and the list would then repeat pictures that have not changed.
        std::vector<std::string> pictures;
        for (int i = 0; i < steps; ++i) {
            column->update(HeadIconColumn::kStep);
            // The sprites reach the bottom in turn, so step 0 wraps sprite 0, step 1 sprite 1,
            // step 2 sprite 2 and step 3 sprite 0 again.
            const int wrapped = i % HeadIconColumn::kSprites;
            pictures.push_back(column->GetShown()[std::size_t(wrapped)]);
        }
        return pictures;
    }

    eng::test::Host host;
};

TEST_F(HeadIconReelTest, SpeedIsThreeSpacingsPerReelTimeCappedAtOneSpacingPerStep)
{
    struct Case {
        int spacing;
        float time;
        float speed;
    } cases[] = {
        {534, 1.2f, 1335.0f}, // the Ludo reel: a sprite recycled every 0.4 s
        {534, 0.2f, 5340.0f}, // 8010 capped
        {534, 0.01f, 5340.0f},
        {534, 0.0f, 5340.0f}, // no reel time: the cap, not a division by zero
        {100, 0.2f, 1000.0f}, // the snakes and Congklak reels
        {230, 0.2f, 2300.0f}, // the battle-ship reel
        {100, 3.0f, 100.0f},
    };
    // The speed is 3 x spacing / time, at most 10 x spacing. For spacing 100, a time of 3.0 gives
    // 300 / 3 = 100, while 0.2 would give 1500 and is cut to 1000.
    for (const Case& c : cases) {
        HeadIconColumn* column = addColumn(c.spacing, 3, framesStyle("", "head.png"));
        EXPECT_EQ(column->GetSpeed(), 0.0f) << "no speed before the restart";
        column->initOrther(1, c.time, false);
        EXPECT_FLOAT_EQ(column->GetSpeed(), c.speed) << c.spacing << " / " << c.time;
        // No step may move further than one spacing, or more than one sprite could be due to wrap
        // in the same step. The small margin absorbs float rounding.
        EXPECT_LE(double(column->GetSpeed()) * 0.1, double(c.spacing) + 1e-3);
    }
}

TEST_F(HeadIconReelTest, ColumnStepsEveryTenthOfASecondAndWrapsTheBottomSpriteToTheTop)
{
    eng::test::addSheets({"images/ludo_screens.plist"}); // the Ludo match screen's sheet
    HeadIconColumn* column = addColumn(534, 3, framesStyle("", "ludo_VS_head.png"));
    // The order of this list is fixed: index 0 stays the same sprite after it has wrapped to the
    // top.
    const std::vector<eng::Sprite*> sprites = column->GetSprites();
    ASSERT_EQ(sprites.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(sprites[std::size_t(i)]->getPositionY(), float(i * 534));
    host.step(3, 0.1f);
    EXPECT_FLOAT_EQ(sprites[0]->getPositionY(), 0.0f) << "a reel never restarted stands still";

    // 3 x 534 / 1.2 is 1335 points a second, so each step of 0.1 s moves the sprites by 133.5.
    column->initOrther(1, 1.2f, false);
    host.step(3, 0.1f); // 3 x 133.5 points: below one spacing
    EXPECT_NEAR(sprites[0]->getPositionY(), -400.5f, 0.01f);
    EXPECT_NEAR(sprites[1]->getPositionY(), 133.5f, 0.01f);
    // After four steps sprite 0 would be at -534. It goes up by three spacings to 1068, one
    // spacing above sprite 2, which is now at 534.
    host.step(1, 0.1f); // 534 moved: the bottom sprite goes to the top
    EXPECT_NEAR(sprites[0]->getPositionY(), 1068.0f, 0.01f);
    EXPECT_NEAR(sprites[1]->getPositionY(), 0.0f, 0.01f);
    host.step(4, 0.1f);
    EXPECT_NEAR(sprites[1]->getPositionY(), 1068.0f, 0.01f) << "the next sprite wraps 0.4 s later";
}

TEST_F(HeadIconReelTest, WrappingSpritesTakeThePicturesFromTheFourthOnAndThenFromTheFirst)
{
    // The sprites start on pictures 0, 1 and 2, so the first wrap asks for number 3. With 8 names
    // that is picture 3, with 3 names it is past the end and becomes 0, and with 4 names it is the
    // last one before 0.
    struct Case {
        int names;
        std::vector<int> order;
    } cases[] = {
        {3, {0, 1, 2, 0, 1, 2, 0}},
        {8, {3, 4, 5, 6, 7, 0, 1, 2, 3}},
        {4, {3, 0, 1, 2, 3, 0}},
    };
    std::vector<std::string> all;
    for (int i = 0; i < 8; ++i)
        all.push_back("CKK_tx_move_" + std::to_string(i) + ".png");
    for (const Case& c : cases) {
        HeadIconColumn* column = addColumn(100, c.names, framesStyle("CKK_tx_move.plist", "CKK_tx_move_%d.png"));
        ASSERT_EQ(column->GetNames().size(), std::size_t(c.names));
        EXPECT_EQ(column->GetShown(), (std::vector<std::string>{all[0], all[1], all[2]}));
        // Spacing 100 with 0.2 s hits the speed cap, which gives the one wrap per step that
        // wrappedPictures counts on.
        column->initOrther(1, 0.2f, false);
        std::vector<std::string> expected;
        for (int index : c.order)
            expected.push_back(all[std::size_t(index)]);
        EXPECT_EQ(wrappedPictures(column, int(c.order.size())), expected) << c.names << " pictures";
    }
}

TEST_F(HeadIconReelTest, PictureTheSheetsDoNotHoldLeavesTheWrappingSpriteAsItWas)
{
    // Frames for 0, 1, 2 and 4 exist, while the column below is given five names, so number 3 is
    // the gap.
    eng::test::addSheetFrames({"tx_0.png", "tx_1.png", "tx_2.png", "tx_4.png"}, eng::Size(100, 100));
    HeadIconColumn* column = addColumn(100, 5, framesStyle("", "tx_%d.png"));
    column->initOrther(1, 0.2f, false);
    // Step 1 asks for picture 3 and sprite 0 keeps 0, step 2 gives sprite 1 picture 4, and step 3
    // starts over with picture 0 on sprite 2.
    EXPECT_EQ(wrappedPictures(column, 3), (std::vector<std::string>{"tx_0.png", "tx_4.png", "tx_0.png"}))
        << "picture 3 is missing: the sprite keeps picture 0 and the cycle goes on with 4";
}

TEST_F(HeadIconReelTest, StylesTakeTheirPicturesFromFramesScaledFramesOrALayout)
{
    HeadIconReelStyle ship = framesStyle("reversi_ludo_tx_move.plist", "reversi_tx_move_%d.png");
    ship.scaleToSpacing = true;
    HeadIconColumn* shipColumn = addColumn(230, 8, ship);
    for (eng::Sprite* sprite : shipColumn->GetSprites())
        EXPECT_FLOAT_EQ(sprite->getScale(), 2.0f) << "scaled to the spacing";

    using eng::test::node;
    eng::test::LayoutBuilder layout;
    // Sprite_0 gets an odd position and half size on purpose: the column must replace the position
    // by its own spacing but leave the scale alone.
    layout.root(node("root").type("Node")
                    .child(node("Sprite_0").type("Sprite").pos(5, 5).scale(0.5))
                    .child(node("Sprite_1").type("Sprite"))
                    .child(node("Sprite_2").type("Sprite")));
    ASSERT_TRUE(layout.save(host.writableFile("ScrollHeadTestNode.csb")));
    // The style names the layout without a folder, so the writable folder must be on the search
    // path before the column is created.
    eng::Files::getInstance()->addSearchPath(host.writablePath());
    HeadIconReelStyle snakes = framesStyle("scrollHead/scrollHead.plist", "scrollHead/tx_move_%d.png");
    snakes.layout = "ScrollHeadTestNode.csb";
    HeadIconColumn* snakeColumn = addColumn(100, 8, snakes);
    const std::vector<eng::Sprite*>& sprites = snakeColumn->GetSprites();
    ASSERT_EQ(sprites.size(), 3u);
    EXPECT_FLOAT_EQ(sprites[0]->getScale(), 0.5f) << "layout sprites keep their own size";
    for (int i = 0; i < 3; ++i) {
        // The sprites are moved out of the loaded layout and become direct children of the column.
        EXPECT_EQ(sprites[std::size_t(i)]->getParent(), snakeColumn);
        EXPECT_FLOAT_EQ(sprites[std::size_t(i)]->getPositionY(), float(i * 100));
    }
}

TEST_F(HeadIconReelTest, ScrollerLaysOutItsColumnsAndRestartsThemAll)
{
    // Columns sit 110 apart, which is the 100 and the 10 added together, while the 120 is the
    // spacing of the sprites inside each one.
    HeadIconScroller* scroller = HeadIconScroller::create(3, 100, 120, 10, 3, framesStyle("", "head.png"));
    ASSERT_NE(scroller, nullptr);
    host.add(scroller);
    ASSERT_EQ(scroller->GetColumns().size(), 3u);
    EXPECT_EQ(scroller->GetTime(), 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(scroller->GetColumns()[std::size_t(i)]->getPositionX(), float(i * 110));
    scroller->initOrther(4, 1.2f, false);
    EXPECT_EQ(scroller->getNumber(), 4);
    // The scroller's own time drops the fraction of 1.2, but the columns get it whole: 3 x 120 /
    // 1.2 = 300, where a time of 1 would give 360.
    EXPECT_EQ(scroller->GetTime(), 1) << "whole seconds";
    for (HeadIconColumn* column : scroller->GetColumns())
        EXPECT_FLOAT_EQ(column->GetSpeed(), 300.0f);
    scroller->removeFromParent();
    // Runs one more frame after the removal, so a column still being updated without its scroller
    // would show up here.
    host.step();
}

} // namespace
