/*
 * Sells one shop item in a gift window and turns a finished order into coins and a reward pop-up.
 * The buy button starts the recharge flow of the base class, which hands each order state it reads
 * to CallbackRechargeSuccess. A state with a higher coin balance is credited once, guarded by
 * m_bCredited. The window then stays until the reward pop-up closes, and OnRewardClosed removes
 * it. The static helpers build the named sprites, texts and buttons of the offers.
 */
#include "lobby/shop/BaseGiftLayer.h"

#include <cstdlib>
#include <cstring>

#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/events/EventDispatcher.h"
#include "framework/AudioMgr.h"
#include "engine/ui/Button.h"
#include "framework/BaseLogic.h"
#include "lobby/shop/LobbyShopGetRewardLayer.h"
#include "lobby/shop/LobbyVipUpgradeLayer.h"
#include "scene/GameSceneBase.h"

int BaseGiftLayer::DiscountPercent(int price, int nowPrice)
{
    // In 64 bits: a large configured price does not overflow the product.
    const long long quotient = price == 0 ? 0 : static_cast<long long>(nowPrice) * 100 / price;
    return static_cast<int>(100 - quotient);
}

long long BaseGiftLayer::CoinsOf(const char* digits)
{
    if (!digits)
        return 0;
    char* end = nullptr;
    const long long value = std::strtoll(digits, &end, 10);
    // Parsing stops at the first non-digit, so "120x" gives 120, while a text without leading
    // digits leaves end at the start and gives 0.
    return end == digits ? 0 : value;
}

long long BaseGiftLayer::CreditedCoins(const RefreshInfullRes& res, long long coins)
{
    for (const RefreshInfullEntry& entry : res.entries) {
        if (entry.iPropType != kCoinsType)
            continue;
        // The entry carries the new balance, not the gain. One that is not above the present coins
        // means the order has not arrived yet, so the search goes on.
        const long long amount = CoinsOf(entry.num);
        if (amount > coins)
            return amount;
    }
    return -1;
}

eng::Sprite* BaseGiftLayer::GiftSprite(const std::string& frame, const char* name)
{
    // A name known to the frame cache comes from its atlas; another one is tried as a picture
    // file.
    eng::Sprite* sprite = eng::SpriteFrameCache::getInstance()->hasSpriteFrame(frame)
                              ? eng::Sprite::createWithSpriteFrameName(frame)
                              : eng::Sprite::create(frame);
    if (sprite)
        sprite->setName(name);
    return sprite;
}

eng::Label* BaseGiftLayer::GiftText(const std::string& font, const std::string& text, const char* name)
{
    eng::Label* label = eng::Label::createWithBitmapFont(font, text);
    if (label)
        label->setName(name);
    return label;
}

eng::ui::Button* BaseGiftLayer::GiftButton(const std::string& frame, const char* name)
{
    eng::ui::Button* button = eng::ui::Button::create(frame, "", "", eng::ui::Widget::TextureResType::PLIST);
    if (button)
        button->setName(name);
    return button;
}

void BaseGiftLayer::StrikeThrough(eng::Label* label)
{
    eng::Sprite* line = label ? GiftSprite("common_line_2.png", "imgPriceLine") : nullptr;
    if (!line)
        return;
    const eng::Size size = line->getContentSize();
    // Scaled to a fixed 100 by 3 whatever the picture's size: a 50 by 2 picture gets factors 2 and
    // 1.5. An empty picture is left unscaled, to avoid dividing by zero.
    if (size.width > 0 && size.height > 0) {
        line->setScaleX(kStrikeWidth / size.width);
        line->setScaleY(kStrikeHeight / size.height);
    }
    line->setColor(eng::Color3B(7, 103, 7));
    const eng::Size text = label->getContentSize();
    line->setPosition(text.width / 2, text.height / 2);
    label->addChild(line);
}

void BaseGiftLayer::LoadShopItem(int itemId) { m_stRechargeItem = ShopItemOf(itemId); }

void BaseGiftLayer::onBtnCloseClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    FormatLog("onBtnCloseClick");
    // The callback gets false here and true from OnRewardClosed, which is how the opener learns
    // whether something was bought.
    if (m_closeCallback)
        m_closeCallback(false);
    CloseLayer(true);
}

void BaseGiftLayer::onBtnConfirmClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    if (m_bCredited) {
        FormatLog("onBtnConfirmClick: already bought, the window is closing");
        return;
    }
    StartRecharge();
}

void BaseGiftLayer::SendSuccessLogs()
{
    HttpMgr::getInstance()->SendBehaviourLog("buy_success", 5, 999, m_stRechargeItem.item_id, 51, "", "", "", "",
                                             "", true);
}

bool BaseGiftLayer::CallbackRechargeSuccess(RefreshInfullRes* res, bool)
{
    UserInfoModel* user = UserInfoModel::getInstance();
    // A later order state for the same purchase must not credit again. False tells ApplyOrderState
    // that nothing was accepted, so polling goes on.
    if (!res || m_bCredited)
        return false;
    const long long oldCoins = user->m_lCoins;
    const long long amount = CreditedCoins(*res, oldCoins);
    if (amount < 0)
        return false;
    // Set before the logs, the pop-up and the events, so whatever they trigger already finds the
    // purchase credited.
    m_bCredited = true;
    SendSuccessLogs();
    user->m_lCoins = amount;
    auto* reward = new LobbyShopGetRewardLayer();
    // With 5000 coins before and an entry of 7500, the balance becomes 7500 and the pop-up shows
    // 2500.
    reward->SerRewardInfo(kRewardAniIndex, amount - oldCoins);
    reward->SetCallbackOwner(this);
    reward->m_closeCallback = [this] { OnRewardClosed(); };
    eng::Node* parent = GameSceneBase::m_pGameScene ? GameSceneBase::m_pGameScene : getParent();
    if (parent)
        parent->addChild(reward, kZOrder);
    reward->release();
    user->m_iInfullFlag = static_cast<uint32_t>(res->iLoginFlag);
    // Sent after coins and login flag are stored, so listeners read the new values.
    BaseLogic::getInstance()->DispatchRefreshUserinfoEvent();
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kRechargeSuccessEvent, nullptr);
    OnPurchaseCredited(*res);
    return true;
}

void BaseGiftLayer::OnRewardClosed()
{
    // The reward pop-up calls this only while the window is on the screen.
    eng::RefPtr<BaseGiftLayer> hold(this);
    if (m_closeCallback)
        m_closeCallback(true);
    // Needs the parent as a fallback, so it comes before removeFromParent.
    LobbyVipUpgradeLayer::ShowIfLevelChanged(GameSceneBase::m_pGameScene ? GameSceneBase::m_pGameScene : getParent());
    removeFromParent();
}

void BaseGiftLayer::onExit()
{
    FormatLog("onExit");
    BaseRechargeLayer::onExit();
}
