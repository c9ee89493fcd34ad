/*
 * Holds the controls and effects drawn above the game table: menu and emoji buttons, network
 * display, clock, chat bubbles, flying props and a full-screen banner. onEnter builds the lasting
 * parts, and a one-second timer refreshes the clock. Short-lived parts such as the menu, rules and
 * chat are found again by child name instead of through stored pointers. Player input goes out
 * through the callback given to initGameTopLayer, which should be set before onEnter because the
 * emoji layer receives it there. The latest layer constructed is reachable through
 * sharedGameTopLayer.
 */
#include "games/battle_ship/Chip_GameTopLayer.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Clock.h"
#include "engine/events/Touch.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "framework/AudioMgr.h"
#include "framework/BaseGlobal.h"
#include "framework/QZGameBaseText.h"
#include "games/battle_ship/BattleChip_EmojiAniLayer.h"
#include "games/battle_ship/BattleChip_GameMenu.h"
#include "games/battle_ship/Chip_GameCallBack.h"
#include "games/battle_ship/Chip_RuleLayer.h"
#include "scene/GameSceneBase.h"
#include "scene/QZSpineCache.h"

namespace ns_battle_ship {

namespace {
// Does not own the layer: the constructor sets it and the destructor clears it.
Chip_GameTopLayer* g_current = nullptr;
constexpr int kLayerZOrder = 100;
constexpr const char* kSignalFrames[3] = {"battleship_game_wifi_01.png", "battleship_game_wifi_02.png",
                                          "battleship_game_wifi_03.png"};

// Falls back to a blank sprite, so callers can use the result without a null test.
eng::Sprite* frameSprite(const char* frame)
{
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
    return sprite ? sprite : eng::Sprite::create();
}

std::string chatName(int seat) { return "ChatTextNode_" + std::to_string(seat); }

// An unknown seat yields the origin, not a position relative to the scene middle.
eng::Vec2 chatBase(int seat)
{
    const eng::Vec2 mid = GameSceneBase::m_ptSceneMid;
    switch (seat) {
    case 0: return mid + eng::Vec2(520, -282);
    case 1: return mid + eng::Vec2(-520, -282);
    case 2: return mid + eng::Vec2(440, 220);
    case 3: return mid + eng::Vec2(0, 280);
    default: return eng::Vec2();
    }
}

const char* flyAnimation(int weapon)
{
    switch (weapon) {
    case 12: return "daodan1";
    case 11: return "leidadan1";
    case 10: return "zhadan1";
    default: return nullptr;
    }
}
} // namespace

Chip_GameTopLayer::Chip_GameTopLayer() { g_current = this; }

Chip_GameTopLayer::~Chip_GameTopLayer()
{
    // A newer layer may have registered itself before this one is destroyed; its entry must then
    // stay.
    if (g_current == this)
        g_current = nullptr;
}

Chip_GameTopLayer* Chip_GameTopLayer::create()
{
    auto* layer = new Chip_GameTopLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

// A layer created here is autoreleased and has no parent, so the caller has to add or retain it to
// keep it.
Chip_GameTopLayer* Chip_GameTopLayer::sharedGameTopLayer() { return g_current ? g_current : create(); }

void Chip_GameTopLayer::initGameTopLayer(Chip_GameCallBack* callback) { m_pCallBack = callback; }

eng::Sprite* Chip_GameTopLayer::GetSignal(int level) const { return level >= 0 && level < 3 ? m_pSignal[level] : nullptr; }

void Chip_GameTopLayer::onEnter()
{
    TKGameLayer::onEnter();
    setTouchMode(eng::Touch::DispatchMode::ALL_AT_ONCE);
    setTouchEnabled(true, true, true);
    // The pointers are reset before the Build methods fill them. m_pEmojiLayer is left out because
    // BuildButtons keeps using it while it is still a child of this layer.
    m_pBanner = nullptr;
    m_pBtnEmoji = nullptr;
    m_pNetNode = nullptr;
    m_pSignal[0] = m_pSignal[1] = m_pSignal[2] = nullptr;
    m_pClock = nullptr;
    m_pDelayBubble = nullptr;
    m_pDelayLabel = nullptr;
    m_pBtnMenu = nullptr;
    BuildButtons();
    BuildNetNode();
    // Replaces the "00:00" placeholder at once instead of after the first timer tick, and needs
    // the label made by BuildNetNode.
    ShowNowTime();
    SetTimer(kClockTimer, 1.0f, -1);
}

void Chip_GameTopLayer::BuildButtons()
{
    const eng::Vec2 mid = GameSceneBase::m_ptSceneMid;
    const auto plist = eng::ui::Widget::TextureResType::PLIST;
    const std::string picture = "battleship_game_btn_setting.png";
    m_pBtnMenu = eng::ui::Button::createWithExtraAbove(picture, picture, picture, "", plist);
    m_pBtnMenu->setName("setBtn");
    m_pBtnMenu->setPosition(mid + eng::Vec2(297, 592));
    m_pBtnMenu->addClickEventListener([this](eng::Ref* sender) { OnBtnMenu(sender); });
    addChild(m_pBtnMenu);
    if (!m_pEmojiLayer || m_pEmojiLayer->getParent() != this) {
        m_pEmojiLayer = BattleChip_EmojiAniLayer::create();
        addChild(m_pEmojiLayer);
    }
    m_pEmojiLayer->setPosition(mid + eng::Vec2(-185, -573));
    m_pEmojiLayer->setCallback(m_pCallBack);
    m_pBtnEmoji = eng::ui::Button::create("battleship_game_btn_emoji.png", "", "", plist);
    m_pBtnEmoji->setName("emojiAniBtn");
    m_pBtnEmoji->setPosition(mid + eng::Vec2(-185, -563));
    m_pBtnEmoji->addClickEventListener([this](eng::Ref* sender) { OnBtnEmoji(sender); });
    addChild(m_pBtnEmoji);
}

// The three signal pictures share one position and only one is shown at a time, the first until
// SetNetTime reports a value. The delay label is a child of the bubble, so hiding the bubble hides
// both.
void Chip_GameTopLayer::BuildNetNode()
{
    m_pNetNode = eng::Node::create();
    m_pNetNode->setName("net_node");
    m_pNetNode->setPosition(GameSceneBase::m_ptSceneMid + eng::Vec2(174, 592));
    addChild(m_pNetNode);
    for (int i = 0; i < 3; ++i) {
        m_pSignal[i] = frameSprite(kSignalFrames[i]);
        m_pSignal[i]->setName(kSignalFrames[i]);
        m_pSignal[i]->setVisible(i == 0);
        m_pNetNode->addChild(m_pSignal[i]);
    }
    m_pDelayBubble = frameSprite("battleship_game_wifi_bg.png");
    m_pDelayBubble->setName("delay_bubble");
    m_pDelayBubble->setPosition(eng::Vec2(0, -30));
    m_pNetNode->addChild(m_pDelayBubble);
    m_pDelayLabel = eng::Label::createWithSystemFont("10ms", "Arial", 20);
    m_pDelayLabel->setTextColor(eng::Color4B(238, 45, 0, 255));
    m_pDelayLabel->setPosition(eng::Vec2(m_pDelayBubble->getContentSize().width / 2, 16));
    m_pDelayBubble->addChild(m_pDelayLabel);
    m_pDelayBubble->setVisible(false);
    m_pClock = eng::Label::createWithSystemFont("00:00", "Arial", 24);
    m_pClock->setName("clock");
    m_pClock->setTextColor(eng::Color4B(8, 65, 168, 255));
    m_pClock->setPosition(eng::Vec2(48, 0));
    m_pNetNode->addChild(m_pClock);
}

void Chip_GameTopLayer::OnTimer(int id)
{
    if (id == kClockTimer)
        ShowNowTime();
}

void Chip_GameTopLayer::ShowNowTime()
{
    if (!m_pClock)
        return;
    const std::tm local = eng::Clock::getInstance().localNow();
    char text[16];
    // Both fields are padded to two digits, so five past nine shows as "09:05".
    std::snprintf(text, sizeof(text), "%02d:%02d", local.tm_hour, local.tm_min);
    m_pClock->setString(text);
}

void Chip_GameTopLayer::CloseMenu()
{
    if (eng::Node* open = getChildByName(kGameMenu))
        open->removeFromParent();
}

// The button toggles: an open menu is closed, otherwise a new one is created with the current
// callback.
void Chip_GameTopLayer::OnBtnMenu(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    if (getChildByName(kGameMenu)) {
        CloseMenu();
        return;
    }
    BattleChip_GameMenu* menu = BattleChip_GameMenu::create();
    menu->initAGameMenu(m_pCallBack);
    menu->setPosition(GameSceneBase::m_ptSceneMid + eng::Vec2(214, 459));
    menu->setName(kGameMenu);
    addChild(menu);
}

void Chip_GameTopLayer::OnBtnEmoji(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    if (m_pBtnEmoji && m_pBtnEmoji->isVisible() && m_pEmojiLayer)
        m_pEmojiLayer->SwitchShow(true);
}

// Any touch that reaches the layer reports CallBackSetTuoGuan(0) and closes the menu, the rules
// and the emoji layer. It also flips the delay bubble when it lands on the signal picture, and
// hides it when it lands elsewhere.
void Chip_GameTopLayer::onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event*)
{
    if (m_pCallBack)
        m_pCallBack->CallBackSetTuoGuan(0);
    CloseMenu();
    if (m_pNetNode && m_pDelayBubble && m_pSignal[0] && !touches.empty()) {
        const float scale = eng::Director::getInstance()->getContentScaleFactor();
        const eng::Vec2 point = m_pNetNode->convertToNodeSpace(touches.front()->getLocation()) * scale;
        // The first picture serves as the touch area whichever level is showing; its bounding box
        // is usable even while it is hidden.
        if (m_pSignal[0]->getBoundingBox().containsPoint(point))
            m_pDelayBubble->setVisible(!m_pDelayBubble->isVisible());
        else
            m_pDelayBubble->setVisible(false);
    }
    ShowRule(false);
    if (m_pEmojiLayer)
        m_pEmojiLayer->SetShow(false, true);
}

// Calls are ignored until the layer is running and the labels exist. Delays up to 99 pick picture
// 0, 100 to 299 picture 1, and 300 or more picture 2.
void Chip_GameTopLayer::SetNetTime(int ms)
{
    if (!isRunning() || !m_pDelayLabel || !m_pDelayBubble)
        return;
    const int level = ms < 100 ? 0 : ms < 300 ? 1 : 2;
    for (int i = 0; i < 3; ++i)
        if (m_pSignal[i])
            m_pSignal[i]->setVisible(i == level);
    char text[32];
    // The slowest level is capped for display, so 1200 is shown as "999ms".
    std::snprintf(text, sizeof(text), "%dms", level == 2 ? std::min(ms, 999) : ms);
    m_pDelayLabel->setString(text);
    m_pDelayLabel->setTextColor(level == 0 ? eng::Color4B(65, 199, 255, 255) : eng::Color4B(238, 45, 0, 255));
    // A slow connection opens the bubble by itself. A later fast value does not close it; a touch
    // does.
    if (level == 2)
        m_pDelayBubble->setVisible(true);
}

// Hiding also closes an open menu, but the menu button itself stays visible.
void Chip_GameTopLayer::ShowBottomBtn(bool show)
{
    if (!show)
        CloseMenu();
    if (m_pBtnEmoji)
        m_pBtnEmoji->setVisible(show);
    if (m_pEmojiLayer)
        m_pEmojiLayer->setVisible(show);
}

void Chip_GameTopLayer::ShowEmojiAniLayer(bool show)
{
    if (m_pEmojiLayer)
        m_pEmojiLayer->SetShow(show, true);
}

// No waiting icons in this game: a leftover one is removed.
void Chip_GameTopLayer::ShowWaitIntoIcon(int seat, bool show)
{
    if (show || (seat != 0 && seat != 1))
        return;
    if (eng::Node* icon = getChildByName("wait_icon_" + std::to_string(seat)))
        icon->removeFromParent();
}

// The old rule layer is removed first in either case, so showing twice leaves one fresh layer, not
// two.
void Chip_GameTopLayer::ShowRule(bool show)
{
    if (eng::Node* rules = getChildByName(kRuleLayer))
        rules->removeFromParent();
    if (!show)
        return;
    Chip_RuleLayer* rules = Chip_RuleLayer::create();
    rules->setName(kRuleLayer);
    addChild(rules, kRuleZOrder);
}

// A seat has at most one bubble, because the previous one is removed by name; empty text therefore
// just clears the seat. Everything hangs on one holder node, which removes itself after the given
// seconds.
void Chip_GameTopLayer::ShowChatText(int seat, const std::string& text, int, float seconds, bool pop)
{
    const std::string name = chatName(seat);
    if (eng::Node* old = getChildByName(name))
        old->removeFromParent();
    if (text.empty())
        return;
    const eng::Vec2 base = chatBase(seat);
    eng::Node* holder = eng::Node::create();
    holder->setName(name);
    addChild(holder, 10);
    if (pop) {
        holder->setScale(0.8f);
        // The pop takes 0.2 + 0.15 + 0.1 = 0.45 seconds and runs alongside the removal delay, not
        // before it.
        holder->runAction(eng::Sequence::create(eng::ScaleTo::create(0.2f, 1.1f), eng::ScaleTo::create(0.15f, 0.9f),
                                                eng::ScaleTo::create(0.1f, 1.0f)));
    }
    holder->runAction(eng::Sequence::create(eng::DelayTime::create(seconds), eng::RemoveSelf::create()));
    eng::Label* label = eng::Label::createWithSystemFont(text, "Arial", 20);
    label->setName("text");
    label->setTextColor(eng::Color4B(145, 70, 25, 255));
    holder->addChild(label, 1);
    // The bubble follows the text but never gets narrower than 98: a label of 50 gives 98, one of
    // 160 gives 200.
    const eng::Size size(std::max(98.0f, label->getContentSize().width + 40), 60);
    eng::Scale9Sprite* bubble =
        eng::Scale9Sprite::createWithSpriteFrameName("reversi_game_bg_tips3.png", eng::Rect(24, 19, 12, 22));
    if (!bubble)
        bubble = eng::Scale9Sprite::create();
    bubble->setName("bubble");
    bubble->setPreferredSize(size);
    holder->addChild(bubble, -1);
    eng::Sprite* tail = frameSprite("reversi_game_bg_tips4.png");
    tail->setName("tail");
    // The tail stays 45 from the bubble's edge until the width passes 360, where an eighth of the
    // width becomes larger.
    tail->setPosition(eng::Vec2(std::max(size.width / 8, 45.0f), 2));
    bubble->addChild(tail);
    if (seat != 0) {
        // The shift keeps the left edge fixed while the bubble widens: width 98 is centred at 4
        // and width 200 at 55, and both start at -45.
        bubble->setPosition(eng::Vec2((size.width - 98) / 2 + 4, size.height / 2 + 10));
        holder->setPosition(base + eng::Vec2(5, 30));
    } else {
        // Seat 0 is mirrored, so its tail is on the other side and the bubble grows to the left,
        // with the right edge fixed at 53. The label belongs to the holder, not the bubble, so its
        // text is not mirrored.
        bubble->setScaleX(-1);
        bubble->setPosition(eng::Vec2(4 - (size.width - 98) / 2, size.height / 2 + 10));
        holder->setPosition(base + eng::Vec2(-13, 30));
    }
    // Has to follow the branch above, which decides where the bubble sits.
    label->setPosition(bubble->getPosition() + eng::Vec2(0, 3));
}

// Sends an animation from one world position to another and returns a time for the caller to wait,
// or 0 when the animation cannot be loaded. The result is delay + 1 in both branches, although a
// delayed prop flies for only half a second: with delay 0.3 it arrives after 0.8 and 1.3 is
// returned.
float Chip_GameTopLayer::ShowFlyProp(const eng::Vec2& from, const eng::Vec2& to, int weapon, float delay)
{
    eng::spine::SkeletonAnimation* ani = QZSpineCache::GetInstance()->getSpine("battleship_eff_game");
    // A weapon without an entry in flyAnimation still flies, but no animation is set for it here.
    if (ani)
        if (const char* name = flyAnimation(weapon))
            ani->setAnimation(0, name, true);
    const eng::Vec2 start = convertToNodeSpace(from);
    const eng::Vec2 end = convertToNodeSpace(to);
    if (!ani)
        return 0;
    ani->setName("fly_prop");
    ani->setPosition(start);
    addChild(ani);
    // Props starting in the upper half of the scene are flipped vertically.
    if (start.y > GameSceneBase::m_ptSceneMid.y)
        ani->setScaleY(-1);
    if (delay > 0) {
        // The prop is hidden during the delay so that it does not wait visibly at its start point.
        ani->setVisible(false);
        ani->runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::Show::create(),
                                             eng::MoveTo::create(0.5f, end), eng::RemoveSelf::create()));
    } else {
        ani->runAction(eng::Sequence::create(eng::MoveTo::create(1.0f, end), eng::RemoveSelf::create()));
    }
    return delay + 1;
}

// Showing raises the whole layer to kBannerLayerZOrder and hiding puts it back to kLayerZOrder.
// Repeated show calls do nothing while a banner is stored, and hiding forgets the banner even if
// it was no longer running.
void Chip_GameTopLayer::ShowMyselfTuoGuan(bool show)
{
    if (!show) {
        if (m_pBanner && m_pBanner->isRunning())
            m_pBanner->removeFromParent();
        m_pBanner = nullptr;
        setLocalZOrder(kLayerZOrder);
        return;
    }
    if (m_pBanner)
        return;
    setLocalZOrder(kBannerLayerZOrder);
    m_pBanner = BuildBanner();
    addChild(m_pBanner, kBannerZOrder);
}

// Builds the banner without attaching it; ShowMyselfTuoGuan stores and adds it.
eng::Node* Chip_GameTopLayer::BuildBanner()
{
    const eng::Vec2 mid = GameSceneBase::m_ptSceneMid;
    eng::Node* banner = eng::Node::create();
    banner->setName(kBannerName);
    auto* cover = eng::ui::Layout::create();
    cover->setName("cover");
    cover->setBackGroundColorType(eng::ui::Layout::BackGroundColorType::SOLID);
    cover->setBackGroundColor(eng::Color3B(0, 0, 0));
    cover->setBackGroundColorOpacity(180);
    cover->setContentSize(eng::Size(2 * mid.x, 2 * mid.y));
    cover->setTouchEnabled(true);
    // Touches are not swallowed, so whatever lies under the cover still receives them in addition
    // to the click handler here.
    cover->setSwallowTouches(false);
    cover->addClickEventListener([this](eng::Ref*) {
        if (m_pCallBack)
            m_pCallBack->CallBackSetTuoGuan(0);
    });
    banner->addChild(cover);
    eng::Scale9Sprite* plate =
        eng::Scale9Sprite::createWithSpriteFrameName("battleship_game_prompt_bg_02.png", eng::Rect(204, 36, 212, 40));
    if (!plate)
        plate = eng::Scale9Sprite::create();
    plate->setName("plate");
    plate->setPosition(eng::Vec2(mid.x, mid.y - 25));
    banner->addChild(plate, 1);
    if (eng::spine::SkeletonAnimation* ani =
            QZSpineCache::GetInstance()->getSpine("eff_spine_qelvo_jqrtg.atlas", "eff_spine_qelvo_jqrtg.json")) {
        ani->setName("tuoguan_ani");
        ani->setPosition(mid + eng::Vec2(0, 20));
        ani->addAnimation(0, "animation", true, 0);
        banner->addChild(ani);
        // A zero-length update applies the first pose before the banner is drawn.
        ani->update(0);
    }
    const char* raw = QZGameBaseText::GetText(kBannerText);
    std::vector<std::string> lines;
    // A null text is replaced by an empty one, since a std::string must not be built from a null
    // pointer.
    BaseGlobal::CutString(lines, raw ? raw : "", "!@");
    // Fewer than two lines use the fixed width. Otherwise the widest line sets it, with 120 of
    // margin and a cap of 680: a widest line of 400 gives 520, one of 600 gives 680.
    float width = 620;
    if (lines.size() >= 2) {
        float widest = 0;
        for (const std::string& line : lines)
            widest = std::max(widest, eng::Label::createWithSystemFont(line, "Arial", 26)->getContentSize().width);
        width = std::min(widest + 120, 680.0f);
    }
    plate->setPreferredSize(eng::Size(width, 100));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        eng::Label* line = eng::Label::createWithSystemFont(lines[i], "Arial", 26);
        line->setName("line_" + std::to_string(i));
        line->setTextColor(eng::Color4B(243, 248, 255, 255));
        line->setAnchorPoint(eng::Vec2(0.5f, 1));
        // The anchor is the top edge, so lines start 17 below the top of the 100 high plate and
        // follow every 30, at y 83, 53 and so on.
        line->setPosition(eng::Vec2(width / 2, 100 - 17 - 30 * float(i)));
        plate->addChild(line);
    }
    return banner;
}

} // namespace ns_battle_ship
