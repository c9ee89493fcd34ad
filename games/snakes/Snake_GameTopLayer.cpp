/*
 * Draws what sits above a snakes table: sit-down buttons, timed chat bubbles and a full-screen
 * banner. Entering the scene computes the screen centre, and the seat positions used by buttons
 * and bubbles are offsets from it, so those calls belong after `onEnter`. Taps and sit-down clicks
 * are forwarded to the game through `m_pCallBack`, which may be null. A file-level pointer tracks
 * the most recently constructed layer for shared access.
 */
#include "games/snakes/Snake_GameTopLayer.h"

#include <algorithm>

#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "framework/AudioMgr.h"
#include "framework/BaseGlobal.h"
#include "framework/QZGameText.h"
#include "games/snakes/GameTool.h"
#include "games/snakes/Snake_Data.h"
#include "games/table_frame/QZIGameCallBack.h"
#include "scene/GameSceneBase.h"
#include "scene/QZSpineCache.h"

namespace ns_snake_chess {

namespace {
// Does not own the layer: the constructor sets it and the destructor clears it.
Snake_GameTopLayer* g_pTopLayer = nullptr;
constexpr int kLayerZ = 100;
constexpr int kBannerLayerZ = 200;
} // namespace

Snake_GameTopLayer::Snake_GameTopLayer() : TKGameLayer(nullptr) { g_pTopLayer = this; }

Snake_GameTopLayer::~Snake_GameTopLayer()
{
    // If a second layer has been built since, the pointer already refers to that one and must
    // survive this layer's destruction.
    if (g_pTopLayer == this)
        g_pTopLayer = nullptr;
}

Snake_GameTopLayer* Snake_GameTopLayer::create()
{
    auto* layer = new Snake_GameTopLayer();
    // On success the layer goes to the autorelease pool, so the caller must add it to a parent or
    // retain it. On failure it is deleted directly, and the destructor also resets the shared
    // pointer that the constructor had set.
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

// A layer created here is not attached to a parent, and the result is null when `init` fails.
Snake_GameTopLayer* Snake_GameTopLayer::sharedGameTopLayer() { return g_pTopLayer ? g_pTopLayer : create(); }

// With a centre of (640, 360), seat 0 is at (1072, 420) on the right and seat 1 at (215, 420) on
// the left. Other seats get the origin.
eng::Vec2 Snake_GameTopLayer::SeatPoint(int seat)
{
    const eng::Vec2 mid = GameSceneBase::m_ptSceneMid;
    if (seat == 0)
        return mid + eng::Vec2(432, 60);
    if (seat == 1)
        return mid + eng::Vec2(-425, 60);
    return eng::Vec2();
}

void Snake_GameTopLayer::onEnter()
{
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    // Set before the base `onEnter` so that code run from there already sees the current centre.
    GameSceneBase::m_ptSceneMid = eng::Vec2(win.width / 2, win.height / 2);
    TKGameLayer::onEnter();
    // This mode delivers touches in batches to `onTouchesBegan`, the handler implemented below.
    setTouchMode(eng::Touch::DispatchMode::ALL_AT_ONCE);
    setTouchEnabled(true, true, true);
    m_pBanner = nullptr;
    m_pSitBtn[0] = m_pSitBtn[1] = nullptr;
    SetTimer(kTimer, 1.0f, -1);
    Snake_Data::getInstance()->IsACommonChat();
}

void Snake_GameTopLayer::onTouchesBegan(const std::vector<eng::Touch*>&, eng::Event*)
{
    if (m_pCallBack)
        m_pCallBack->CallBackSetTuoGuan(0);
}

void Snake_GameTopLayer::ShowWaitIntoIcon(int seat, bool show)
{
    // `seat` indexes `m_pSitBtn`, which has entries for 0 and 1, so other values must stop here.
    if (seat != 0 && seat != 1)
        return;
    if (!show) {
        if (m_pSitBtn[seat] && m_pSitBtn[seat]->isRunning())
            m_pSitBtn[seat]->removeFromParent();
        m_pSitBtn[seat] = nullptr;
        return;
    }
    // Repeated show calls keep the existing button instead of stacking a second one on it.
    if (m_pSitBtn[seat])
        return;
    const auto plist = eng::ui::Widget::TextureResType::PLIST;
    eng::ui::Button* button =
        eng::ui::Button::createWithExtraAbove("gameui/sal_game_txk_bg.png", "gameui/sal_game_txk_bg.png", "", "", plist);
    button->setName("sit" + std::to_string(seat));
    button->setPosition(SeatPoint(seat));
    // The callback is looked up at click time, so it may be set after the button is built.
    button->addClickEventListener([this, seat](eng::Ref*) {
        AudioMgr::getInstance()->playButton(0);
        if (m_pCallBack)
            m_pCallBack->CallBackSitDown(0, seat);
    });
    addChild(button);
    m_pSitBtn[seat] = button;
}

void Snake_GameTopLayer::ShowChatText(int seat, const std::string& text, int, float seconds, bool pop)
{
    const std::string name = "ChatTextNode_" + std::to_string(seat);
    // The seat number in the name limits a seat to one bubble. Removing the old holder also ends
    // its pending removal timer, so a new message gets its full time. Empty text therefore just
    // clears the bubble.
    if (eng::Node* old = getChildByName(name))
        old->removeFromParent();
    if (text.empty())
        return;
    const eng::Vec2 base = SeatPoint(seat);
    eng::Node* holder = eng::Node::create();
    holder->setName(name);
    addChild(holder, 10);
    if (pop) {
        holder->setScale(0.8f);
        holder->runAction(eng::Sequence::create(eng::ScaleTo::create(0.2f, 1.1f), eng::ScaleTo::create(0.15f, 0.9f),
                                                eng::ScaleTo::create(0.1f, 1.0f)));
    }
    // Runs alongside the pop animation, so the 0.45 seconds of scaling count towards `seconds`.
    // Removing the holder takes the label and bubble with it.
    holder->runAction(eng::Sequence::create(eng::DelayTime::create(seconds), eng::RemoveSelf::create()));
    const float h = GameTool::GetLabelHeight(text, kChatWidth, 20);
    eng::Label* label = eng::Label::createWithSystemFont(text, "Arial", 20, eng::Size(), eng::TextHAlignment::CENTER,
                                                         eng::TextVAlignment::CENTER);
    label->setName("text");
    label->setTextColor(eng::Color4B(177, 80, 46, 255));
    // The label is created without dimensions, so this tests its natural one-line width. Long text
    // is then wrapped at `kChatWidth`, which must happen before the content size is read for the
    // bubble.
    if (label->getContentSize().width >= kChatWidth)
        label->setDimensions(kChatWidth, h + 10);
    holder->addChild(label, 1);
    // The bubble follows the text with padding but stays at least 100 wide: a 30 by 24 label gives
    // max(100, 90) = 100 by 64.
    const eng::Size size(std::max(100.0f, label->getContentSize().width + 60), label->getContentSize().height + 40);
    eng::Scale9Sprite* bubble = eng::Scale9Sprite::createWithSpriteFrameName("chat/sal_cpbq_chat.png", eng::Rect(42, 30, 2, 2));
    // An empty sprite stands in for a missing frame so the calls below still have an object to
    // work on.
    if (!bubble)
        bubble = eng::Scale9Sprite::create();
    bubble->setName("bubble");
    bubble->setPreferredSize(size);
    // Anchoring at the bottom left makes the bubble grow right and up from the holder, which the
    // label positions below rely on.
    bubble->setAnchorPoint(eng::Vec2());
    holder->addChild(bubble, -1);
    if (seat != 0) {
        holder->setPosition(base + eng::Vec2(60, 20));
        label->setPosition(eng::Vec2(size.width / 2, size.height / 2 + 8.5f));
    } else {
        // Mirroring around the left edge makes the right-hand seat's bubble extend left, hence the
        // negative label x. The label is a sibling of the bubble, not its child, so its text is
        // not mirrored.
        bubble->setScaleX(-1);
        holder->setPosition(base + eng::Vec2(-85, 20));
        label->setPosition(eng::Vec2(-size.width / 2, size.height / 2 + 8.5f));
    }
}

void Snake_GameTopLayer::ShowMyselfTuoGuan(bool show)
{
    if (!show) {
        if (m_pBanner && m_pBanner->isRunning())
            m_pBanner->removeFromParent();
        m_pBanner = nullptr;
        // Restores the normal order even when no banner was showing.
        setLocalZOrder(kLayerZ);
        return;
    }
    if (m_pBanner)
        return;
    // The banner's own z-order only ranks it within this layer; raising the layer itself is what
    // lifts it over siblings with a z-order below 200.
    setLocalZOrder(kBannerLayerZ);
    m_pBanner = eng::Node::create();
    m_pBanner->setName("tuoguan");
    addChild(m_pBanner, 1000);
    eng::LayerColor* shade = eng::LayerColor::create(eng::Color4B(0, 0, 0, 180));
    shade->setScale(2);
    m_pBanner->addChild(shade);
    const eng::Vec2 mid = GameSceneBase::m_ptSceneMid;
    eng::Sprite* plate = eng::Sprite::create("guaji/sal_zyx_gjtx_di.png");
    if (!plate)
        plate = eng::Sprite::create();
    plate->setName("plate");
    plate->setPosition(eng::Vec2(mid.x, 328));
    m_pBanner->addChild(plate, 1);
    // The animation shares z-order 0 with the shade and is added later, so it draws over the shade
    // but under the plate. Without it the banner still appears.
    if (eng::spine::SkeletonAnimation* ani = QZSpineCache::GetInstance()->getSpine("eff_spine_qelvo_jqrtg.atlas",
                                                                                  "eff_spine_qelvo_jqrtg.json")) {
        ani->setPosition(mid);
        ani->addAnimation(0, "animation", true);
        m_pBanner->addChild(ani);
        // A zero-length update applies the starting pose at once, without waiting for the next
        // frame.
        ani->update(0);
    }
    std::vector<std::string> lines;
    BaseGlobal::CutString(lines, QZGameText::getInstance()->GetTextString(102, 24), "!@");
    const eng::Size box = plate->getContentSize();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        eng::Label* line = eng::Label::createWithSystemFont(lines[i], "Arial", 26);
        line->setTextColor(eng::Color4B(255, 255, 255, 255));
        line->setAnchorPoint(eng::Vec2(0.5f, 1));
        line->setOpacity(200);
        // Lines hang from their top edge, 30 apart: on a plate 100 high they start at y 85, 55 and
        // 25.
        line->setPosition(eng::Vec2(box.width / 2, box.height - 15 - 30 * float(i)));
        plate->addChild(line);
    }
}

} // namespace ns_snake_chess
