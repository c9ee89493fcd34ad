/*
 * Exercises the snakes game's helpers for screen margins, angles, text fitting, small motions and
 * string handling. Tests that need a window, text or actions create a Host first, and its size
 * sets the margin the fitting helpers use. Motion tests step time by hand and look at the node
 * between frames, because the overshoots are gone once an action ends. Where a helper only reports
 * through the log, a LogRecorder made before the call catches the line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/files/Files.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "games/snakes/GameTool.h"
#include "support/Host.h"
#include "support/LayoutBuilder.h"
#include "support/Recorders.h"

using ns_snake_chess::GameTool;

namespace {

constexpr float kPi = 3.14159265f;

TEST(SnakeGameToolTest, SideMarginOnWideWindows)
{
    {
        eng::test::Host host;
        EXPECT_FLOAT_EQ(GameTool::GetScreenSubWidth(), 0.0f);
    }
    eng::test::Host wide({1600, 720}, {1600, 720});
    // A margin of 160 at each side of 1600 leaves 1280 in the middle.
    EXPECT_FLOAT_EQ(GameTool::GetScreenSubWidth(), 160.0f);
}

TEST(SnakeGameToolTest, AnglesOfEveryQuadrant)
{
    // Angles run counterclockwise from the positive x axis and stay within 0 to two pi, so
    // straight down is 3 * pi / 2 and not negative. Two equal points count as straight up and give
    // pi / 2.
    struct Case {
        float x2;
        float y2;
        float expected;
    } cases[] = {{0, 0, kPi / 2},  {-1, 0, kPi},        {0, -1, 3 * kPi / 2}, {1, 1, kPi / 4},
                 {-1, 1, 3 * kPi / 4}, {-1, -1, 5 * kPi / 4}, {1, -1, 7 * kPi / 4}, {1, 0, 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(GameTool::angle(0, 0, c.x2, c.y2), c.expected, 1e-5) << c.x2 << "," << c.y2;
    EXPECT_NEAR(GameTool::radian2angle(kPi), 180.0f, 1e-4);
    EXPECT_NEAR(GameTool::angle2radian(90.0f), kPi / 2, 1e-6);
}

TEST(SnakeGameToolTest, TextHeightOfWholeStrings)
{
    eng::test::Host host;
    EXPECT_FLOAT_EQ(GameTool::GetLabelHeight("", 100, 20), 0.0f);
    const float line = GameTool::GetLabelHeight("ab", 1000, 20);
    EXPECT_GT(line, 0.0f);
    // A text far longer than the old 255-byte copies still measures whole.
    std::string longText;
    // Each round adds seven bytes with spaces as break points, one of the characters being three
    // bytes long. The cut at 300 below is 42 rounds plus six bytes, so it ends right behind such a
    // character and splits none.
    while (longText.size() < 600)
        longText += "ww \xE2\x82\xAC ";
    const float tall = GameTool::GetLabelHeight(longText, 200, 20);
    EXPECT_GT(tall, line * 3);
    EXPECT_GT(tall, GameTool::GetLabelHeight(longText.substr(0, 300), 200, 20));
}

TEST(SnakeGameToolTest, CutToWidthWithTrailingDots)
{
    eng::test::Host host;
    eng::ui::Text* text = eng::ui::Text::create("abcdefghij", "", 20);
    // The text is never added to a parent, so the test holds its own reference until the release
    // at the end.
    text->retain();
    const float whole = text->getContentSize().width;
    GameTool::CutTTFWidth(text, whole + 1);
    EXPECT_EQ(text->getString(), "abcdefghij") << "fits: unchanged";
    GameTool::CutTTFWidth(text, whole / 2);
    const std::string cut = text->getString();
    // Three bytes mean at least one character in front of the dots, and they keep the start of the
    // substr below in range.
    ASSERT_GE(cut.size(), 3u);
    EXPECT_EQ(cut.substr(cut.size() - 2), "..");
    EXPECT_LE(text->getContentSize().width, whole / 2);

    // Two characters of three bytes each: nothing fits into a width of 1, yet the first character
    // is kept and the dots follow it. A single character, as in the next case, stays without dots.
    text->setString("\xE2\x82\xAC\xE2\x82\xAC");
    GameTool::CutTTFWidth(text, 1);
    EXPECT_EQ(text->getString(), "\xE2\x82\xAC..") << "the first character stays whole";
    text->setString("w");
    GameTool::CutTTFWidth(text, 1);
    EXPECT_EQ(text->getString(), "w");
    // A text beyond 511 bytes is cut whole, never read past a buffer.
    text->setString(std::string(800, 'w'));
    GameTool::CutTTFWidth(text, 100);
    EXPECT_LE(text->getContentSize().width, 100.0f);
    GameTool::CutTTFWidth(nullptr, 100);
    // Only the first 511 bytes take part: a width that would hold 550 characters keeps 510 of them.
    text->setString(std::string(550, 'w') + "..");
    // The limit is measured on the control itself, so the expected count does not depend on the
    // width of a letter in the font.
    const float wide = text->getContentSize().width;
    text->setString(std::string(600, 'w'));
    GameTool::CutTTFWidth(text, wide);
    EXPECT_EQ(text->getString(), std::string(510, 'w') + "..");
    text->release();
}

TEST(SnakeGameToolTest, GeometryAndDigitHelpers)
{
    const eng::Vec2 a(0, 0), b(10, 0), c(10, 10), d(0, 10);
    EXPECT_TRUE(GameTool::IsPointInMatrix(a, b, c, d, eng::Vec2(5, 5)));
    // A point right on an edge counts as inside.
    EXPECT_TRUE(GameTool::IsPointInMatrix(a, b, c, d, eng::Vec2(10, 5)));
    EXPECT_FALSE(GameTool::IsPointInMatrix(a, b, c, d, eng::Vec2(11, 5)));
    // The cross product of a-b and a-d: 10 * 10 - 0 * 0 = 100.
    EXPECT_FLOAT_EQ(GameTool::GetCross(a, b, d), 100.0f);
    int out[4] = {};
    // Only 1 and 8 are stored; 0 and 9 are passed over, and the result is the number of digits
    // written.
    EXPECT_EQ(GameTool::GetNum("1098", out), 2);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], 8);
    EXPECT_EQ(GameTool::SubSpace(" a b  c "), "abc");
}

TEST(SnakeGameToolTest, MillisecondClockFollowsTheWallClock)
{
    eng::test::Host host;
    // A quarter second is exact in binary, so the 250 milliseconds come out without rounding. The
    // result needs 64 bits.
    host.setWall(1767225600.25);
    EXPECT_EQ(GameTool::GetNowTime_MilliSecond_Phone(), 1767225600250LL);
}

TEST(SnakeGameToolTest, ScreenFittingOfATouchPanelAndANode)
{
    eng::test::Host wide({1600, 720}, {1600, 720});
    eng::Node* root = eng::Node::create();
    wide.add(root);
    eng::ui::Layout* touch = eng::ui::Layout::create();
    touch->setName("Panel_touch");
    touch->setContentSize(eng::Size(300, 100));
    root->addChild(touch);
    GameTool::SetScreen(root);
    // Only the height follows the window; the width of 300 stays.
    EXPECT_EQ(touch->getContentSize(), eng::Size(300, 720));

    eng::test::LogRecorder logs;
    // The panel has no child named Panel_touch, so this call can only log.
    GameTool::SetScreen(touch);
    EXPECT_TRUE(logs.contains("ERROR:: setScreen, not paneltouch!"));
    GameTool::SetScreenPos(nullptr, eng::Vec2(1, 1));
    EXPECT_TRUE(logs.contains("ERROR::setScreenPos Node is nil"));
    root->setPosition(eng::Vec2(10, 20));
    GameTool::SetScreenPos(root, eng::Vec2(0, -1));
    EXPECT_EQ(root->getPosition(), eng::Vec2(-150, 20)) << "margin 160 times the factor's second part";

    // The default window has no side margin, so even a factor of 1 leaves the node where it was.
    eng::test::Host narrow;
    eng::Node* node = eng::Node::create();
    node->setPosition(eng::Vec2(10, 20));
    GameTool::SetScreenPos(node, eng::Vec2(1, 1));
    EXPECT_EQ(node->getPosition(), eng::Vec2(10, 20));
}

TEST(SnakeGameToolTest, FloatingTipStaysTwoSecondsThenFades)
{
    eng::test::Host host;
    // ShowTips loads its layout by file name, so a small one with just the text child is saved in
    // the writable folder, and that folder is put at the front of the search paths.
    eng::test::LayoutNode root("TipsNode");
    root.type("Node").child(eng::test::LayoutNode("txt").type("Text").text("-"));
    eng::test::LayoutBuilder builder;
    builder.root(root);
    ASSERT_TRUE(builder.save(host.writableFile("ZIDI_TipsNode.csb")));
    eng::Files::getInstance()->addSearchPath(host.writablePath(), true);
    const std::size_t before = host.scene()->getChildren().size();
    GameTool::ShowTips("Well done");
    ASSERT_EQ(host.scene()->getChildren().size(), before + 1);
    eng::Node* tip = host.scene()->getChildren().back();
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    EXPECT_EQ(tip->getPosition(), eng::Vec2(win.width / 2, win.height * 2 / 3));
    auto* txt = dynamic_cast<eng::ui::Text*>(tip->getChildByName("txt"));
    ASSERT_NE(txt, nullptr);
    EXPECT_EQ(txt->getString(), "Well done");
    // At 1.9 seconds the tip is still there; by 2.3 it has faded and removed itself from the
    // scene.
    host.stepSeconds(1.9);
    EXPECT_EQ(host.scene()->getChildren().size(), before + 1);
    host.stepSeconds(0.4);
    EXPECT_EQ(host.scene()->getChildren().size(), before);
}

TEST(SnakeGameToolTest, PopInAndPanelSlides)
{
    eng::test::Host host;
    eng::Node* node = eng::Node::create();
    host.add(node);
    GameTool::ActionNode(node);
    // The start values are set by the call itself, before any frame runs: 51 is a fifth of full
    // opacity. Cascading makes the children fade along with the node.
    EXPECT_FLOAT_EQ(node->getScale(), 0.6f);
    EXPECT_EQ(node->getOpacity(), 51);
    EXPECT_TRUE(node->isCascadeOpacityEnabled());
    // The scale first swells past 1 and then comes back to exactly 1, so it is read once inside
    // the swell and once after it.
    host.stepSeconds(0.016 + 0.11 + 0.02);
    EXPECT_GT(node->getScale(), 1.0f);
    host.stepSeconds(0.1);
    EXPECT_FLOAT_EQ(node->getScale(), 1.0f);
    EXPECT_EQ(node->getOpacity(), 255);
    GameTool::ActionNode(nullptr);

    eng::ui::Layout* panel = eng::ui::Layout::create();
    host.add(panel);
    panel->setTouchEnabled(true);
    // The panel goes three rows of 40 down from the given point, 500 - 120 = 380, passing it by 10
    // before it settles. Touch is off until it has arrived.
    GameTool::ShowLayerAction(panel, eng::Vec2(100, 500), 40, 2, 10, true);
    EXPECT_FALSE(panel->isTouchEnabled());
    EXPECT_EQ(panel->getOpacity(), 0);
    EXPECT_EQ(panel->getPosition(), eng::Vec2(100, 500));
    host.stepSeconds(0.06 + 0.15 + 0.01);
    EXPECT_NEAR(panel->getPositionY(), 500 - 3 * 40 - 10, 1.5) << "overshoot below the target";
    host.stepSeconds(0.16);
    EXPECT_EQ(panel->getPosition(), eng::Vec2(100, 380));
    EXPECT_TRUE(panel->isTouchEnabled());
    EXPECT_EQ(panel->getOpacity(), 255);

    // Hiding starts from 380, where the first slide left the panel: it dips by 10 to 370, then
    // rises to the given point and turns invisible.
    GameTool::ShowLayerAction(panel, eng::Vec2(100, 500), 40, 0, 10, false);
    float lowest = panel->getPositionY();
    // The dip is short, so its lowest point is gathered over four small frames instead of read at
    // one moment.
    for (int frame = 0; frame < 4; ++frame) {
        host.step(1, 0.0125f);
        lowest = std::min(lowest, panel->getPositionY());
    }
    EXPECT_NEAR(lowest, 370, 2.0) << "first down by the overshoot";
    EXPECT_LT(panel->getOpacity(), 130);
    EXPECT_TRUE(panel->isVisible());
    host.stepSeconds(0.12);
    EXPECT_EQ(panel->getPosition(), eng::Vec2(100, 500));
    EXPECT_FALSE(panel->isVisible());
}

TEST(SnakeGameToolTest, ResizeBouncesAtItsEnds)
{
    eng::test::Host host;
    eng::ui::Layout* panel = eng::ui::Layout::create();
    host.add(panel);
    // Growing: ends 15 above the target, then settles back in three frames of 5.
    GameTool::ActionChangeSize(panel, 0.16f, eng::Size(100, 100), eng::Size(100, 260));
    EXPECT_EQ(panel->getContentSize(), eng::Size(100, 100));
    float highest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        host.step(1, 0.016f);
        highest = std::max(highest, panel->getContentSize().height);
    }
    EXPECT_EQ(panel->getActionByTag(GameTool::kChangeSizeTag), nullptr);
    EXPECT_GT(highest, panel->getContentSize().height + 14);
    // The peak is compared with the settled height and not with 260, so only the bounce of three
    // times 5 has to be exact.
    EXPECT_NEAR(highest - panel->getContentSize().height, 15.0f, 0.01f);

    // Shrinking: first rises by 20 in four frames, then shrinks.
    GameTool::ActionChangeSize(panel, 0.16f, eng::Size(100, 260), eng::Size(100, 100));
    std::vector<float> heights;
    for (int frame = 0; frame < 60; ++frame) {
        host.step(1, 0.016f);
        heights.push_back(panel->getContentSize().height);
    }
    ASSERT_GE(heights.size(), 6u);
    // The peak is the old height plus the rise, 260 + 20 = 280. The end is only required to lie
    // below the old height.
    EXPECT_FLOAT_EQ(*std::max_element(heights.begin(), heights.end()), 280.0f);
    EXPECT_LT(heights.back(), 260.0f);
    EXPECT_EQ(panel->getActionByTag(GameTool::kChangeSizeTag), nullptr);
    GameTool::ActionChangeSize(nullptr, 1, eng::Size(), eng::Size());
}

TEST(SnakeGameToolTest, SplittingStateRecordAndTreeWalk)
{
    eng::test::Host host;
    std::vector<std::string> parts;
    // Two separators in a row give an empty part, so the positions of the later parts hold.
    GameTool::CutString(parts, "a,b,,c", ",");
    EXPECT_EQ(parts, (std::vector<std::string>{"a", "b", "", "c"}));

    eng::test::LogRecorder logs;
    // The logged type is the given 3 plus 100, and all 15 characters of the text come through.
    GameTool::GuideSendCode(3, 7, 1, 2, "abcdefghijklmno", "d");
    EXPECT_TRUE(logs.contains(
        "send Code =================iDataType[103]iGameValue[7]iTempA[1]iTempB[2]szBuff[abcdefghijklmno]cBuffD[d]"));

    EXPECT_TRUE(GameTool::getSpineSlotsName(nullptr).empty());

    eng::Node* root = eng::Node::create();
    eng::Node* group = eng::Node::create();
    group->setName("group");
    group->addChild(eng::Sprite::create());
    root->addChild(group);
    root->addChild(eng::ui::Text::create("x", "", 20));
    host.add(root);
    // Drops the lines logged so far, so the count below covers just the walk over the tree.
    logs.clear();
    GameTool::ChildVisit(root);
    EXPECT_EQ(logs.count("ChildVisit-------->>>>>>>>>>>>>pTempNode = [group]"), 1);
    GameTool::ChildVisit(nullptr);
}

} // namespace
