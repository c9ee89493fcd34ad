#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Text.h"
#include "games/snakes/GameTool.h"
#include "support/Host.h"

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
    EXPECT_FLOAT_EQ(GameTool::GetScreenSubWidth(), 160.0f);
}

TEST(SnakeGameToolTest, AnglesOfEveryQuadrant)
{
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
    text->retain();
    const float whole = text->getContentSize().width;
    GameTool::CutTTFWidth(text, whole + 1);
    EXPECT_EQ(text->getString(), "abcdefghij") << "fits: unchanged";
    GameTool::CutTTFWidth(text, whole / 2);
    const std::string cut = text->getString();
    ASSERT_GE(cut.size(), 3u);
    EXPECT_EQ(cut.substr(cut.size() - 2), "..");
    EXPECT_LE(text->getContentSize().width, whole / 2);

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
    text->release();
}

TEST(SnakeGameToolTest, GeometryAndDigitHelpers)
{
    const eng::Vec2 a(0, 0), b(10, 0), c(10, 10), d(0, 10);
    EXPECT_TRUE(GameTool::IsPointInMatrix(a, b, c, d, eng::Vec2(5, 5)));
    EXPECT_TRUE(GameTool::IsPointInMatrix(a, b, c, d, eng::Vec2(10, 5)));
    EXPECT_FALSE(GameTool::IsPointInMatrix(a, b, c, d, eng::Vec2(11, 5)));
    EXPECT_FLOAT_EQ(GameTool::GetCross(a, b, d), 100.0f);
    int out[4] = {};
    EXPECT_EQ(GameTool::GetNum("1098", out), 2);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], 8);
    EXPECT_EQ(GameTool::SubSpace(" a b  c "), "abc");
}

TEST(SnakeGameToolTest, MillisecondClockFollowsTheWallClock)
{
    eng::test::Host host;
    host.setWall(1767225600.25);
    EXPECT_EQ(GameTool::GetNowTime_MilliSecond_Phone(), 1767225600250LL);
}

} // namespace
