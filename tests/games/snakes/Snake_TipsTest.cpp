/*
 * Checks the two kinds of hint in the game: bubbles with an arrow, built by the static functions
 * of Snake_TipsNode, and the word tip, a single shared Snake_GameWordTips node that is shown,
 * replaced and closed. Expected sizes are computed from text measured at run time, so the checks
 * state the layout formulas and not fixed numbers of one font. Bubbles are returned to the test as
 * plain nodes, while the word tip attaches itself to a holder, which has to be on the screen. The
 * word tip outlives each test, so the fixture closes it at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "framework/TKGameLayer.h"
#include "games/snakes/Snake_GameWordTips.h"
#include "games/snakes/Snake_TipsNode.h"
#include "support/Recorders.h"
#include "tests/games/snakes/SnakeScreenFixture.h"

using ns_snake_chess::Snake_GameWordTips;
using ns_snake_chess::Snake_TipsNode;

namespace {

// Measures the text as one unwrapped line, with any "!@" markers still in it. Together with
// lineWidth it supplies the base values for the size formulas below.
float lineHeight(const std::string& text, float size)
{
    return eng::Label::createWithSystemFont(text, "Arial", size)->getContentSize().height;
}
float lineWidth(const std::string& text, float size)
{
    return eng::Label::createWithSystemFont(text, "Arial", size)->getContentSize().width;
}

class SnakeTipsTest : public snaketest::SnakeScreenFixture {
protected:
    // The layer is put into the running host because a tip refuses a holder that isn't on the
    // screen.
    SnakeTipsTest()
    {
        parent = TKGameLayer::create();
        host.add(parent, 5);
    }
    // The word tip is shared by all tests, so one left open would still hang on this fixture's
    // layer when the next test starts.
    ~SnakeTipsTest() override { tips()->CloseGameWordTips(false); }
    static Snake_GameWordTips* tips() { return Snake_GameWordTips::sharedGameWordTips(); }
    // Collects the box's direct label children in child order, which the position checks take as
    // top to bottom. A box must be open when this is called.
    std::vector<eng::Label*> lines() const
    {
        std::vector<eng::Label*> found;
        for (eng::Node* child : tips()->GetBox()->getChildren())
            if (auto* label = dynamic_cast<eng::Label*>(child))
                found.push_back(label);
        return found;
    }
    TKGameLayer* parent = nullptr;
};

TEST_F(SnakeTipsTest, BubblesLoadTheLayoutOfTheirSideAndFitTheText)
{
    const char* names[] = {"TipsNodeDown.csb", "TipsNodeUp.csb", "TipsNodeLeft.csb", "TipsNodeRight.csb"};
    for (int direction = 0; direction < 4; ++direction)
        EXPECT_STREQ(Snake_TipsNode::LayoutOf(direction), names[direction]);
    eng::test::LogRecorder log;
    // Directions run from 0 to 3; the values just outside on both sides must give no node and
    // leave a log entry.
    EXPECT_EQ(Snake_TipsNode::CreateTipsNodeWithCsb("tip", 4, 22, 300), nullptr);
    EXPECT_EQ(Snake_TipsNode::CreateTipsNodeWithCsb("tip", -1, 22, 300), nullptr);
    EXPECT_TRUE(log.contains("CreateTipsNodeWithCsb direction = [4]"));

    const float layoutWidth = eng::LayoutLoader::createNode("TipsNodeDown.csb")->getChildByName("Text_1")->getContentSize().width;
    // Makes sure "Hi" is narrower than the layout's own text; otherwise the minimum width checked
    // below would never come into play.
    ASSERT_GT(layoutWidth, lineWidth("Hi", 22));
    eng::Node* down = Snake_TipsNode::CreateTipsNodeWithCsb("Hi", 0, 22, 300);
    ASSERT_NE(down, nullptr);
    auto* text = dynamic_cast<eng::ui::Text*>(down->getChildByName("Text_1"));
    auto* picture = dynamic_cast<eng::ui::ImageView*>(down->getChildByName("img_down"));
    ASSERT_TRUE(text && picture);
    EXPECT_EQ(text->getString(), "Hi");
    EXPECT_FLOAT_EQ(text->getTextAreaSize().width, layoutWidth) << "never narrower than the layout's text";
    const float h = lineHeight("Hi", 22);
    // The picture is the text area plus 50 in each dimension.
    EXPECT_FLOAT_EQ(picture->getContentSize().width, layoutWidth + 50);
    EXPECT_FLOAT_EQ(picture->getContentSize().height, text->getTextAreaSize().height + 50);
    EXPECT_FLOAT_EQ(text->getTextAreaSize().height, h);
    // For a picture of height H the downward bubble puts it at -H / 2 and the text 3 above that.
    // The upward bubble mirrors the picture to +H / 2.
    EXPECT_FLOAT_EQ(picture->getPositionY(), -picture->getContentSize().height / 2);
    EXPECT_FLOAT_EQ(text->getPositionY(), -picture->getContentSize().height / 2 + 3);

    eng::Node* up = Snake_TipsNode::CreateTipsNodeWithCsb("Hi", 1, 22, 300);
    auto* upPicture = up->getChildByName("img_down");
    EXPECT_FLOAT_EQ(upPicture->getPositionY(), upPicture->getContentSize().height / 2);

    eng::Node* left = Snake_TipsNode::CreateTipsNodeWithCsb("Hi", 2, 22, 300);
    const float leftWidth = left->getChildByName("img_down")->getContentSize().width;
    // The text is shifted off the picture's middle to make room for the arrow, by different
    // amounts on the two sides. The right bubble can be checked with leftWidth because the same
    // text gives the same width.
    EXPECT_NEAR(left->getChildByName("Text_1")->getPositionX(), leftWidth / 2 + 9.66f, 1e-3);
    EXPECT_FLOAT_EQ(left->getChildByName("img_down")->getPositionY(), 0) << "side bubbles keep their height";
    eng::Node* right = Snake_TipsNode::CreateTipsNodeWithCsb("Hi", 3, 22, 300);
    EXPECT_NEAR(right->getChildByName("Text_1")->getPositionX(), -leftWidth / 2 - 11.19f, 1e-3);
}

TEST_F(SnakeTipsTest, BubbleTextsSplitAtTheMarkerOrWrapAtTheWidth)
{
    const std::string parts = "one!@two!@three";
    eng::Node* split = Snake_TipsNode::CreateTipsNodeWithCsb(parts, 1, 22, 300);
    auto* text = dynamic_cast<eng::ui::Text*>(split->getChildByName("Text_1"));
    const float d = lineHeight(parts, 22);
    EXPECT_FLOAT_EQ(text->getTextAreaSize().width, 300);
    // Two markers make three lines: the first takes d and each further one 1.1 * d, 3.2 * d in
    // all.
    EXPECT_NEAR(text->getTextAreaSize().height, d + 1.1f * d * 2, 1e-3);
    EXPECT_EQ(text->getString(), parts) << "the markers stay in the text";

    // Twelve words without a marker, so any extra height can come from wrapping at 300 alone.
    std::string longText;
    for (int word = 0; word < 12; ++word)
        longText += "words ";
    eng::Node* wrapped = Snake_TipsNode::CreateTipsNodeWithCsb(longText, 1, 22, 300);
    auto* wrappedText = dynamic_cast<eng::ui::Text*>(wrapped->getChildByName("Text_1"));
    EXPECT_FLOAT_EQ(wrappedText->getTextAreaSize().width, 300);
    EXPECT_GE(wrappedText->getTextAreaSize().height, 2 * lineHeight("w", 22));
}

TEST_F(SnakeTipsTest, DrawnBubblesUseTheSnakesPicturesAndNoMinimumHeight)
{
    // The arrow's frame is looked up by name further down, so the sheet has to be in the cache.
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("gameui/GameUI.plist");
    const eng::Color3B colour(177, 80, 46);
    EXPECT_EQ(Snake_TipsNode::CreateTipsNode("", 22, colour, 1, 0, 10000, 0, 300), nullptr);

    const float D = lineHeight("Go", 22);
    // Directions are numbered differently here than in CreateTipsNodeWithCsb: 0 there loads the
    // downward layout, but here it anchors the bubble at its left edge.
    eng::Node* up = Snake_TipsNode::CreateTipsNode("Go", 22, colour, 1, 1, 10000, 6, 300);
    ASSERT_NE(up, nullptr);
    auto* bg = dynamic_cast<eng::Scale9Sprite*>(up->getChildByName("bg"));
    ASSERT_NE(bg, nullptr);
    const eng::Size size = bg->getPreferredSize();
    EXPECT_NEAR(size.width, D + lineWidth("Go", 22), 1e-3);
    // The margins take 2 * D and the single line D, so the background is exactly three line
    // heights tall.
    EXPECT_NEAR(size.height, 2 * D + D, 1e-3) << "no minimum height";
    eng::Label* label = nullptr;
    for (eng::Node* child : bg->getChildren())
        if (auto* found = dynamic_cast<eng::Label*>(child))
            label = found;
    ASSERT_NE(label, nullptr);
    // With a height of 3 * D this comes to 2.3 * D - 10.
    EXPECT_NEAR(label->getPositionY(), size.height - D + 0.3f * D - 10, 1e-3);
    auto* arrow = dynamic_cast<eng::Sprite*>(bg->getChildByName("arrow"));
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->isFrameDisplayed(eng::SpriteFrameCache::getInstance()->getSpriteFrameByName("gameui/sal_game_tips1_bg2.png")));
    EXPECT_EQ(arrow->getPosition(), eng::Vec2(size.width / 2, -1)) << "no arrow-mode shift on the bottom";
    EXPECT_NEAR(bg->getAnchorPoint().x, 0.5f, 1e-4);
    host.add(up);
    // The bubble must be in the running scene for its action to play. After 0.4 s it has risen by
    // the 6 that was passed to CreateTipsNode.
    host.stepSeconds(0.4);
    EXPECT_NEAR(up->getPositionY(), 6, 1e-3) << "bobs like the battle-ship bubble";

    const std::string parts = "one!@three";
    eng::Node* left = Snake_TipsNode::CreateTipsNode(parts, 22, colour, 0, 0, 20, 0, 300);
    auto* leftBg = dynamic_cast<eng::Scale9Sprite*>(left->getChildByName("bg"));
    const float d = lineHeight(parts, 22);
    // Two lines give 2 * d + d + 1.1 * d = 4.1 * d. Unlike the layout bubble, which keeps its
    // markers in one text, this one makes a separate label for each part.
    EXPECT_NEAR(leftBg->getPreferredSize().height, 2 * d + d + 1.1f * d, 1e-3);
    std::vector<float> tops;
    for (eng::Node* child : leftBg->getChildren())
        if (dynamic_cast<eng::Label*>(child))
            tops.push_back(child->getPositionY());
    ASSERT_EQ(tops.size(), 2u);
    EXPECT_NEAR(tops[0], leftBg->getPreferredSize().height - d, 1e-3);
    EXPECT_NEAR(tops[0] - tops[1], 1.1f * d, 1e-3);
    EXPECT_EQ(leftBg->getAnchorPoint(), eng::Vec2(0, 0.5f));
    EXPECT_FLOAT_EQ(leftBg->getChildByName("arrow")->getRotation(), 90);

    // In direction 3 the mode is subtracted from the arrow's height, so mode 1 lowers it by 1,
    // whereas direction 1 above shows no such shift.
    for (int mode : {0, 1}) {
        eng::Node* top = Snake_TipsNode::CreateTipsNode("Go", 22, colour, 3, mode, 20, 0, 300);
        auto* topBg = dynamic_cast<eng::Scale9Sprite*>(top->getChildByName("bg"));
        eng::Node* topArrow = topBg->getChildByName("arrow");
        EXPECT_FLOAT_EQ(topArrow->getRotation(), 180);
        EXPECT_NEAR(topArrow->getPositionY(), topBg->getPreferredSize().height - float(mode), 1e-3);
    }
}

TEST_F(SnakeTipsTest, WordTipBoxesFollowTheTextMetrics)
{
    // A line count of 0 stands for text that wraps by width; how many lines that gives depends on
    // the font, so more than one is all that is checked.
    struct Case {
        std::string text;
        int lines;
    };
    const std::string wide(60, 'W');
    // Guards the wrapping case: if sixty letters fitted into 670, the text would stay on one line
    // and the case would test nothing.
    ASSERT_GT(lineWidth(wide, 24), 670);
    const Case cases[] = {{"first!@second part!@third", 3}, {"short", 1}, {wide, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        tips()->ShowGameWordTips(c.text.c_str(), ns_snake_chess::WORD_TIPS_TYPE0, parent, 2, eng::Vec2(), 1000, nullptr);
        ASSERT_EQ(tips()->getParent(), parent);
        const float h = lineHeight(c.text, 24);
        const eng::Size box = tips()->GetBox()->getContentSize();
        const std::vector<eng::Label*> labels = lines();
        if (c.lines == 3) {
            ASSERT_EQ(labels.size(), 3u);
            // The widest part, here the second, sets the width. Unsplit text follows other rules:
            // a short one gets the full 670, and one wider than 670 gets its whole unwrapped
            // width, each plus 3 * h.
            EXPECT_NEAR(box.width, 3 * h + lineWidth("second part", 24), 1e-3);
            // The formula adds up to 4.8 * h, so the floor of 120 takes over for line heights
            // under 25.
            EXPECT_NEAR(box.height, std::max(120.0f, 2 * 0.8f * h + h + 2.2f * h), 1e-3);
            // The first line sits 0.8 * h below the top edge and each next one 1.1 * h lower.
            for (std::size_t i = 0; i < 3; ++i)
                EXPECT_NEAR(labels[i]->getPositionY(), box.height - 0.8f * h - 1.1f * h * float(i), 1e-3);
        } else if (c.lines == 1) {
            ASSERT_EQ(labels.size(), 1u);
            EXPECT_NEAR(box.width, 670 + 3 * h, 1e-3);
            EXPECT_FLOAT_EQ(box.height, 120) << "never under 120 high";
        } else {
            EXPECT_GT(labels.size(), 1u) << "wrapped";
            EXPECT_NEAR(box.width, lineWidth(c.text, 24) + 3 * h, 1e-3);
        }
        for (eng::Label* label : labels) {
            EXPECT_EQ(label->getOpacity(), 200);
            EXPECT_EQ(label->getTextColor(), eng::Color4B(177, 80, 46, 255));
        }
    }
    tips()->ShowGameWordTips("type one", ns_snake_chess::WORD_TIPS_TYPE1, parent, 2, eng::Vec2(0, 5), 1000, nullptr);
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_FLOAT_EQ(lines()[0]->getSystemFontSize(), 35);
    EXPECT_EQ(lines()[0]->getTextColor(), eng::Color4B(254, 255, 222, 255));
    EXPECT_EQ(tips()->getPosition(), eng::Vec2(0, 5)) << "only (0, 0) centres";
    tips()->ShowGameWordTips("centre", ns_snake_chess::WORD_TIPS_TYPE0, parent, 2, eng::Vec2(), 1000, nullptr);
    EXPECT_EQ(tips()->getPosition(), eng::Vec2(winSize().width / 2, winSize().height / 2));
}

TEST_F(SnakeTipsTest, TipsCloseOnTheTickTheirSecondsRunOut)
{
    struct Case {
        float seconds;
        int tick;
    };
    // Time is checked on whole-second ticks, so 1.5 s is still running at tick 1 and closes at
    // tick 2, the same as 2 s.
    for (const Case& c : {Case{1, 1}, Case{1.5f, 2}, Case{2, 2}}) {
        SCOPED_TRACE(c.seconds);
        tips()->ShowGameWordTips("tip", ns_snake_chess::WORD_TIPS_TYPE0, parent, c.seconds, eng::Vec2(), 1000, nullptr);
        // Stops half a second before the closing tick; the next steps go 0.05 s past it and then
        // beyond the fade.
        host.stepSeconds(c.tick - 0.5);
        EXPECT_EQ(tips()->getParent(), parent);
        host.stepSeconds(0.55);
        host.stepSeconds(0.25); // the 0.2 s fade
        EXPECT_EQ(tips()->getParent(), nullptr) << "closed on tick " << c.tick;
    }
}

TEST_F(SnakeTipsTest, ANewTipReplacesTheOldAtOnceAndPictureTipsShowTheirFrame)
{
    tips()->ShowGameWordTips("old", ns_snake_chess::WORD_TIPS_TYPE0, parent, 2, eng::Vec2(), 1000, nullptr);
    eng::Node* oldBox = tips()->GetBox();
    // Keeps the old box alive after the tip drops it, so that its parent can still be read. The
    // release below balances this.
    oldBox->retain();
    tips()->ShowGameWordTips2(1, parent, 1, eng::Vec2(), 1000, nullptr);
    EXPECT_EQ(oldBox->getParent(), nullptr) << "the old box went without a fade";
    oldBox->release();
    ASSERT_NE(tips()->GetBox(), nullptr);
    auto* image = dynamic_cast<eng::ui::ImageView*>(eng::test::findOne(tips()->GetBox(), "Image_2"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getTextureFile(), "sal_event_txt_again.png");
    tips()->ShowGameWordTips2(2, parent, 1, eng::Vec2(), 1000, nullptr);
    // Looked up again because the replaced tip brought a new box, and the earlier image went with
    // the old one.
    image = dynamic_cast<eng::ui::ImageView*>(eng::test::findOne(tips()->GetBox(), "Image_2"));
    EXPECT_EQ(image->getTextureFile(), "sal_event_txt_sixagain.png");
    // Covers the tip's 1 s and the 0.2 s fade.
    host.stepSeconds(1.3);
    EXPECT_EQ(tips()->getParent(), nullptr);
}

TEST_F(SnakeTipsTest, ATipWithoutAHolderOrWithOneOffTheScreenShowsNothing)
{
    eng::test::LogRecorder log;
    tips()->ShowGameWordTips("lost", ns_snake_chess::WORD_TIPS_TYPE0, nullptr, 2, eng::Vec2(), 1000, nullptr);
    EXPECT_EQ(tips()->getParent(), nullptr);
    EXPECT_TRUE(log.contains("without owner or parent"));
    TKGameLayer* offScreen = TKGameLayer::create();
    // Without a parent as the last argument the owner has to hold the tip itself, and this one was
    // never added to the host.
    tips()->ShowGameWordTips("lost", ns_snake_chess::WORD_TIPS_TYPE0, offScreen, 2, eng::Vec2(), 1000, nullptr);
    EXPECT_EQ(tips()->getParent(), nullptr);
    tips()->ShowGameWordTips("owned", ns_snake_chess::WORD_TIPS_TYPE0, offScreen, 2, eng::Vec2(), 1000, parent);
    EXPECT_EQ(tips()->getParent(), parent) << "the parent holds it, the owner is only stored";
    EXPECT_EQ(tips()->GetOwner(), offScreen);
}

TEST_F(SnakeTipsTest, AHolderThatLeavesIsForgotten)
{
    TKGameLayer* holder = TKGameLayer::create();
    host.add(holder, 6);
    tips()->ShowGameWordTips("tip", ns_snake_chess::WORD_TIPS_TYPE0, holder, 2, eng::Vec2(), 1000, nullptr);
    ASSERT_EQ(tips()->GetHolder(), holder);
    // Takes the holder away without closing the tip, so the tip has to let go of it by itself; a
    // kept pointer would refer to a layer that may already be destroyed.
    holder->removeFromParent();
    host.step();
    EXPECT_EQ(tips()->getParent(), nullptr) << "the holder's exit took the tip with it";
    EXPECT_EQ(tips()->GetHolder(), nullptr);
    EXPECT_EQ(tips()->GetBox(), nullptr);
    // Closing when nothing is open must leave the shared node usable, which the following tip
    // proves.
    tips()->CloseGameWordTips(true);
    tips()->ShowGameWordTips("next", ns_snake_chess::WORD_TIPS_TYPE0, parent, 2, eng::Vec2(), 1000, nullptr);
    EXPECT_EQ(tips()->getParent(), parent);
}

} // namespace
