#include "games/battle_ship/Chip_TipsNode.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/actions/Actions.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "framework/BaseGlobal.h"

namespace ns_battle_ship {

float Chip_TipsNodeRect::s_fCountdown = 0;

struct Chip_TipsNode::Style {
    const char* background;
    eng::Rect insets;
    const char* sideBackground; // direction 2, null for the same
    eng::Rect sideInsets;
    float widthPad;
    bool prompt; // the prompt-box variant
};

namespace {
const char* const kFontName = "Arial";

eng::Scale9Sprite* background(const char* name, const eng::Rect& insets)
{
    eng::Scale9Sprite* sprite = nullptr;
    if (eng::SpriteFrameCache::getInstance()->hasSpriteFrame(name))
        sprite = eng::Scale9Sprite::createWithSpriteFrameName(name, insets);
    return sprite ? sprite : eng::Scale9Sprite::create();
}

eng::Sprite* frameSprite(const char* name)
{
    eng::Sprite* sprite = nullptr;
    if (eng::SpriteFrameCache::getInstance()->hasSpriteFrame(name))
        sprite = eng::Sprite::createWithSpriteFrameName(name);
    return sprite ? sprite : eng::Sprite::create();
}

eng::Label* textLabel(const std::string& text, int fontSize, float width, const eng::Color3B& colour)
{
    eng::Label* label = eng::Label::createWithSystemFont(text, kFontName, float(fontSize), eng::Size(width, 0),
                                                         eng::TextHAlignment::CENTER, eng::TextVAlignment::TOP);
    label->setAnchorPoint(eng::Vec2(0.5f, 1));
    label->setColor(colour);
    return label;
}

eng::Vec2 bobbing(int direction, float d)
{
    switch (direction) {
    case 0: return eng::Vec2(d, 0);
    case 1: return eng::Vec2(0, d);
    case 2: return eng::Vec2(-d, 0);
    case 3: return eng::Vec2(0, -d);
    default: return eng::Vec2(0, 0);
    }
}

void placeArrow(eng::Scale9Sprite* bg, int direction, int arrowMode, int arrowPos, bool prompt)
{
    const eng::Size size = bg->getPreferredSize();
    const float w = size.width, h = size.height;
    eng::Sprite* arrow = frameSprite("battleship_game_tips3_bg.png");
    arrow->setName("arrow");
    bg->addChild(arrow);
    float x = arrowPos >= Chip_TipsNode::kMiddleArrow ? w / 2 : float(arrowPos);
    switch (direction) {
    case 0:
        bg->setAnchorPoint(eng::Vec2(0, 0.5f));
        arrow->setRotation(-90);
        arrow->setPosition(eng::Vec2(-3, h / 2));
        break;
    case 1:
        if (eng::SpriteFrameCache::getInstance()->hasSpriteFrame("battleship_game_tips2_bg.png"))
            arrow->setSpriteFrame("battleship_game_tips2_bg.png");
        if (arrowMode == 1)
            x = arrowPos + 50 >= Chip_TipsNode::kMiddleArrow ? w / 2 : float(arrowPos + 50);
        bg->setAnchorPoint(eng::Vec2(x / w, 0));
        arrow->setPosition(eng::Vec2(x, -1));
        break;
    case 2:
        bg->setAnchorPoint(eng::Vec2(1, 0.5f));
        if (prompt) {
            arrow->setRotation(90);
            arrow->setPosition(eng::Vec2(w + 4, h / 2));
        } else {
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
} // namespace

eng::Node* Chip_TipsNode::CreateTipsNode(const std::string& message, const int& fontSize, const eng::Color3B& colour,
                                         int direction, int arrowMode, int arrowPos, int moveDist, int maxWidth)
{
    static const Style style = {"battleship_game_tips1_bg.png", eng::Rect(10, 16, 12, 18),
                                "battleship_game_tips4_bg.png", eng::Rect(11, 5, 11, 58), 10, false};
    return Create(style, message, fontSize, colour, direction, arrowMode, arrowPos, moveDist, maxWidth);
}

eng::Node* Chip_TipsNode::CreateTipsNode2(const std::string& message, const int& fontSize, const eng::Color3B& colour,
                                          int direction, int arrowMode, int arrowPos, int moveDist, int maxWidth)
{
    static const Style style = {"battleship_game_prompt_bg_02.png", eng::Rect(204, 36, 212, 40), nullptr,
                                eng::Rect(), 20, true};
    return Create(style, message, fontSize, colour, direction, arrowMode, arrowPos, moveDist, maxWidth);
}

eng::Node* Chip_TipsNode::Create(const Style& style, const std::string& message, int fontSize,
                                 const eng::Color3B& colour, int direction, int arrowMode, int arrowPos, int moveDist,
                                 int maxWidth)
{
    if (message.empty())
        return nullptr;
    eng::Node* root = eng::Node::create();
    root->setCascadeColorEnabled(true);
    root->setCascadeOpacityEnabled(true);
    const bool side = direction == 2 && style.sideBackground;
    eng::Scale9Sprite* bg = side ? background(style.sideBackground, style.sideInsets)
                                 : background(style.background, style.insets);
    bg->setName("bg");
    root->addChild(bg);
    const float D = eng::Label::createWithSystemFont(message, kFontName, float(fontSize))->getContentSize().height;
    const float F = 1.1f * D;
    std::vector<std::string> lines;
    float W = 0, block = 0;
    const bool split = message.find(kLineBreak) != std::string::npos;
    if (split) {
        BaseGlobal::CutString(lines, message, kLineBreak);
        block = lines.empty() ? 0 : D + F * float(lines.size() - 1);
        std::vector<eng::Label*> labels;
        for (const std::string& line : lines) {
            eng::Label* label = textLabel(line, fontSize, 0, colour);
            labels.push_back(label);
            bg->addChild(label);
            W = std::max(W, float(int(label->getContentSize().width)));
        }
    } else {
        const float natural = eng::Label::createWithSystemFont(message, kFontName, float(fontSize))->getContentSize().width;
        W = natural < float(maxWidth) ? natural : float(maxWidth);
        block = textLabel(message, fontSize, W, colour)->getContentSize().height;
    }
    float height = 1.2f * D + block;
    float extra = 0;
    if (height < kMinHeight) {
        extra = kMinHeight - height;
        height = kMinHeight;
    }
    bg->setPreferredSize(eng::Size(D + W + style.widthPad, height));
    const float cx = bg->getPreferredSize().width / 2;
    const float top = height - 0.4f * D - extra / 2 - 5;
    if (split) {
        int k = 0;
        for (eng::Node* child : bg->getChildren())
            if (auto* label = dynamic_cast<eng::Label*>(child))
                label->setPosition(eng::Vec2(cx, top - float(k++) * F));
    } else {
        eng::Label* label = textLabel(message, fontSize, W, colour);
        label->setPosition(eng::Vec2(cx, top + 0.12f * D));
        if (direction == 2 && !style.prompt)
            label->setPositionX(cx - 7);
        bg->addChild(label);
    }
    if (arrowPos >= 1)
        placeArrow(bg, direction, arrowMode, arrowPos, style.prompt);
    if (moveDist >= 1) {
        const eng::Vec2 offset = bobbing(direction, float(moveDist));
        root->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::MoveBy::create(0.4f, offset), eng::MoveBy::create(0.6f, -offset))));
    }
    return root;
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
    if (seconds > 0 && showTime && text && time) {
        text->setPositionX(-35);
        time->setPositionX(text->getPositionX() + text->getContentSize().width / 2 + 40);
        s_fCountdown = seconds;
        char figure[32];
        std::snprintf(figure, sizeof figure, "%0.f", double(s_fCountdown));
        time->setString(figure);
        time->setVisible(true);
        time->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::DelayTime::create(1.0f), eng::CallFunc::create([time] { Tick(time); }))));
    }
    if (lifeTime > 0)
        root->runAction(eng::Sequence::create(eng::DelayTime::create(lifeTime), eng::FadeOut::create(0.5f),
                                              eng::RemoveSelf::create()));
    return root;
}

void Chip_TipsNodeRect::Tick(eng::Node* node)
{
    auto* time = dynamic_cast<eng::ui::TextBMFont*>(node);
    if (!time)
        return;
    s_fCountdown -= 1;
    if (s_fCountdown <= 0) {
        s_fCountdown = 0;
        time->stopAllActions();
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
