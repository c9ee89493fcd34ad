/*
 * Builds a speech bubble as a small node tree: a bare root that can bob, a nine-slice background
 * under it, and the text and arrow under the background. Create measures the text first, because
 * the background's size and the label positions follow from it. The style's factors are multiples
 * of D, the height of the message on one line, so one style serves several font sizes. The arrow
 * is placed after the background has its final size, which the style's callback reads.
 */
#include "games/table_frame/TableTipsBubble.h"

#include <algorithm>
#include <vector>

#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/actions/Actions.h"
#include "framework/BaseGlobal.h"

namespace tipsbubble {

namespace {

const char* const kFontName = "Arial";
const char* const kLineBreak = "!@";

eng::Scale9Sprite* background(const char* name, const eng::Rect& insets)
{
    // Asks the cache first and falls back to an empty sprite, so Create can go on without a null
    // check and the text still shows when the picture is missing.
    eng::Scale9Sprite* sprite = nullptr;
    if (eng::SpriteFrameCache::getInstance()->hasSpriteFrame(name))
        sprite = eng::Scale9Sprite::createWithSpriteFrameName(name, insets);
    return sprite ? sprite : eng::Scale9Sprite::create();
}

eng::Label* textLabel(const std::string& text, int fontSize, float width, const eng::Color3B& colour)
{
    eng::Label* label = eng::Label::createWithSystemFont(text, kFontName, float(fontSize), eng::Size(width, 0),
                                                         eng::TextHAlignment::CENTER, eng::TextVAlignment::TOP);
    // Anchored at the top middle: a label's y is its upper edge, and its text grows downwards from
    // there.
    label->setAnchorPoint(eng::Vec2(0.5f, 1));
    label->setColor(colour);
    return label;
}

// The bob runs along the axis of the arrow's side; a direction outside 0..3 gives no movement.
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

} // namespace

eng::Sprite* FrameSprite(const char* name)
{
    eng::Sprite* sprite = nullptr;
    if (eng::SpriteFrameCache::getInstance()->hasSpriteFrame(name))
        sprite = eng::Sprite::createWithSpriteFrameName(name);
    return sprite ? sprite : eng::Sprite::create();
}

// For a bubble 200 wide, position 40 gives 40 and position 10000 gives 100.
float ArrowX(int arrowPos, float width) { return arrowPos >= kMiddleArrow ? width / 2 : float(arrowPos); }

eng::Node* Create(const Style& style, const std::string& message, int fontSize, const eng::Color3B& colour,
                  int direction, int arrowMode, int arrowPos, int moveDist, int maxWidth)
{
    if (message.empty())
        return nullptr;
    eng::Node* root = eng::Node::create();
    root->setCascadeColorEnabled(true);
    root->setCascadeOpacityEnabled(true);
    // The side picture needs both direction 2 and a style that names one; otherwise the ordinary
    // background and its insets are used.
    const bool side = direction == 2 && style.sideBackground;
    eng::Scale9Sprite* bg = side ? background(style.sideBackground, style.sideInsets)
                                 : background(style.background, style.insets);
    bg->setName("bg");
    root->addChild(bg);
    const float D = eng::Label::createWithSystemFont(message, kFontName, float(fontSize))->getContentSize().height;
    const float F = 1.1f * D;
    std::vector<std::string> lines;
    std::vector<eng::Label*> labels;
    float W = 0, block = 0;
    const bool split = message.find(kLineBreak) != std::string::npos;
    if (split) {
        BaseGlobal::CutString(lines, message, kLineBreak);
        // The first line takes D and each further one F. With D = 20, three lines give 20 + 2 * 22
        // = 64.
        block = lines.empty() ? 0 : D + F * float(lines.size() - 1);
        for (const std::string& line : lines) {
            eng::Label* label = textLabel(line, fontSize, 0, colour);
            labels.push_back(label);
            bg->addChild(label);
            W = std::max(W, float(int(label->getContentSize().width)));
        }
    } else {
        const float natural = eng::Label::createWithSystemFont(message, kFontName, float(fontSize))->getContentSize().width;
        // The narrower of the text and maxWidth, so a short text gets a tight bubble and a long
        // one wraps. The label measured next has this same width, which makes its height that of
        // the wrapped text.
        W = natural < float(maxWidth) ? natural : float(maxWidth);
        block = textLabel(message, fontSize, W, colour)->getContentSize().height;
    }
    float height = style.lineRows * D + block;
    float extra = 0;
    // With minHeight 80 and a computed height of 64, extra is 16 and the text starts 8 lower,
    // which keeps it centred in the taller bubble.
    if (style.minHeight > 0 && height < style.minHeight) {
        extra = style.minHeight - height;
        height = style.minHeight;
    }
    bg->setPreferredSize(eng::Size(D + W + style.widthPad, height));
    const float cx = bg->getPreferredSize().width / 2;
    const float top = height - style.topDrop * D - extra / 2 - style.topOffset;
    if (split) {
        for (std::size_t k = 0; k < labels.size(); ++k)
            labels[k]->setPosition(eng::Vec2(cx, top - float(k) * F));
    } else {
        eng::Label* label = textLabel(message, fontSize, W, colour);
        label->setPosition(eng::Vec2(cx, top + style.singleLift * D + style.singleOffset));
        if (direction == 2)
            label->setPositionX(cx + style.sideShift);
        bg->addChild(label);
    }
    if (arrowPos >= 1 && style.placeArrow)
        style.placeArrow(bg, direction, arrowMode, arrowPos);
    if (moveDist >= 1) {
        // The second move is the exact opposite of the first, so the root returns to its start
        // each second and does not drift.
        const eng::Vec2 offset = bobbing(direction, float(moveDist));
        root->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::MoveBy::create(0.4f, offset), eng::MoveBy::create(0.6f, -offset))));
    }
    return root;
}

} // namespace tipsbubble
