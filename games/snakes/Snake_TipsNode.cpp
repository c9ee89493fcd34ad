/*
 * Builds speech bubbles in two ways. CreateTipsNode hands a fixed style, with placeArrow in it, to
 * the shared tipsbubble builder. CreateTipsNodeWithCsb loads the layout that LayoutOf picks for a
 * direction, measures the message with labelSize, resizes the text and picture to fit and then
 * shifts them by half the new size. The direction numbers of the two ways are separate: 0 puts the
 * arrow on the left edge in placeArrow but means DOWN for the layouts.
 */
#include "games/snakes/Snake_TipsNode.h"

#include <vector>

#include "engine/2d/Label.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "framework/BaseGlobal.h"
#include "games/table_frame/TableTipsBubble.h"

namespace ns_snake_chess {

namespace {

// Marks the line breaks inside a message; a message that contains it is measured by its number of
// parts, not by wrapping.
constexpr const char* kLineMark = "!@";

// Measures a text by building a label that is never shown. A width of 0 sets no wrapping limit,
// which gives the natural width; a failed label gives a zero size.
eng::Size labelSize(const std::string& text, int fontSize, float width = 0)
{
    eng::Label* label = eng::Label::createWithSystemFont(text, "Arial", float(fontSize), eng::Size(width, 0));
    return label ? label->getContentSize() : eng::Size();
}

// Puts the arrow on one edge of the bubble and moves the bubble's anchor to match. The preferred
// size must be set beforehand, since each position is worked out from it.
void placeArrow(eng::Scale9Sprite* bg, int direction, int arrowMode, int arrowPos)
{
    const eng::Size size = bg->getPreferredSize();
    const float w = size.width, h = size.height;
    eng::Sprite* arrow = tipsbubble::FrameSprite("gameui/sal_game_tips1_bg2.png");
    arrow->setName("arrow");
    bg->addChild(arrow);
    const float x = tipsbubble::ArrowX(arrowPos, w);
    switch (direction) {
    case 0:
        bg->setAnchorPoint(eng::Vec2(0, 0.5f));
        arrow->setRotation(90);
        arrow->setPosition(eng::Vec2(0, h / 2));
        break;
    case 1:
        // An anchor is a fraction of the size, hence the division: with x 50 and w 200 it is 0.25,
        // so the arrow's x falls on the bubble's own position.
        bg->setAnchorPoint(eng::Vec2(x / w, 0));
        arrow->setPosition(eng::Vec2(x, -1));
        break;
    case 2:
        bg->setAnchorPoint(eng::Vec2(1, 0.5f));
        arrow->setRotation(-90);
        arrow->setPosition(eng::Vec2(w, h / 2));
        break;
    case 3:
        bg->setAnchorPoint(eng::Vec2(x / w, 0));
        arrow->setRotation(180);
        arrow->setPosition(eng::Vec2(x, arrowMode == 0 ? h : h - 1));
        break;
    default:
        break;
    }
}

} // namespace

eng::Node* Snake_TipsNode::CreateTipsNode(const std::string& message, const int& fontSize, const eng::Color3B& colour,
                                          int direction, int arrowMode, int arrowPos, int moveDist, int maxWidth)
{
    static const tipsbubble::Style style = {"gameui/sal_game_tips1_bg1.png", eng::Rect(16, 27, 18, 28), nullptr,
                                            eng::Rect(), 0, 2, 0, 1, 0, 0.3f, -10, 0, placeArrow};
    return tipsbubble::Create(style, message, fontSize, colour, direction, arrowMode, arrowPos, moveDist, maxWidth);
}

const char* Snake_TipsNode::LayoutOf(int direction)
{
    // The entries must stay in the order of the Direction enum, because the direction is the
    // index.
    static const char* const layouts[] = {"TipsNodeDown.csb", "TipsNodeUp.csb", "TipsNodeLeft.csb",
                                          "TipsNodeRight.csb"};
    return direction >= DOWN && direction <= RIGHT ? layouts[direction] : nullptr;
}

eng::Node* Snake_TipsNode::CreateTipsNodeWithCsb(const std::string& message, int direction, int fontSize,
                                                 int maxWidth)
{
    const char* layout = LayoutOf(direction);
    if (!layout) {
        eng::log("ERROR::CreateTipsNodeWithCsb direction = [%d]", direction);
        return nullptr;
    }
    eng::Node* root = eng::LayoutLoader::createNode(layout);
    if (!root)
        return nullptr;
    const float line = labelSize(message, fontSize).height;
    float width = float(maxWidth);
    float height = 0;
    if (message.find(kLineMark) != std::string::npos) {
        std::vector<std::string> parts;
        BaseGlobal::CutString(parts, message, kLineMark);
        // The first line counts in full and each further one adds 1.1 line heights: three parts at
        // a line height of 20 give 20 + 1.1 * 20 * 2 = 64. The width stays at maxWidth in this
        // case.
        height = parts.empty() ? 0 : line + kLineStep * line * float(parts.size() - 1);
    } else {
        const float natural = labelSize(message, fontSize).width;
        // Short text shrinks the bubble and long text wraps: with maxWidth 300, a natural width of
        // 180 gives 180, while 500 gives 300 and the height is then measured again at that width.
        width = natural < float(maxWidth) ? natural : float(maxWidth);
        height = labelSize(message, fontSize, width).height;
    }
    // Either cast gives null if the child is missing or of another type, so each later use is
    // guarded and the rest is still fitted.
    auto* picture = dynamic_cast<eng::ui::ImageView*>(root->getChildByName("img_down"));
    auto* text = dynamic_cast<eng::ui::Text*>(root->getChildByName("Text_1"));
    // The text width set in the layout is the minimum, cut to a whole number: 200.5 in the layout
    // against a measured 180 gives 200.
    if (text && text->getContentSize().width >= width)
        width = float(int(text->getContentSize().width));
    const eng::Size pictureSize(width + kMargin, height + kMargin);
    if (text) {
        text->setString(message);
        text->setTextAreaSize(eng::Size(width, height));
    }
    if (picture)
        picture->setContentSize(pictureSize);
    const float halfW = pictureSize.width / 2;
    const float halfH = pictureSize.height / 2;
    switch (direction) {
    // The growth goes away from the pointer: a text height of 64 makes the picture 114 high, so
    // the picture moves to -57 and the text to -54.
    case DOWN:
        if (text)
            text->setPositionY(-halfH + 3);
        if (picture)
            picture->setPositionY(-halfH);
        break;
    case UP:
        if (text)
            text->setPositionY(halfH + 3);
        if (picture)
            picture->setPositionY(halfH);
        break;
    case LEFT:
        if (text)
            text->setPositionX(halfW + 9.66f);
        break;
    // This can only be RIGHT, since LayoutOf has already turned away other values. As for LEFT,
    // only the text is moved.
    default:
        if (text)
            text->setPositionX(-halfW - 11.19f);
        break;
    }
    return root;
}

} // namespace ns_snake_chess
