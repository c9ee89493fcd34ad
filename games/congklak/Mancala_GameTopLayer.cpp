/*
 * Runs two layers of the table screen: one for the sit-down buttons, chat bubbles, auto-play
 * cover, waiting tip and pass animation, the other for the seat badges. Each layer registers
 * itself in a file-wide pointer, through which the shared getters find it or create it. Both place
 * their parts by one position table whose first two entries are the seats. The on and off switches
 * can be repeated without harm, because a member remembers what is up and is cleared when its node
 * is removed. Touches and seat presses go to the frame callback.
 */
#include "games/congklak/Mancala_GameTopLayer.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/QZGameBaseText.h"
#include "games/table_frame/QZIGameCallBack.h"
#include "scene/GameSceneBase.h"
#include "scene/QZSpineCache.h"

namespace ns_mancala {

namespace {

constexpr int kCoverText = 12;
constexpr int kWaitText = 11;
constexpr float kMinBubbleWidth = 98;
const eng::Color3B kTipColour(195, 255, 203);

Mancala_GameTopLayer* g_pTopLayer = nullptr;
Mancala_GameInfoLayer* g_pInfoLayer = nullptr;

// Guards the two-element seat arrays; callers ignore any other seat or answer null for it.
bool TwoSeat(int seat) { return seat == 0 || seat == 1; }

// An unloaded frame gives an empty sprite, so callers need no null test.
eng::Sprite* FrameSprite(const char* name)
{
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(name);
    return sprite ? sprite : eng::Sprite::create();
}

// Tests for a parent and not for running, so a node in a layer that is off screen is removed too.
// The node may be freed here, so callers clear their own pointer afterwards.
void RemoveIfRunning(eng::Node* node)
{
    if (node && node->getParent())
        node->removeFromParent();
}

// One name for each seat, by which ShowChatText finds an earlier bubble again.
std::string ChatName(int seat)
{
    char name[32];
    std::snprintf(name, sizeof(name), Mancala_GameTopLayer::kChatName, seat);
    return name;
}

eng::Label* TipLabel(const std::string& text)
{
    eng::Label* label = eng::Label::createWithSystemFont(text, "Arial", 26);
    label->setColor(kTipColour);
    label->setOpacity(200);
    return label;
}

} // namespace

// ---------------------------------------------------------------- top bar

Mancala_GameTopLayer* Mancala_GameTopLayer::create() { return eng::createAutoreleased<Mancala_GameTopLayer>(); }

// A layer created here is autoreleased: the caller has to add it to the scene, or it is freed
// again and its destructor clears the pointer.
Mancala_GameTopLayer* Mancala_GameTopLayer::sharedGameTopLayer()
{
    return g_pTopLayer ? g_pTopLayer : create();
}

Mancala_GameTopLayer::Mancala_GameTopLayer() { g_pTopLayer = this; }

Mancala_GameTopLayer::~Mancala_GameTopLayer()
{
    if (g_pTopLayer == this)
        g_pTopLayer = nullptr;
}

// Offsets count from the scene centre: with the centre at (640, 360), kind 0 is (1070, 642) and
// kind 1 is (120, 83). Callers pass a seat as the kind. An unknown kind gives the origin.
eng::Vec2 Mancala_GameTopLayer::GetPosition(int kind, int)
{
    const eng::Vec2 mid = GameSceneBase::m_ptSceneMid;
    switch (kind) {
    case 0:
        return mid + eng::Vec2(430, 282);
    case 1:
        return mid + eng::Vec2(-520, -277);
    case 2:
        return mid + eng::Vec2(540, 34);
    case 3:
        return mid + eng::Vec2(0, 280);
    default:
        return eng::Vec2::ZERO;
    }
}

void Mancala_GameTopLayer::onEnter()
{
    TKGameLayer::onEnter();
    setTouchMode(eng::Touch::DispatchMode::ALL_AT_ONCE);
    setTouchEnabled(true);
    ForgetChildren();
}

void Mancala_GameTopLayer::onExit() { TKGameLayer::onExit(); }

// Clears the pointers and removes no nodes; the show methods then take nothing to be up.
void Mancala_GameTopLayer::ForgetChildren()
{
    m_pCover = nullptr;
    m_pSitDown[0] = m_pSitDown[1] = nullptr;
    m_pClock = nullptr;
    m_pWaitTips = nullptr;
    m_pPass = nullptr;
}

// Every touch asks to end auto play; the frame acts only while the own player is in it.
void Mancala_GameTopLayer::onTouchesBegan(const std::vector<eng::Touch*>&, eng::Event*)
{
    if (m_pCallBack)
        m_pCallBack->CallBackSetTuoGuan(0);
}

void Mancala_GameTopLayer::OnTimer(int id)
{
    if (id == kClockTimer)
        SetNowTime();
}

void Mancala_GameTopLayer::SetNowTime()
{
    if (!m_pClock)
        return;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#if defined(_WIN32)
    // The two platforms take these arguments in opposite order. Both fill the local struct instead
    // of sharing a static one.
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char text[16];
    // 24-hour form with both parts padded: hour 9 and minute 5 give 09:05.
    std::snprintf(text, sizeof(text), "%02d:%02d", local.tm_hour, local.tm_min);
    m_pClock->setString(text);
}

// Puts up or takes down the auto-play cover. The depth of the whole layer changes with it, because
// the cover's own depth of 1000 counts only among the children of this layer.
void Mancala_GameTopLayer::ShowMyselfTuoGuan(bool show)
{
    if (!show) {
        RemoveIfRunning(m_pCover);
        m_pCover = nullptr;
        setLocalZOrder(kRestZOrder);
        return;
    }
    if (m_pCover)
        return;
    setLocalZOrder(kCoverZOrder);
    m_pCover = eng::Node::create();
    m_pCover->setName(kCoverName);
    addChild(m_pCover, 1000);
    eng::LayerColor* shade = eng::LayerColor::create(eng::Color4B(0, 0, 0, 180));
    shade->setScale(2);
    m_pCover->addChild(shade);
    eng::Sprite* panel = FrameSprite("CKK_game_tg_bg.png");
    panel->setPosition(eng::Vec2(GameSceneBase::m_ptSceneMid.x, 328));
    m_pCover->addChild(panel, 1);
    if (eng::spine::SkeletonAnimation* robot =
            QZSpineCache::GetInstance()->getSpine("Ckk_eff_spine_kelvo_jqrtg.atlas", "Ckk_eff_spine_kelvo_jqrtg.json")) {
        robot->setPosition(GameSceneBase::m_ptSceneMid);
        robot->setAnimation(0, "animation", true);
        robot->update(0);
        // Same depth as the shade but added later, so it is drawn over the shade and under the
        // panel.
        m_pCover->addChild(robot);
    }
    const eng::Size size = panel->getContentSize();
    // The text marks its line breaks with !@. Each part becomes a label 30 below the one before,
    // the first starting 5 under the top edge of the panel.
    const auto lines = BaseFunc::stringSplit(QZGameBaseText::GetText(kCoverText), "!@");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        eng::Label* line = TipLabel(lines[i]);
        line->setAnchorPoint(eng::Vec2(0.5f, 1));
        line->setPosition(eng::Vec2(size.width / 2, size.height - 5 - 30.0f * static_cast<float>(i)));
        panel->addChild(line);
    }
}

eng::ui::Button* Mancala_GameTopLayer::GetSitDownButton(int seat) const
{
    return TwoSeat(seat) ? m_pSitDown[seat] : nullptr;
}

void Mancala_GameTopLayer::ShowWaitIntoIcon(int seat, bool show)
{
    if (!TwoSeat(seat))
        return;
    // A reference to the array slot, so setting or clearing it changes the member that
    // OnBtnSitDown compares with.
    eng::ui::Button*& button = m_pSitDown[seat];
    if (!show) {
        RemoveIfRunning(button);
        button = nullptr;
        return;
    }
    if (button)
        return;
    button = eng::ui::Button::create("CKK_game_tx_bg.png", "CKK_game_tx_bg.png", "",
                                     eng::ui::Widget::TextureResType::PLIST);
    if (!button)
        button = eng::ui::Button::create();
    button->setName(seat == 0 ? "btnSitDown0" : "btnSitDown1");
    button->setTag(seat);
    button->setPosition(GetPosition(seat));
    button->addClickEventListener([this](eng::Ref* sender) { OnBtnSitDown(sender); });
    addChild(button);
}

// The seat follows from which stored button was pressed and goes into the second argument of the
// callback.
void Mancala_GameTopLayer::OnBtnSitDown(eng::Ref* sender)
{
    AudioMgr::getInstance()->playButton(0);
    if (!m_pCallBack)
        return;
    if (sender == m_pSitDown[0])
        m_pCallBack->CallBackSitDown(0, 0);
    else if (sender == m_pSitDown[1])
        m_pCallBack->CallBackSitDown(0, 1);
}

// Shows a bubble at a seat for the given seconds. A new text replaces the old bubble at once, and
// an empty text just removes it. The node takes itself down and is looked up by name, so no member
// can be left pointing at it.
void Mancala_GameTopLayer::ShowChatText(int seat, const std::string& text, int, float seconds, bool pop)
{
    const std::string name = ChatName(seat);
    if (eng::Node* old = getChildByName(name))
        old->removeFromParent();
    if (text.empty())
        return;
    eng::Node* node = eng::Node::create();
    node->setName(name);
    addChild(node, 10);
    if (pop) {
        // Pops from 0.8 through 1.1 and 0.9 to full size in 0.45 seconds, while the delay that
        // ends the bubble already runs beside it.
        node->setScale(0.8f);
        node->runAction(eng::Sequence::create(eng::ScaleTo::create(0.2f, 1.1f), eng::ScaleTo::create(0.15f, 0.9f),
                                              eng::ScaleTo::create(0.1f, 1.0f), nullptr));
    }
    node->runAction(eng::Sequence::create(eng::DelayTime::create(seconds), eng::RemoveSelf::create(), nullptr));
    eng::Label* label = eng::Label::createWithSystemFont(text, "Arial", 20);
    label->setName("Text");
    label->setColor(eng::Color3B(145, 68, 25));
    node->addChild(label, 1);
    // Leaves 20 on each side of the text but never goes below 98: a text 40 wide would give 80 and
    // is raised to 98.
    const float width = std::max(label->getContentSize().width + 40, kMinBubbleWidth);
    eng::Scale9Sprite* bubble =
        eng::Scale9Sprite::createWithSpriteFrameName("CKK_ltk_ltqp_bg1.png", eng::Rect(70, 30, 2, 2));
    if (!bubble)
        bubble = eng::Scale9Sprite::create();
    bubble->setName("Bubble");
    bubble->setContentSize(eng::Size(width, 50));
    node->addChild(bubble, -1);
    const eng::Vec2 anchor = GetPosition(seat);
    eng::Vec2 at;
    if (seat == 0) {
        // Mirrors the picture for this seat. The label hangs on the node and not on the bubble, so
        // its text stays readable.
        bubble->setScaleX(-1);
        // Shifts the centre by half the extra width, so the bubble grows only to the left: at
        // width 98 the centre is -4, at width 200 it is -55, and the right edge is at 45 both
        // times.
        at = eng::Vec2((width - kMinBubbleWidth) * -0.5f - 4, 25);
        node->setPosition(anchor + eng::Vec2(-85, -10));
    } else {
        // The opposite case: the left edge stays at -45 and the bubble grows to the right.
        at = eng::Vec2((width - kMinBubbleWidth) * 0.5f + 4, 25);
        node->setPosition(anchor + eng::Vec2(60, 68));
    }
    bubble->setPosition(at);
    label->setPosition(at + eng::Vec2(0, 7));
}

// Takes down what belongs to a single game: cover, waiting tip and pass animation. Sit-down
// buttons, clock and chat bubbles stay.
void Mancala_GameTopLayer::OneGameReset()
{
    RemoveIfRunning(m_pCover);
    m_pCover = nullptr;
    setLocalZOrder(kRestZOrder);
    RemoveIfRunning(m_pWaitTips);
    m_pWaitTips = nullptr;
    if (m_pPass) {
        m_pPass->stopAllActions();
        RemoveIfRunning(m_pPass);
    }
    m_pPass = nullptr;
}

void Mancala_GameTopLayer::ShowWaitNextStartTips(bool show)
{
    if (!show) {
        RemoveIfRunning(m_pWaitTips);
        m_pWaitTips = nullptr;
        return;
    }
    if (m_pWaitTips)
        return;
    m_pWaitTips = FrameSprite("CKK_game_tips_bg.png");
    m_pWaitTips->setPosition(eng::Vec2(GameSceneBase::m_ptSceneMid.x, 140));
    addChild(m_pWaitTips);
    eng::Label* label = TipLabel(QZGameBaseText::GetText(kWaitText));
    const eng::Size size = m_pWaitTips->getContentSize();
    // The label is a child of the tip picture, so half the picture's size is its middle.
    label->setPosition(eng::Vec2(size.width / 2, size.height / 2));
    m_pWaitTips->addChild(label);
}

// Replaces the pass animation still in place with one at the given seat. It plays once, and its
// node stays until the next pass or OneGameReset.
void Mancala_GameTopLayer::ShowPass(int seat, int)
{
    if (m_pPass) {
        m_pPass->stopAllActions();
        RemoveIfRunning(m_pPass);
    }
    m_pPass = eng::Node::create();
    m_pPass->setPosition(GetPosition(seat));
    addChild(m_pPass);
    eng::spine::SkeletonAnimation* ani = QZSpineCache::GetInstance()->getSpine("Ckk_dhk.atlas", "Ckk_dhk.json");
    // The empty node stays in m_pPass and goes with the next call.
    if (!ani)
        return;
    // Seats 0 and 1 use the _l_ animations, shifted 110 to the right; the others use the _r_ ones,
    // shifted to the left. Language 2 picks the ending _y, any other language _e.
    const bool left = seat == 0 || seat == 1;
    const bool local = GameSceneBase::m_GlobalGameInfo.iLanguage == 2;
    ani->setAnimation(0, left ? (local ? "eff_sarpu_dhk_l_y" : "eff_sarpu_dhk_l_e")
                              : (local ? "eff_sarpu_dhk_r_y" : "eff_sarpu_dhk_r_e"),
                      false);
    ani->setPosition(left ? eng::Vec2(110, 0) : seat == 2 ? eng::Vec2(-110, 0) : eng::Vec2(-120, -30));
    m_pPass->addChild(ani, 1);
}

// ---------------------------------------------------------------- seat badges

Mancala_GameInfoLayer* Mancala_GameInfoLayer::create() { return eng::createAutoreleased<Mancala_GameInfoLayer>(); }

// As with the top bar, a layer created here has to be added to the scene by the caller to stay
// alive.
Mancala_GameInfoLayer* Mancala_GameInfoLayer::sharedGameInfoLayer()
{
    return g_pInfoLayer ? g_pInfoLayer : create();
}

Mancala_GameInfoLayer::Mancala_GameInfoLayer() { g_pInfoLayer = this; }

Mancala_GameInfoLayer::~Mancala_GameInfoLayer()
{
    if (g_pInfoLayer == this)
        g_pInfoLayer = nullptr;
}

void Mancala_GameInfoLayer::onEnter()
{
    TKGameLayer::onEnter();
    setTouchMode(eng::Touch::DispatchMode::ALL_AT_ONCE);
    setTouchEnabled(true);
    m_pBadge[0] = m_pBadge[1] = nullptr;
}

void Mancala_GameInfoLayer::onExit() { TKGameLayer::onExit(); }

// Creates the badge of a seat on the first show and removes it on hide; a repeated show makes no
// second one.
void Mancala_GameInfoLayer::ShowSeatIcon(int seat, bool show)
{
    if (!TwoSeat(seat))
        return;
    eng::Sprite*& badge = m_pBadge[seat];
    if (!show) {
        RemoveIfRunning(badge);
        badge = nullptr;
        return;
    }
    if (badge) {
        // A repeated show puts the badge of seat 1 back to its place; that of seat 0 is left where
        // it is.
        if (seat == 1)
            badge->setPosition(Mancala_GameTopLayer::GetPosition(1));
        return;
    }
    badge = FrameSprite("CKK_game_tx_bg2.png");
    char name[32];
    std::snprintf(name, sizeof(name), kBadgeName, seat);
    badge->setName(name);
    badge->setPosition(Mancala_GameTopLayer::GetPosition(seat));
    addChild(badge);
}

} // namespace ns_mancala
