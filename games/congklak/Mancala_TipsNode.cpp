/*
 * Measures the text first, sizes the bubble from that, then adds labels, arrow and bounce to one
 * new node. The measuring labels come from the same helper as the shown ones, so both agree on
 * font and wrapping. Nothing is kept between calls, and the bounce already runs as an action on
 * the node the caller receives.
 */
#include "games/congklak/Mancala_TipsNode.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/2d/Label.h"
#include "engine/2d/Node.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "framework/BaseGlobal.h"

namespace ns_mancala {

namespace {

// A width of 0 leaves the text unwrapped, while the height of 0 lets the label grow as tall as its
// lines need.
eng::Label* TextLabel(const std::string& text, int fontSize, float width)
{
    return eng::Label::createWithSystemFont(text, "Arial", static_cast<float>(fontSize), eng::Size(width, 0),
                                            eng::TextHAlignment::CENTER);
}

// Also moves the bubble's anchor. On sides 0 to 2 it lands on the arrow, so the caller places the
// tip by the point it points at: width 200 and arrowPos 50 on side 1 give an anchor of 50 / 200 =
// 0.25.
void PlaceArrow(eng::Node* bubble, int side, int flag, int arrowPos, eng::Size size)
{
    eng::Sprite* arrow = eng::Sprite::createWithSpriteFrameName("CKK_xsyd_tips_bg_j.png");
    if (!arrow)
        arrow = eng::Sprite::create();
    arrow->setName(Mancala_TipsNode::kArrowName);
    bubble->addChild(arrow);
    // From 10000 up the number is no position but a request for the middle.
    const float x = arrowPos >= 10000 ? size.width / 2 : static_cast<float>(arrowPos);
    switch (side) {
    case 0:
        arrow->setPosition(eng::Vec2(0, size.height / 2));
        arrow->setRotation(90);
        bubble->setAnchorPoint(eng::Vec2(0, 0.5f));
        break;
    case 1:
        arrow->setPosition(eng::Vec2(x, 0));
        bubble->setAnchorPoint(eng::Vec2(x / size.width, 0));
        break;
    case 2:
        arrow->setPosition(eng::Vec2(size.width, size.height / 2));
        arrow->setRotation(-90);
        bubble->setAnchorPoint(eng::Vec2(1, 0.5f));
        break;
    case 3:
        arrow->setPosition(eng::Vec2(x, flag == 0 ? size.height : size.height - 1));
        arrow->setRotation(180);
        bubble->setAnchorPoint(eng::Vec2(x / size.width, 0));
        break;
    default:
        arrow->setPosition(eng::Vec2());
        break;
    }
}

// The move leads away from the arrow's edge. An unknown side gives a zero move, so the action runs
// without shifting anything.
eng::Vec2 BounceBy(int side, float bounce)
{
    switch (side) {
    case 0: return eng::Vec2(bounce, 0);
    case 1: return eng::Vec2(0, bounce);
    case 2: return eng::Vec2(-bounce, 0);
    case 3: return eng::Vec2(0, -bounce);
    default: return eng::Vec2();
    }
}

} // namespace

eng::Node* Mancala_TipsNode::CreateTipsNode(const std::string& text, int fontSize, eng::Color3B colour, int side,
                                            int flag, int arrowPos, int bounce, int maxWidth)
{
    if (text.empty())
        return nullptr;
    eng::Node* node = eng::Node::create();
    node->setCascadeColorEnabled(true);
    node->setCascadeOpacityEnabled(true);
    eng::Scale9Sprite* bubble =
        eng::Scale9Sprite::createWithSpriteFrameName("CKK_xsyd_tips_bg.png", eng::Rect(20, 20, 2, 2));
    if (!bubble)
        bubble = eng::Scale9Sprite::create();
    bubble->setName(kBubbleName);
    node->addChild(bubble);

    // Used for measuring only: its height is the unit for line spacing and padding.
    eng::Label* whole = TextLabel(text, fontSize, 0);
    const float lineHeight = whole->getContentSize().height;
    std::vector<std::string> lines;
    float width = 0;
    float textHeight = 0;
    if (text.find("!@") != std::string::npos) {
        BaseGlobal::CutString(lines, text, "!@");
        // The first line counts once and each further one 1.1 times: three lines of height 20 give
        // 20 + 2 * 22 = 64.
        textHeight = lines.empty() ? 0 : lineHeight + lineHeight * 1.1f * static_cast<float>(lines.size() - 1);
        for (const std::string& line : lines)
            width = std::max(width, std::floor(TextLabel(line, fontSize, 0)->getContentSize().width));
    } else {
        const float natural = std::floor(whole->getContentSize().width);
        // maxWidth limits only text without "!@"; cut text is as wide as its widest line.
        width = natural < maxWidth ? natural : static_cast<float>(maxWidth);
        textHeight = TextLabel(text, fontSize, width)->getContentSize().height;
    }
    // With a line height of 20 the pad is 8, so text 64 high gets a bubble 80 high and 20 wider
    // than the text.
    const float pad = lineHeight * 0.4f;
    const eng::Size size(width + lineHeight, textHeight + 2 * pad);
    bubble->setPreferredSize(size);

    if (lines.empty()) {
        eng::Label* label = TextLabel(text, fontSize, width);
        label->setAnchorPoint(eng::Vec2(0.5f, 1));
        label->setColor(colour);
        label->setPosition(eng::Vec2(size.width / 2, size.height - 0.7f * pad));
        bubble->addChild(label);
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        eng::Label* label = TextLabel(lines[i], fontSize, 0);
        label->setAnchorPoint(eng::Vec2(0.5f, 1));
        label->setColor(colour);
        // Each label hangs from its top centre, so this step must match the 1.1 used for
        // textHeight above.
        label->setPosition(eng::Vec2(size.width / 2, size.height - pad - static_cast<float>(i) * lineHeight * 1.1f));
        bubble->addChild(label);
    }
    // At 0 or below there is no arrow, and the bubble keeps its default anchor.
    if (arrowPos > 0)
        PlaceArrow(bubble, side, flag, arrowPos, size);
    if (bounce > 0) {
        const eng::Vec2 v = BounceBy(side, static_cast<float>(bounce));
        // The two moves are equal and opposite, so each one-second round ends where the caller put
        // the node.
        node->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::MoveBy::create(0.4f, v), eng::MoveBy::create(0.6f, -v), nullptr)));
    }
    return node;
}

} // namespace ns_mancala
