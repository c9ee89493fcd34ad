/*
 * Presents a reward and closes once. The caller passes the amount and animation number through
 * SerRewardInfo before adding the window, because onEnter builds the animations from them. Closing
 * goes through onBtnCloseClick, which decides whether the callback may run and then removes the
 * window.
 */
#include "lobby/shop/LobbyShopGetRewardLayer.h"

#include "engine/2d/Label.h"
#include "engine/base/Clock.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "lobby/shell/LobbyLog.h"
#include "scene/SkeletonAnimationExtends.h"

LobbyShopGetRewardLayer::LobbyShopGetRewardLayer() : BasePopView(true)
{
    init();
    loadCsb(kLayout);
    m_bAnimated = false;
    m_iCreateTime = static_cast<int64_t>(eng::Clock::getInstance().nowTimeT());
}

void LobbyShopGetRewardLayer::FormatLog(const std::string& text)
{
    LobbyFormatLog("views", GetLogClassName(), text);
}

void LobbyShopGetRewardLayer::SerRewardInfo(int aniIndex, long long coins)
{
    m_iAniIndex = aniIndex;
    m_llRewardCoins = coins;
}

void LobbyShopGetRewardLayer::onEnter()
{
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
    if (m_pSplash)
        m_pSplash->addClickEventListener([this](eng::Ref* sender) { onBtnCloseClick(sender); });
    if (m_pImgCenter) {
        AddTitle();
        AddCoins();
    }
    AudioMgr::getInstance()->playEffect("sounds/lobby_general_reward.mp3");
}

void LobbyShopGetRewardLayer::onExit() { BasePopView::onExit(); }

void LobbyShopGetRewardLayer::AddTitle()
{
    // Title and coins are separate instances of the same skeleton, so each can play its own
    // animation on track 0.
    auto* title = SkeletonAnimationExtends::createWithBinaryFile(kSkeleton, kAtlas, 1);
    if (!title)
        return;
    title->setName("rewardTitle");
    m_pImgCenter->addChild(title);
    title->setAnimation(0, "zi_appear", false);
    title->addAnimation(0, "zi_idle", true);
}

void LobbyShopGetRewardLayer::AddCoins()
{
    auto* coins = SkeletonAnimationExtends::createWithBinaryFile(kSkeleton, kAtlas, 1);
    if (!coins)
        return;
    coins->setName("rewardCoins");
    m_pImgCenter->addChild(coins);
    const std::string amount = BaseFunc::GetMoneyString(m_llRewardCoins, 1, false, ',');
    for (const char* slot : {"shuzi", "shuzi2"}) {
        eng::Label* label = eng::Label::createWithBitmapFont("images/lobby_font/Vexa_reward_num.fnt", amount);
        if (!label)
            continue;
        label->setName(std::string("rewardAmount_") + slot);
        label->setAdditionalKerning(-15);
        coins->addSlotExAttachment(slot, label, true, false, true, false, false, false, false);
    }
    // The number picks the pair of animations: 3 plays "appear3" once and then loops "idle3".
    const std::string index = std::to_string(m_iAniIndex);
    coins->setAnimation(0, "appear" + index, false);
    coins->addAnimation(0, "idle" + index, true);
}

void LobbyShopGetRewardLayer::onBtnCloseClick(eng::Ref* sender)
{
    const int64_t now = static_cast<int64_t>(eng::Clock::getInstance().nowTimeT());
    // Times are whole seconds, so the real wait can be shorter than two: created at 10.9 and
    // tapped at 12.0, 12 - 10 already passes. m_bClosed stops a second tap from running the
    // callback again.
    if (now - m_iCreateTime < kGuardSeconds || m_bClosed)
        return;
    m_bClosed = true;
    if (sender)
        AudioMgr::getInstance()->playButton(0);
    // Without an owner the callback runs unconditionally. The stored reference keeps an owner
    // alive, so it can still be asked after leaving the scene.
    const bool ownerGone = m_pCallbackOwner && !m_pCallbackOwner->isRunning();
    // The callback may remove this window; the extra reference keeps it alive for the removal
    // below.
    eng::RefPtr<LobbyShopGetRewardLayer> hold(this);
    if (m_closeCallback && !ownerGone)
        m_closeCallback();
    removeFromParent();
}
