/*
 * Runs the real dice and auto play bar in a host that is stepped frame by frame, and checks what
 * they show and what they report. The dice reports to the recorder of LudoWidgetFixture, which
 * keeps the engine time of each report; the bar reports to the table frame's view. Times are
 * therefore measured in stepped frames and not by the wall clock. Some tests take sprite frames or
 * the layout away, because the game view waits for the end of a roll and must get it even then.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "games/ludo/Ludo_Auto.h"
#include "games/ludo/Ludo_Dice.h"
#include "tests/games/ludo/LudoWidgetFixture.h"

using ns_ludo::Ludo_Auto;
using ns_ludo::Ludo_Dice;

namespace {

class LudoDiceTest : public ludotest::LudoWidgetFixture {
protected:
    // Makes a new dice on each call and adds it to the host, so a test that needs several has to
    // remove the earlier one.
    Ludo_Dice* dice()
    {
        Ludo_Dice* d = Ludo_Dice::create();
        d->Init(&recorder);
        host.add(d, 6);
        return d;
    }

    // Compares the frame objects, not their names. The first check keeps a sprite without a frame
    // from matching a name that is missing from the cache.
    static bool showsFrame(eng::Sprite* sprite, const std::string& name)
    {
        return sprite->getSpriteFrame() &&
               sprite->getSpriteFrame() == eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    }
};

TEST_F(LudoDiceTest, TheDiceSitsBelowTheBoardAndEveryTapAsksForARoll)
{
    Ludo_Dice* d = dice();
    ASSERT_NE(d->GetDice(), nullptr);
    ASSERT_NE(d->GetRollButton(), nullptr);
    EXPECT_EQ(d->GetDice()->getPosition(), eng::Vec2(0, 210));
    // The window is 720 high against a design of 1280: lowered by 30 % of the 560 missing.
    EXPECT_FLOAT_EQ(d->GetDiceNode()->getPositionY(), -168);
    host.step();
    // Three taps give three reports: the dice does not lock itself after the first, so limiting
    // rolls is up to the receiver.
    for (int tap = 0; tap < 3; ++tap)
        EXPECT_TRUE(host.click(d->GetRollButton()));
    EXPECT_EQ(recorder.count("roll"), 3);
}

// The frames field is the expected time to the report in units of 1/60 s. The two flags say what
// is removed from the sprite cache before the roll.
struct RollCase {
    const char* name;
    int value;
    bool faceMissing;
    bool sheetGone;
    int frames;
    const char* lastFrame;
};

TEST_F(LudoDiceTest, ARollPlaysItsFramesAndEndsOnTheFace)
{
    // A face that is found adds one frame to the 36 of the roll, and the dice stops on it. Without
    // one the roll stops on its own last picture, and without any frames the report is due at
    // once.
    const RollCase cases[] = {
        {"four", 4, false, false, 37, "ludo_touzi1004.png"},
        {"six", 6, false, false, 37, "ludo_touzi1006.png"},
        {"the face is missing from the sheet", 2, true, false, 36, "ludo_touzi11.png"},
        {"a value no dice has", 9, false, false, 36, "ludo_touzi11.png"},
        {"no sheet at all", 5, false, true, 0, "ludo_touzi1006.png"},
    };
    for (const RollCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder serves all cases. With an old "rollEnd" left in it, stepUntil would return
        // without a step and timeOf would give the time of the earlier roll.
        recorder.calls.clear();
        recorder.times.clear();
        const std::string face = "ludo_touzi100" + std::to_string(c.value) + ".png";
        Ludo_Dice* d = dice(); // its layout loads the sheets
        // Has to follow the making of the dice, since loading the sheets again would bring the
        // frame back.
        if (c.faceMissing)
            eng::SpriteFrameCache::getInstance()->removeSpriteFrameByName(face);
        // Remembered before the sheet goes, because a roll without frames must leave this picture
        // on the sprite.
        eng::SpriteFrame* layoutFace = d->GetDice()->getSpriteFrame();
        // Does nothing unless the whole sheet is to go. It removes the names 00 to 23 and the six
        // faces: for 4 these are "ludo_touzi04.png" and "ludo_touzi1004.png".
        for (int i = 0; c.sheetGone && i < 24; ++i) {
            char name[32];
            std::snprintf(name, sizeof(name), "ludo_touzi%02d.png", i);
            eng::SpriteFrameCache::getInstance()->removeSpriteFrameByName(name);
            if (i >= 1 && i <= 6)
                eng::SpriteFrameCache::getInstance()->removeSpriteFrameByName("ludo_touzi100" + std::to_string(i) + ".png");
        }
        const double start = ludotest::now();
        d->PlayRollAnim(c.value);
        ASSERT_TRUE(stepUntil("rollEnd", 2));
        // 37 frames are about 0.617 s; two frames of tolerance allow for the stepping.
        EXPECT_NEAR(recorder.timeOf("rollEnd") - start, c.frames / 60.0, 2.0 / 60);
        if (c.sheetGone)
            EXPECT_EQ(d->GetDice()->getSpriteFrame(), layoutFace);
        else
            EXPECT_TRUE(showsFrame(d->GetDice(), c.lastFrame));
        host.stepSeconds(1.0); // the jump lasts 0.967 s, whatever the frames
        // Still one report after the jump is over, so the end of the jump does not report a second
        // time.
        EXPECT_EQ(recorder.count("rollEnd"), 1);
        EXPECT_EQ(d->GetDice()->getPosition(), eng::Vec2(0, 230)) << "the jump ends a little above the rest";
        // Leaves the host free for the dice of the next case.
        d->removeFromParent();
    }
}

TEST_F(LudoDiceTest, APromptBouncesUntilTheRollEnds)
{
    Ludo_Dice* d = dice();
    d->PlayDiceAnim(false);
    // Both scales apply at once, before any frame has been stepped.
    EXPECT_FLOAT_EQ(d->GetDice()->getScale(), 0.98f);
    EXPECT_FLOAT_EQ(d->GetLight()->getScale(), 1.3f);
    host.stepSeconds(0.8 + 1.0 / 30);
    EXPECT_FLOAT_EQ(d->GetDice()->getRotation(), 0.0f);
    EXPECT_NEAR(d->GetDice()->getPositionY(), 253.5f, 0.5);
    // A second look at another moment: the height has changed from 253.5 to 225.5 and actions are
    // still running, so the bounce did not stop after one round.
    host.stepSeconds(0.6666667);
    EXPECT_NEAR(d->GetDice()->getPositionY(), 225.5f, 0.5) << "bouncing for ever";
    EXPECT_GT(d->GetDice()->getNumberOfRunningActions(), 0u);
    // Ends the prompt: the dice is back at its rest height of 210 within 0.3 s, and the two
    // further seconds show that the bounce does not start again.
    d->PlayRollEndAnim();
    host.stepSeconds(0.3);
    EXPECT_EQ(d->GetDice()->getPosition(), eng::Vec2(0, 210));
    EXPECT_FLOAT_EQ(d->GetLight()->getScale(), 1.3f);
    host.stepSeconds(2);
    EXPECT_EQ(d->GetDice()->getPosition(), eng::Vec2(0, 210));
    EXPECT_TRUE(recorder.calls.empty());
    // The argument means stop, so true leaves no action running.
    d->PlayDiceAnim(true);
    EXPECT_EQ(d->GetDice()->getNumberOfRunningActions(), 0u);
}

TEST_F(LudoDiceTest, AFaceShownAfterAReconnectionPlaysNothing)
{
    Ludo_Dice* d = dice();
    d->SetDiceNum(4);
    EXPECT_TRUE(showsFrame(d->GetDice(), "ludo_touzi1004.png"));
    // Values just outside 1 to 6 and a negative one are ignored; the face of 4 stays.
    for (int bad : {0, 7, -1})
        d->SetDiceNum(bad);
    EXPECT_TRUE(showsFrame(d->GetDice(), "ludo_touzi1004.png"));
    host.stepSeconds(1);
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(LudoDiceTest, ADiceWithoutItsLayoutStillReportsTheRoll)
{
    // The writable folder goes to the front of the search path, so the broken file is found before
    // the real layout. Both lines must come before the dice is made.
    eng::Files::getInstance()->addSearchPath(host.writablePath(), true);
    eng::test::writeText(host.writableFile("csb/Ludo_Dice.csb"), "not a layout");
    Ludo_Dice* d = dice();
    EXPECT_EQ(d->GetDice(), nullptr);
    // With no dice sprite each of these calls has to get by without it. A missing report here
    // would leave the game view waiting for the roll to end.
    d->PlayRollAnim(3);
    d->PlayDiceAnim(false);
    d->PlayRollEndAnim();
    d->SetDiceNum(3);
    ASSERT_TRUE(stepUntil("rollEnd", 1));
    // Compares the whole list, so none of the three calls after the roll may add a report.
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"rollEnd"});
}

TEST_F(LudoDiceTest, ATapAnywhereOnTheAutoPlayBarEndsAutoPlay)
{
    Ludo_Auto* bar = Ludo_Auto::create();
    bar->Init(&view);
    host.add(bar, 180);
    host.step();
    ASSERT_NE(bar->GetMask(), nullptr);
    // The mask spans the window, which is why the two taps below, near a corner and near the right
    // edge, both count.
    EXPECT_EQ(bar->GetMask()->getContentSize().width, winSize().width);
    EXPECT_EQ(bar->GetMask()->getContentSize().height, winSize().height);
    auto* robot = dynamic_cast<eng::spine::SkeletonAnimation*>(eng::test::findOne(bar, "tuoguanAni"));
    ASSERT_NE(robot, nullptr);
    EXPECT_EQ(robot->getCurrent(0)->getAnimationName(), "wait");
    EXPECT_TRUE(robot->getCurrent(0)->getLoop());
    EXPECT_FLOAT_EQ(robot->getScale(), 0.5f);
    host.tap(eng::Vec2(40, 40));
    host.tap(eng::Vec2(winSize().width - 40, winSize().height / 2));
    // Each tap reports once; the bar stays up and goes on reporting until it is removed.
    EXPECT_EQ(view.count("tuoguan:0"), 2);
    EXPECT_TRUE(bar->getParent()) << "the game view removes the bar";
}

} // namespace
