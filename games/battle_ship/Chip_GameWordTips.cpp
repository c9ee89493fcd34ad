/*
 * Shows a short text in a framed box, either for some seconds or as a modal tip. ShowGameWordTips
 * stores the mode, lets the base class begin the show, breaks the text into lines, sizes the frame
 * around them and fades the box in. The mode is shared state: OnHolderStored reads it to build or
 * drop the touch shield, and OnTimer reads it to choose between the base class's timing and a
 * clock that merely stops.
 */
#include "games/battle_ship/Chip_GameWordTips.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/ui/Layout.h"
#include "scene/GameSceneBase.h"

namespace ns_battle_ship {

Chip_GameWordTips* g_pGameWordTips = nullptr;

namespace {
constexpr float kTop = 0.5f;
// Like kTop, a factor of the line height: the distance from one line's top to the next, which
// leaves a 5% gap.
constexpr float kStep = 1.05f;
constexpr float kFrameInset = 7.6f;
} // namespace

Chip_GameWordTips::Chip_GameWordTips() : TableWordTips(kMaxLineWidth, kFontSize)
{
    // The size bounds the copy, but strncpy adds no terminator to a name that fills all 64 bytes,
    // so a replacement must stay shorter.
    std::strncpy(m_szBgFrame[0], "battleship_game_prompt_bg_02.png", sizeof m_szBgFrame[0]);
    std::strncpy(m_szBgFrame[1], "battleship_game_prompt_bg_02.png", sizeof m_szBgFrame[1]);
}

Chip_GameWordTips* Chip_GameWordTips::sharedGameWordTips()
{
    if (!g_pGameWordTips) {
        g_pGameWordTips = new Chip_GameWordTips();
        g_pGameWordTips->init(); // the process keeps the one reference
    }
    return g_pGameWordTips;
}

eng::ui::Layout* Chip_GameWordTips::GetShield() const
{
    return dynamic_cast<eng::ui::Layout*>(getChildByName(kShieldName));
}

void Chip_GameWordTips::OnHolderStored()
{
    if (eng::Node* old = getChildByName(kShieldName))
        old->removeFromParent(); // one shield, also after a show that did not happen
    if (!m_bModal)
        return;
    eng::ui::Layout* shield = eng::ui::Layout::create();
    shield->setName(kShieldName);
    // Three times the scene's middle is one and a half scenes each way: a middle of (640, 360)
    // gives 1920 x 1080.
    shield->setContentSize(eng::Size(GameSceneBase::m_ptSceneMid.x * 3, GameSceneBase::m_ptSceneMid.y * 3));
    shield->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    shield->setTouchEnabled(true);
    shield->addClickEventListener([](eng::Ref*) { eng::log("Chip_GameWordTips::onClick"); });
    shield->addTouchEventListener([](eng::Ref*, eng::ui::Widget::TouchEventType) {
        eng::log("Chip_GameWordTips::onClick2");
    });
    addChild(shield);
}

// A modal tip only stops its clock once the seconds reach 0 or less, and stays until closed.
void Chip_GameWordTips::OnTimer(int id)
{
    if (!m_bModal) {
        TableWordTips::OnTimer(id);
        return;
    }
    if (id != kTimer)
        return;
    // Starting from 3, the third tick reaches 0 and stops the timer; the box is left alone.
    m_fSeconds -= 1;
    if (m_fSeconds <= 0)
        KillTimer(kTimer);
}

void Chip_GameWordTips::ShowGameWordTips(const char* text, GameWordTipsType type, TKGameLayer* owner, float seconds,
                                         eng::Vec2 position, int zOrder, TKGameLayer* parent, bool modal)
{
    // Stored before BeginShow because the hooks the base class can call choose by it.
    m_bModal = modal;
    if (!BeginShow(owner, seconds, position, zOrder, parent))
        return;
    const Lines broken = BreakText(text ? text : "");
    const float h = broken.lineHeight;
    const eng::Rect insets(204, 36, 380, 40);
    const char* frame = m_szBgFrame[type == WORD_TIPS_TYPE1 ? 1 : 0];
    m_pBox = nullptr;
    if (eng::SpriteFrameCache::getInstance()->hasSpriteFrame(frame))
        m_pBox = eng::Scale9Sprite::createWithSpriteFrameName(frame, insets);
    if (!m_pBox)
        m_pBox = eng::Scale9Sprite::create();
    // Zero for the empty fallback sprite, in which case the text alone decides the box height.
    const float frameHeight = m_pBox->getContentSize().height;
    const float n = float(broken.lines.size());
    // Half a line above, half below, one full line and 1.05 lines for each further one. With h =
    // 30 and two lines, g = 30 + 30 + 31.5 = 91.5. A frame 112 high leaves d = 112 - 7.6 - 91.5 =
    // 12.9 to share out, and the box stays 112 high.
    const float g = 2 * kTop * h + h + kStep * h * (n - 1);
    const float d = frameHeight > g ? frameHeight - kFrameInset - g : 0;
    float content = broken.oneWidth;
    if (broken.lines.size() >= 2) {
        // oneWidth serves a single line; after a break the widest line counts, so a widest line of
        // 400 gives a box 520 wide.
        content = 0;
        for (const std::string& line : broken.lines)
            content = std::max(content, LabelSize(line, m_fFontSize).width);
    }
    const eng::Size box(content + kPadding, std::max(g, frameHeight));
    m_pBox->setContentSize(box);
    addChild(m_pBox);
    for (std::size_t i = 0; i < broken.lines.size(); ++i) {
        eng::Label* label = eng::Label::createWithSystemFont(broken.lines[i], kFont, m_fFontSize, eng::Size(),
                                                             eng::TextHAlignment::CENTER);
        label->enableShadow(eng::Color4B(0, 0, 0, 51), eng::Size(0, -2), 0);
        label->setAnchorPoint(eng::Vec2(0.5f, 1));
        label->setTextColor(eng::Color4B(m_Color.r, m_Color.g, m_Color.b, 255));
        // Labels hang from their top edge. In the example above the first top is at 112 - 15 -
        // 6.45 = 90.55 and the second 31.5 lower, at 59.05.
        label->setPosition(eng::Vec2(box.width / 2, box.height - kTop * h - 0.5f * d - kStep * h * float(i)));
        label->setOpacity(200);
        m_pBox->addChild(label);
    }
    FadeBoxIn(nullptr);
}

} // namespace ns_battle_ship
