/*
 * Puts a message box over the view, either with text lines or with a picture from a layout. Both
 * show calls take the same path: BeginShow may refuse the call, then a new m_pBox is built and
 * added, and FadeBoxIn starts it. The text path sizes the box from its measured lines, while the
 * picture path uses the box only as a carrier.
 */
#include "games/snakes/Snake_GameWordTips.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/ImageView.h"
#include "framework/BaseGlobal.h"

namespace ns_snake_chess {

Snake_GameWordTips* g_pGameWordTips = nullptr;

namespace {

// Both are in line heights: kTop is the margin above the first line and kStep the distance from
// one line's top to the next.
constexpr float kTop = 0.8f;
constexpr float kStep = 1.1f;

} // namespace

Snake_GameWordTips::Snake_GameWordTips() : TableWordTips(kMaxLineWidth, kFontSize)
{
    std::strncpy(m_szBgFrame[0], "common/sal_game_tips_bg.png", sizeof m_szBgFrame[0]);
    std::strncpy(m_szBgFrame[1], "sal_game_bg_tips.png", sizeof m_szBgFrame[1]);
}

Snake_GameWordTips* Snake_GameWordTips::sharedGameWordTips()
{
    if (!g_pGameWordTips) {
        g_pGameWordTips = new Snake_GameWordTips();
        g_pGameWordTips->init(); // the process keeps the one reference
    }
    return g_pGameWordTips;
}

void Snake_GameWordTips::ShowGameWordTips(const char* text, GameWordTipsType type, TKGameLayer* owner, float seconds,
                                          eng::Vec2 position, int zOrder, TKGameLayer* parent)
{
    if (!BeginShow(owner, seconds, position, zOrder, parent))
        return;
    const Lines broken = BreakText(text ? text : "");
    const std::vector<std::string>& lines = broken.lines;
    const float h = broken.lineHeight;
    // For split text the widest line decides alone; wrapped text starts from the width of the
    // break, and an unbroken line gets at least m_fMaxWidth.
    float width = broken.split ? 0 : broken.wrapped ? broken.oneWidth : m_fMaxWidth;
    const bool type1 = type == WORD_TIPS_TYPE1;
    m_pBox = eng::Scale9Sprite::createWithSpriteFrameName(m_szBgFrame[type1 ? 1 : 0], eng::Rect(39, 39, 42, 42));
    if (!m_pBox)
        m_pBox = eng::Scale9Sprite::create();
    for (const std::string& line : lines)
        width = std::max(width, LabelSize(line, m_fFontSize).width);
    const float n = float(lines.size());
    // With h = 30, three lines need 48 + 30 + 66 = 144; one line needs 78 and is raised to
    // kMinHeight, 120.
    const eng::Size box(3 * h + width, std::max(kMinHeight, 2 * kTop * h + h + kStep * h * (n - 1)));
    m_pBox->setPreferredSize(box);
    addChild(m_pBox);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        eng::Label* label = eng::Label::createWithSystemFont(lines[i], kFont, m_fFontSize, eng::Size(),
                                                             eng::TextHAlignment::CENTER);
        label->setAnchorPoint(eng::Vec2(0.5f, 1));
        label->setPosition(eng::Vec2(box.width / 2, box.height - kTop * h - kStep * h * float(i)));
        label->setTextColor(eng::Color4B(m_Color.r, m_Color.g, m_Color.b, 255));
        if (type1) {
            label->setTextColor(eng::Color4B(m_Type1Color.r, m_Type1Color.g, m_Type1Color.b, 255));
            label->setSystemFontSize(m_fType1FontSize);
        }
        label->setOpacity(200);
        m_pBox->addChild(label);
    }
    FadeBoxIn(nullptr);
}

void Snake_GameWordTips::ShowGameWordTips2(int kind, TKGameLayer* owner, float seconds, eng::Vec2 position,
                                           int zOrder, TKGameLayer* parent)
{
    if (!BeginShow(owner, seconds, position, zOrder, parent))
        return;
    m_pBox = eng::Scale9Sprite::create();
    addChild(m_pBox);
    eng::Node* layout = eng::LayoutLoader::createNode(kPictureLayout);
    if (layout) {
        m_pBox->addChild(layout);
        const char* frame = kind == 1 ? "sal_event_txt_again.png" : "sal_event_txt_sixagain.png";
        // If the image or the frame is missing, the layout keeps its own picture.
        auto* image = dynamic_cast<eng::ui::ImageView*>(layout->getChildByName("Image_2"));
        if (image && eng::SpriteFrameCache::getInstance()->hasSpriteFrame(frame))
            image->loadTexture(frame, eng::ui::Widget::TextureResType::PLIST);
    }
    FadeBoxIn(layout);
}

} // namespace ns_snake_chess
