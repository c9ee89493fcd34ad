/*
 * Shows big prize notices one at a time. An event starts the next queued notice unless one is
 * showing, and the end of a notice starts the following one. Each notice is built from fresh
 * children of m_pBullNode, which an action slides in, holds and slides out while two timers count
 * the prize up. m_bShowing links these paths and must be true exactly while a notice runs.
 */
#include "scene/VexaBigPrizeBull.h"

#include <cstdio>
#include <string>

#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/actions/Actions.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "framework/BaseFunc.h"
#include "scene/QZSpineCache.h"
#include "scene/SceneServices.h"
#include "scene/VexaUserIcon.h"

namespace {
const char kGlowSkeleton[] = "lobby/eff_spine_a_PrizeBroadcast.skel";
const char kGlowAtlas[] = "lobby/eff_spine_a_PrizeBroadcast.atlas";
constexpr float kGlowX = -155;
constexpr float kNameWidth = 170;

eng::Label* addLabel(eng::Node* parent, const std::string& text, float size, const eng::Color4B& color,
                     const eng::Vec2& position)
{
    eng::Label* label = eng::Label::createWithSystemFont(text, "arial", size);
    label->setTextColor(color);
    // Anchored at the left edge, so a position's x is where the text begins.
    label->setAnchorPoint(eng::Vec2(0, 0.5f));
    label->setPosition(position);
    parent->addChild(label);
    return label;
}

eng::FiniteTimeAction* cubicOutMove(float duration, float dx)
{
    return eng::EaseCubicActionOut::create(eng::MoveBy::create(duration, eng::Vec2(dx, 0)));
}
} // namespace

VexaBigPrizeBull::VexaBigPrizeBull() : BaseView(true) {}

VexaBigPrizeBull* VexaBigPrizeBull::create()
{
    auto* view = new VexaBigPrizeBull();
    view->init();
    view->autorelease();
    return view;
}

void VexaBigPrizeBull::onEnter()
{
    FormatLog("onEnter");
    BaseView::onEnter(ViewData());
    // Built on the first entry only. The panel clips its content, which hides a notice while it is
    // outside the 400 wide area.
    if (!m_pBullNode) {
        eng::ui::Layout* panel = eng::ui::Layout::create();
        panel->setClippingEnabled(true);
        panel->setContentSize(eng::Size(400, 300));
        panel->setAnchorPoint(eng::Vec2(1, 0.5f));
        addChild(panel);
        m_pBullNode = eng::Node::create();
        panel->addChild(m_pBullNode);
    }
    // Listens only once m_pBullNode exists, as ShowBull does nothing without it.
    onAddLocalEventListener(kEventName, [this](eng::EventCustom* event) { OnRecvNewBigBull(event); });
}

void VexaBigPrizeBull::onExit()
{
    FormatLog("onExit");
    BaseView::onExit();
}

void VexaBigPrizeBull::OnRecvNewBigBull(eng::EventCustom*)
{
    // The event's own data is not used. While a notice shows, the new one waits in the queue until
    // EndBull asks for it.
    if (!m_bShowing)
        ShowNextQueued();
}

void VexaBigPrizeBull::ShowNextQueued()
{
    const SceneServices& services = SceneServices::Get();
    while (services.bigPrizeBullCount && services.bigPrizeBullCount() > 0) {
        const VexaBigPrizeBullInfo* front = services.frontBigPrizeBull ? services.frontBigPrizeBull() : nullptr;
        VexaBigPrizeBullInfo info{};
        // Copied before the pop, after which the pointer may no longer be valid.
        if (front)
            info = *front;
        if (services.popBigPrizeBull)
            services.popBigPrizeBull();
        else
            return; // a queue that cannot move on is left alone
        if (!front) {
            FormatLog("big prize without data skipped");
            continue;
        }
        ShowBull(info);
        return;
    }
}

// Takes its own copy, because the strings' ends are written below.
void VexaBigPrizeBull::ShowBull(VexaBigPrizeBullInfo info)
{
    if (!m_pBullNode)
        return;
    // A roll left from the last notice would otherwise count on in the new label.
    KillTimer(kRollStartTimer);
    KillTimer(kRollTimer);
    m_bShowing = true;
    ClearBull();
    // Ends the text inside its array, so a name that fills it completely isn't read past the end.
    info.szWinnerName[sizeof(info.szWinnerName) - 1] = 0;
    info.szWinnerHead[sizeof(info.szWinnerHead) - 1] = 0;

    eng::ui::ImageView* background = eng::ui::ImageView::create("common_dj_bg.png", eng::ui::Widget::TextureResType::PLIST);
    background->setTouchEnabled(true);
    background->setPositionX(-155);
    m_pBullNode->addChild(background);

    auto* icon = VexaUserIcon::create();
    icon->initUserIcon(info.iWinnerID, info.szWinnerHead, info.iWinnerHeadIndex, eng::Size(54, 54), info.iWinnerVip,
                       info.iWinnerFrameID);
    icon->setPositionX(-287);
    m_pBullNode->addChild(icon);

    eng::Label* name = addLabel(m_pBullNode, info.szWinnerName, 24, eng::Color4B(255, 219, 161, 255), {-240, 18});
    // Cut before its width is read, so that "WIN" follows the visible text: a width of 120 puts it
    // at -240 + 120 + 10 = -110.
    BaseFunc::CutTTFWidth(name, kNameWidth);
    const eng::Vec2 namePosition = name->getPosition();
    addLabel(m_pBullNode, "WIN", 22, eng::Color4B(255, 215, 22, 255),
             {namePosition.x + name->getContentSize().width + 10, namePosition.y});

    m_pMoneyLabel = eng::Label::createWithBitmapFont("images/lobby_font/Dj_num.fnt", "0", eng::TextHAlignment::LEFT);
    if (m_pMoneyLabel) {
        m_pMoneyLabel->setScale(0.5f);
        m_pMoneyLabel->setPosition(-125, -17);
        m_pBullNode->addChild(m_pMoneyLabel);
    }

    char iconName[64];
    // Game 12 gives "lobby_bull_game_icon_12.png". Without such a loaded frame the notice simply
    // has no game icon.
    std::snprintf(iconName, sizeof(iconName), "lobby_bull_game_icon_%d.png", info.iWinGameID);
    if (eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(iconName)) {
        eng::Sprite* gameIcon = eng::Sprite::createWithSpriteFrameName(iconName);
        gameIcon->setAnchorPoint(eng::Vec2(1, 0));
        gameIcon->setPosition(0, 43);
        m_pBullNode->addChild(gameIcon);
    }

    QZSpineCache* spines = QZSpineCache::GetInstance();
    // The same skeleton is shown twice: this one behind all else, the other above the children
    // added before it.
    if (eng::spine::SkeletonAnimation* back = spines->getSpine(kGlowAtlas, kGlowSkeleton)) {
        back->setPositionX(kGlowX);
        back->setAnimation(0, "appear2", false);
        m_pBullNode->addChild(back, -1);
    }
    if (eng::spine::SkeletonAnimation* front = spines->getSpine(kGlowAtlas, kGlowSkeleton)) {
        front->setPositionX(kGlowX);
        front->setAnimation(0, "appear1", false);
        front->addAnimation(0, "idle", true);
        m_pBullNode->addChild(front, 0);
    }

    // An earlier sequence would keep moving the node and call EndBull during the new notice.
    m_pBullNode->stopAllActions();
    m_pBullNode->setPosition(740, 150);
    // The x runs from 740 to 390, then to 400, where it rests for 5 seconds, then to 390 and out
    // to 770. With 400 the node's origin lies on the panel's right edge, so the negative positions
    // of its children fall inside.
    m_pBullNode->runAction(eng::Sequence::create(
        cubicOutMove(7.0f / 30, -350), cubicOutMove(1.0f / 6, 10), eng::DelayTime::create(5),
        cubicOutMove(1.0f / 6, -10),
        eng::EaseQuadraticActionInOut::create(eng::MoveBy::create(7.0f / 30, eng::Vec2(380, 0))),
        eng::CallFunc::create([this] { EndBull(); })));

    m_llPrizeMoney = info.llWinMoney;
    m_iRollCount = 0;
    // Holds the counting back for a sixth of a second, fired once.
    SetTimer(kRollStartTimer, 1.0f / 6, 1);
}

void VexaBigPrizeBull::OnTimer(int id)
{
    if (id == kRollStartTimer) {
        SetTimer(kRollTimer, 1.0f / 30, 0);
        return;
    }
    if (id != kRollTimer) {
        BaseView::OnTimer(id);
        return;
    }
    ++m_iRollCount;
    // The share of the prize shown, split so that no product goes past the prize.
    const long long shown =
        m_llPrizeMoney / kRollSteps * m_iRollCount + m_llPrizeMoney % kRollSteps * m_iRollCount / kRollSteps;

    if (m_pMoneyLabel)
        m_pMoneyLabel->setString(BaseFunc::GetMoneyString(shown, 1, false, ','));

    if (m_iRollCount >= kRollSteps)
        KillTimer(kRollTimer);
}

void VexaBigPrizeBull::EndBull()
{
    // Cleared first, so that afterwards it tells whether ShowNextQueued began another notice. In
    // that case the children and timers belong to the new one and must stay.
    m_bShowing = false;
    ShowNextQueued();
    if (m_bShowing)
        return;
    KillTimer(kRollTimer);
    ClearBull();
}

void VexaBigPrizeBull::ClearBull()
{
    m_pBullNode->removeAllChildren();
    // The label was one of the children, so the pointer goes with them and OnTimer's check keeps a
    // late tick from using it.
    m_pMoneyLabel = nullptr;
}
