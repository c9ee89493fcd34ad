/*
 * Makes two kinds of hint nodes: speech bubbles and a prompt strip with an optional countdown. The
 * bubble makers only choose a style, and the shared bubble code builds the node and gets the arrow
 * placed through the function in that style. The strip comes from a layout, and its countdown runs
 * as a repeating action on the time label that calls Tick() once a second. The remaining seconds
 * live in one static, which GetCountdown() reads.
 */
#include "games/battle_ship/Chip_TipsNode.h"

#include <cstdio>

#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/actions/Actions.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "games/table_frame/TableTipsBubble.h"

namespace ns_battle_ship {

float Chip_TipsNodeRect::s_fCountdown = 0;

namespace {

// Hangs the arrow on the chosen side and moves the bubble's anchor to that side. It reads the
// preferred size, so the background must have its final size before this runs. An unknown
// direction leaves the anchor and the arrow's position as they were.
void placeArrow(eng::Scale9Sprite* bg, int direction, int arrowMode, int arrowPos, bool prompt)
{
    const eng::Size size = bg->getPreferredSize();
    const float w = size.width, h = size.height;
    eng::Sprite* arrow = tipsbubble::FrameSprite("battleship_game_tips3_bg.png");
    arrow->setName("arrow");
    bg->addChild(arrow);
    float x = tipsbubble::ArrowX(arrowPos, w);
    switch (direction) {
    case 0:
        bg->setAnchorPoint(eng::Vec2(0, 0.5f));
        arrow->setRotation(-90);
        arrow->setPosition(eng::Vec2(-3, h / 2));
        break;
    case 1:
        // The frame is swapped only when it is loaded; otherwise the bottom arrow keeps the first
        // picture.
        if (eng::SpriteFrameCache::getInstance()->hasSpriteFrame("battleship_game_tips2_bg.png"))
            arrow->setSpriteFrame("battleship_game_tips2_bg.png");
        if (arrowMode == 1)
            x = tipsbubble::ArrowX(arrowPos + 50, w);
        // The anchor takes the arrow's share of the width, so the bubble is positioned by its
        // arrow: x = 50 on a width of 200 gives 0.25.
        bg->setAnchorPoint(eng::Vec2(x / w, 0));
        arrow->setPosition(eng::Vec2(x, -1));
        break;
    case 2:
        bg->setAnchorPoint(eng::Vec2(1, 0.5f));
        if (prompt) {
            arrow->setRotation(90);
            arrow->setPosition(eng::Vec2(w + 4, h / 2));
        } else {
            // Ordinary bubbles have no arrow on the right; only the prompt style shows one.
            arrow->setVisible(false);
        }
        break;
    case 3:
        bg->setAnchorPoint(eng::Vec2(x / w, 1));
        arrow->setPosition(eng::Vec2(x, arrowMode == 0 ? h + 3 : h + 2));
        break;
    default:
        break;
    }
}

// This and promptArrow() fix the last argument, so that both fit the four-argument arrow function
// a style holds.
void bubbleArrow(eng::Scale9Sprite* bg, int direction, int arrowMode, int arrowPos)
{
    placeArrow(bg, direction, arrowMode, arrowPos, false);
}

void promptArrow(eng::Scale9Sprite* bg, int direction, int arrowMode, int arrowPos)
{
    placeArrow(bg, direction, arrowMode, arrowPos, true);
}

} // namespace

eng::Node* Chip_TipsNode::CreateTipsNode(const std::string& message, const int& fontSize, const eng::Color3B& colour,
                                         int direction, int arrowMode, int arrowPos, int moveDist, int maxWidth)
{
    // Built once on the first call and used by every later one, so nothing that depends on the
    // arguments may go into it.
    static const tipsbubble::Style style = {"battleship_game_tips1_bg.png", eng::Rect(10, 16, 12, 18),
                                            "battleship_game_tips4_bg.png", eng::Rect(11, 5, 11, 58),
                                            10, 1.2f, kMinHeight, 0.4f, 5, 0.12f, 0, -7, bubbleArrow};
    return tipsbubble::Create(style, message, fontSize, colour, direction, arrowMode, arrowPos, moveDist, maxWidth);
}

eng::Node* Chip_TipsNode::CreateTipsNode2(const std::string& message, const int& fontSize, const eng::Color3B& colour,
                                          int direction, int arrowMode, int arrowPos, int moveDist, int maxWidth)
{
    // This style leaves the second picture empty and draws its arrow with promptArrow(), which
    // keeps the right-hand arrow visible.
    static const tipsbubble::Style style = {"battleship_game_prompt_bg_02.png", eng::Rect(204, 36, 212, 40), nullptr,
                                            eng::Rect(), 20, 1.2f, kMinHeight, 0.4f, 5, 0.12f, 0, 0, promptArrow};
    return tipsbubble::Create(style, message, fontSize, colour, direction, arrowMode, arrowPos, moveDist, maxWidth);
}

eng::Node* Chip_TipsNodeRect::CreateTipsNodeRect(const std::string& message, float seconds, bool showTime,
                                                 float lifeTime)
{
    eng::Node* root = eng::LayoutLoader::createNode(kLayout);
    if (!root)
        root = eng::Node::create();
    auto* text = dynamic_cast<eng::ui::Text*>(root->getChildByName("txt_concent"));
    auto* time = dynamic_cast<eng::ui::TextBMFont*>(root->getChildByName("txt_time"));
    if (text) {
        text->setString(message);
        text->enableShadow(eng::Color4B(0, 0, 0, 51), eng::Size(0, -2), 0);
    }
    if (time)
        time->setVisible(false);
    // The countdown needs a positive time, the caller's wish and both labels; otherwise the time
    // label stays hidden.
    if (seconds > 0 && showTime && text && time) {
        text->setPositionX(-35);
        // The text must be set before its width is read here. A text 200 wide at -35 puts the time
        // at -35 + 100 + 40 = 105.
        time->setPositionX(text->getPositionX() + text->getContentSize().width / 2 + 40);
        // A new counting strip restarts the shared figure from its own seconds.
        s_fCountdown = seconds;
        char figure[32];
        // The format prints no decimals and rounds, so 4.6 shows as 5.
        std::snprintf(figure, sizeof figure, "%0.f", double(s_fCountdown));
        time->setString(figure);
        time->setVisible(true);
        time->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::DelayTime::create(1.0f), eng::CallFunc::create([time] { Tick(time); }))));
    }
    // The fade adds half a second: a life time of 3 removes the strip after 3.5 seconds. Zero or
    // less leaves it until someone else removes it.
    if (lifeTime > 0)
        root->runAction(eng::Sequence::create(eng::DelayTime::create(lifeTime), eng::FadeOut::create(0.5f),
                                              eng::RemoveSelf::create()));
    return root;
}

// Starting from 3, the calls show 2, 1 and 0, and the last one replaces the ticking with a shake.
void Chip_TipsNodeRect::Tick(eng::Node* node)
{
    auto* time = dynamic_cast<eng::ui::TextBMFont*>(node);
    if (!time)
        return;
    s_fCountdown -= 1;
    if (s_fCountdown <= 0) {
        s_fCountdown = 0;
        // This ends the one-second repeat that calls Tick(). It must come before the shake is
        // started, or it would stop that too.
        time->stopAllActions();
        // Six turns of 1/15 second and a pause of one second make a cycle of 1.4 seconds.
        time->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::RotateTo::create(1.0f / 15, 15), eng::RotateTo::create(1.0f / 15, -15),
            eng::RotateTo::create(1.0f / 15, 15), eng::RotateTo::create(1.0f / 15, -15),
            eng::RotateTo::create(1.0f / 15, 15), eng::RotateTo::create(1.0f / 15, 0), eng::DelayTime::create(1.0f))));
    }
    char figure[32];
    std::snprintf(figure, sizeof figure, "%0.f", double(s_fCountdown));
    time->setString(figure);
}

} // namespace ns_battle_ship
