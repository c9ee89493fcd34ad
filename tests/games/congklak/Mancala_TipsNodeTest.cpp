/*
 * Checks the size, line splitting and arrow of the tip bubble built by a static factory. Each test
 * value goes through CreateTipsNode, and the bubble and arrow are then found by name in the
 * returned node. Expected sizes are built from a measured line height, because fonts differ
 * between machines.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/2d/Node.h"
#include "games/congklak/Mancala_TipsNode.h"
#include "support/HostFixture.h"
#include "support/SheetFrames.h"

namespace {

using ns_mancala::Mancala_TipsNode;

class Mancala_TipsNodeTest : public eng::test::HostFixture {
protected:
    Mancala_TipsNodeTest()
    {
        eng::test::addSheets({"CKK_baseui.plist"});
    }
    static float lineHeight()
    {
        return eng::Label::createWithSystemFont("Ag", "Arial", 22)->getContentSize().height;
    }
    static eng::Node* bubbleOf(eng::Node* tip) { return tip->getChildByName(Mancala_TipsNode::kBubbleName); }
    // Marked lines become separate labels, while text wrapped by width stays in one label, so this
    // count tells the two ways apart.
    static int labels(eng::Node* bubble)
    {
        int n = 0;
        for (eng::Node* child : bubble->getChildren())
            n += dynamic_cast<eng::Label*>(child) ? 1 : 0;
        return n;
    }
};

TEST_F(Mancala_TipsNodeTest, LinesCutAtTheMarkOrWrappedAtTheWidth)
{
    const eng::Color3B colour(84, 100, 4);
    const float h = lineHeight();
    eng::Node* lines = Mancala_TipsNode::CreateTipsNode("one!@two two!@three", 22, colour, 1, 0, 40, 0, 700);
    ASSERT_NE(lines, nullptr);
    eng::Node* bubble = bubbleOf(lines);
    EXPECT_EQ(labels(bubble), 3);
    // One line, two more at 1.1 line heights and a margin of 0.4 above and below make four line
    // heights in all: 25 + 55 + 20 = 100 for a height of 25.
    EXPECT_NEAR(bubble->getContentSize().height, h + h * 1.1f * 2 + 2 * h * 0.4f, 0.5f);

    std::string longText;
    while (eng::Label::createWithSystemFont(longText, "Arial", 22)->getContentSize().width < 1500)
        longText += "seed ";
    eng::Node* wrapped = Mancala_TipsNode::CreateTipsNode(longText, 22, colour, 1, 0, 10000, 0, 700);
    bubble = bubbleOf(wrapped);
    EXPECT_EQ(labels(bubble), 1);
    // The text is held at 700 and the margins add one line height to the width.
    EXPECT_NEAR(bubble->getContentSize().width, 700 + h, 0.5f);
    EXPECT_GT(bubble->getContentSize().height, 2 * h) << "wrapped into more than one line";
    // The arrow in the middle of the bottom edge, the node's position where it points.
    eng::Node* arrow = bubble->getChildByName(Mancala_TipsNode::kArrowName);
    ASSERT_NE(arrow, nullptr);
    // The 10000 passed above is far beyond the bubble's width, yet the arrow sits in the middle.
    EXPECT_NEAR(arrow->getPosition().x, bubble->getContentSize().width / 2, 0.5f);
    EXPECT_EQ(arrow->getPosition().y, 0);
    EXPECT_NEAR(bubble->getAnchorPoint().x, 0.5f, 0.001f);

    eng::Node* narrow = Mancala_TipsNode::CreateTipsNode("short", 22, colour, 1, 0, 0, 0, 700);
    // A short text keeps its own width instead of filling the 700, and a 0 in the arrow argument
    // gives no arrow.
    EXPECT_LT(bubbleOf(narrow)->getContentSize().width, 700 + h);
    EXPECT_EQ(bubbleOf(narrow)->getChildByName(Mancala_TipsNode::kArrowName), nullptr);
    // Empty text gives no node at all, so a caller has to check for null before adding the result.
    EXPECT_EQ(Mancala_TipsNode::CreateTipsNode("", 22, colour, 1, 0, 40, 0, 700), nullptr);
}

} // namespace
