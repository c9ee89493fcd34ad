/*
 * Checks the text bubbles and the prompt strip: their size, line breaks, arrow and movement over
 * time. Expected sizes are computed from labels measured here with the same text and font size, so
 * they follow the font in use rather than fixed numbers. The nodes come from static create
 * functions and are inspected through named children. Those that move or count are added to the
 * host, whose stepped clock drives them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "games/battle_ship/Chip_TipsNode.h"
#include "support/SheetFrames.h"
#include "tests/games/battle_ship/ChipScreenFixture.h"

namespace chipscreens {
namespace {

using ns_battle_ship::Chip_TipsNode;
using ns_battle_ship::Chip_TipsNodeRect;

const eng::Color3B kWhite(255, 255, 255);

// Measures a throwaway label; the tests multiply this height to get the expected padding, line
// spacing and positions.
float lineHeight(const std::string& text, int size)
{
    return eng::Label::createWithSystemFont(text, "Arial", float(size))->getContentSize().height;
}
float lineWidth(const std::string& text, int size)
{
    return eng::Label::createWithSystemFont(text, "Arial", float(size))->getContentSize().width;
}

// Keeps the order of the children, which the two-line test relies on to take the first label as
// the upper line.
std::vector<eng::Label*> labelsOf(eng::Node* bg)
{
    std::vector<eng::Label*> labels;
    for (eng::Node* child : bg->getChildren())
        if (auto* label = dynamic_cast<eng::Label*>(child))
            labels.push_back(label);
    return labels;
}

class ChipTipsNodeTest : public ChipScreenFixture {
protected:
    ChipTipsNodeTest()
    {
        addGameSheets();
    }
    static eng::Scale9Sprite* bg(eng::Node* root) { return dynamic_cast<eng::Scale9Sprite*>(root->getChildByName("bg")); }
};

TEST_F(ChipTipsNodeTest, BubblesAreSizedToTheirTextWithAtLeastSixtyPoints)
{
    // Empty text makes no bubble at all, so callers of either create function must expect null.
    EXPECT_EQ(Chip_TipsNode::CreateTipsNode("", 24, kWhite, 1, 0, 85, 6, 110), nullptr);
    EXPECT_EQ(Chip_TipsNode::CreateTipsNode2("", 24, kWhite, 0, 0, 0, 0, 500), nullptr);

    const float D = lineHeight("Go", 20);
    eng::Node* shortTip = Chip_TipsNode::CreateTipsNode("Go", 20, kWhite, 1, 0, 0, 0, 300);
    ASSERT_NE(shortTip, nullptr);
    // One line needs 1.2 line heights for the text plus one for the padding. With a line height of
    // 23 that is 50.6, which the minimum raises to 60. The assertion below makes sure the minimum
    // really applies in this test.
    const float computed = 1.2f * D + D;
    ASSERT_LT(computed, 60.0f);
    EXPECT_FLOAT_EQ(bg(shortTip)->getPreferredSize().height, 60.0f);
    EXPECT_FLOAT_EQ(bg(shortTip)->getPreferredSize().width, D + lineWidth("Go", 20) + 10);
    const std::vector<eng::Label*> one = labelsOf(bg(shortTip));
    ASSERT_EQ(one.size(), 1u);
    const float extra = 60 - computed;
    // The missing height is shared out, half of it above the text. With a line height of 23 the
    // extra is 9.4 and the label sits at 60 - 9.2 - 4.7 - 5 + 2.76 = 43.86.
    EXPECT_NEAR(one[0]->getPositionY(), 60 - 0.4f * D - extra / 2 - 5 + 0.12f * D, 0.01f) << "pushed down";

    // The two create functions differ in the fixed part of the width: 10 points for the first, 20
    // for the second.
    struct Case {
        bool prompt;
        float pad;
    } cases[] = {{false, 10}, {true, 20}};
    // The "!@" marks the line break and shows up in neither line.
    const std::string text = "Fire!@Place your ships";
    for (const Case& c : cases) {
        eng::Node* tip = c.prompt ? Chip_TipsNode::CreateTipsNode2(text, 24, kWhite, 0, 0, 0, 0, 500)
                                  : Chip_TipsNode::CreateTipsNode(text, 24, kWhite, 0, 0, 0, 0, 500);
        const float d = lineHeight(text, 24);
        const std::vector<eng::Label*> lines = labelsOf(bg(tip));
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0]->getString(), "Fire");
        EXPECT_EQ(lines[1]->getString(), "Place your ships");
        EXPECT_NEAR(lines[0]->getPositionY() - lines[1]->getPositionY(), 1.1f * d, 0.01f);
        EXPECT_FLOAT_EQ(lines[0]->getPositionX(), bg(tip)->getPreferredSize().width / 2) << "centred";
        // The wider line sets the width, cut to whole points: a line height of 28 and a text width
        // of 180.6 give 28 + 180 + 10 = 218 for the first kind.
        EXPECT_FLOAT_EQ(bg(tip)->getPreferredSize().width,
                        d + float(int(lineWidth("Place your ships", 24))) + c.pad);
    }
}

TEST_F(ChipTipsNodeTest, ArrowsSitOnTheirSideAndBubblesBob)
{
    // The position 10000 stands for the middle of the edge, so the arrow lands at half the width
    // instead of far outside.
    eng::Node* middle = Chip_TipsNode::CreateTipsNode("Purse", 24, kWhite, 1, 0, 10000, 0, 200);
    const float w = bg(middle)->getPreferredSize().width;
    eng::Node* arrow = bg(middle)->getChildByName("arrow");
    ASSERT_NE(arrow, nullptr);
    EXPECT_FLOAT_EQ(arrow->getPositionX(), w / 2);
    EXPECT_EQ(bg(middle)->getAnchorPoint(), eng::Vec2(0.5f, 0));

    // The anchor lies on the edge that has the arrow, as a fraction of the bubble. The width
    // measured above serves here too because text and font size are the same. In the last case 20
    // + 50 gives 70 points along the bottom.
    struct Case {
        int direction, mode, pos;
        eng::Vec2 anchor;
        bool arrowShown;
    } cases[] = {
        {0, 0, 18, {0, 0.5f}, true},
        {2, 0, 135, {1, 0.5f}, false}, // the right-side picture points by itself
        {3, 0, 30, {30 / w, 1}, true},
        {1, 1, 20, {70 / w, 0}, true}, // mode 1 moves a bottom arrow 50 to the right
    };
    for (const Case& c : cases) {
        eng::Node* tip = Chip_TipsNode::CreateTipsNode("Purse", 24, kWhite, c.direction, c.mode, c.pos, 0, 200);
        EXPECT_NEAR(bg(tip)->getAnchorPoint().x, c.anchor.x, 0.001f) << c.direction;
        EXPECT_NEAR(bg(tip)->getAnchorPoint().y, c.anchor.y, 0.001f) << c.direction;
        ASSERT_NE(bg(tip)->getChildByName("arrow"), nullptr);
        EXPECT_EQ(bg(tip)->getChildByName("arrow")->isVisible(), c.arrowShown) << c.direction;
    }

    // Position 0 means no arrow, and the bubble is then anchored at its centre. The 6 is the
    // height of the bob: up by about 0.4 s and back down by 1 s.
    eng::Node* still = Chip_TipsNode::CreateTipsNode("Purse", 24, kWhite, 1, 0, 0, 6, 200);
    EXPECT_EQ(bg(still)->getChildByName("arrow"), nullptr);
    EXPECT_EQ(bg(still)->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    host.add(still);
    host.stepSeconds(0.4);
    EXPECT_NEAR(still->getPositionY(), 6, 0.3f) << "up";
    host.stepSeconds(0.6);
    EXPECT_NEAR(still->getPositionY(), 0, 0.3f) << "and back";
}

TEST_F(ChipTipsNodeTest, PromptStripCountsDownThenShakesAndFadesAfterItsLifeTime)
{
    // Starts at 3 s with the figure shown; the life time of 0 means that the strip does not remove
    // itself.
    eng::Node* strip = Chip_TipsNodeRect::CreateTipsNodeRect("Place your ships", 3, true, 0);
    host.add(strip);
    auto* time = dynamic_cast<eng::ui::TextBMFont*>(strip->getChildByName("txt_time"));
    auto* text = dynamic_cast<eng::ui::Text*>(strip->getChildByName("txt_concent"));
    ASSERT_NE(time, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Place your ships");
    EXPECT_FLOAT_EQ(text->getPositionX(), -35);
    EXPECT_TRUE(time->isVisible());
    std::vector<std::string> shown{time->getString()};
    for (int i = 0; i < 3; ++i) {
        host.stepSeconds(1.0);
        shown.push_back(time->getString());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
    bool turned = false;
    // Looks at the rotation on every frame, because a shake passes through 0 and a single sample
    // could miss it.
    for (int i = 0; i < 30; ++i) {
        host.step();
        turned = turned || time->getRotation() != 0;
    }
    EXPECT_TRUE(turned) << "shakes at 0";
    host.stepSeconds(2);
    EXPECT_EQ(time->getString(), "0");

    eng::Node* plain = Chip_TipsNodeRect::CreateTipsNodeRect("Wait", 5, false, 2);
    host.add(plain);
    EXPECT_FALSE(plain->getChildByName("txt_time")->isVisible()) << "no figure";
    // Holds a reference so that the node can still be asked for its parent after the strip has
    // removed itself from the scene.
    eng::RefPtr<eng::Node> kept(plain);
    // With a life time of 2 s the strip is still attached at 2.1 s, while it fades, and detached
    // by 2.6 s.
    host.stepSeconds(2.1);
    EXPECT_NE(plain->getParent(), nullptr);
    host.stepSeconds(0.5);
    EXPECT_EQ(plain->getParent(), nullptr) << "gone after 2.5 s";
}

} // namespace
} // namespace chipscreens
