#pragma once

#include <cstdint>

#include "lobby/shop/BaseRechargeLayer.h"

namespace eng {
class Label;
class Sprite;
namespace ui {
class Button;
}
} // namespace eng

// Base of the gift offers sold outside the shop (bankrupt, first-recharge, one-coin and VIP
// gifts): the shop item a window sells, its close and buy buttons, and the credit of a purchase
// with the purchase reward pop-up, after which the window goes.
class BaseGiftLayer : public BaseRechargeLayer {
public:
    static constexpr int kZOrder = 300;
    static constexpr int kButtonZOrder = 10;
    static constexpr int kCoinsType = 1;
    static constexpr int kRewardAniIndex = 3;
    static constexpr float kStrikeWidth = 100.0f;
    static constexpr float kStrikeHeight = 3.0f;
    static constexpr const char* kSaleSound = "sounds/lobby_sale_popup.mp3";
    static constexpr const char* kRechargeSuccessEvent = "EVENT_SHOP_RECHARGE_SUCCESS";

    // The shop item of the gift list (the first of that id); zeros when it is not configured.
    // Percent off the old price: 100 - nowPrice * 100 / price, a price of 0 counting as 0.
    static int DiscountPercent(int price, int nowPrice);
    // A decimal amount of the shop or of an order state; 0 when it is not a number.
    static long long CoinsOf(const char* digits);
    // The first coin entry of the order state above `coins`; -1 when there is none.
    static long long CreditedCoins(const RefreshInfullRes& res, long long coins);

    void LoadShopItem(int itemId);

    virtual void onBtnCloseClick(eng::Ref* sender);
    virtual void onBtnConfirmClick(eng::Ref* sender);

    bool CallbackRechargeSuccess(RefreshInfullRes* res, bool totalChanged) override;
    void onExit() override;

    // A purchase was credited: the window only waits for its reward pop-up to close.
    bool IsCredited() const { return m_bCredited; }

protected:
    // Named parts built in code; null when the picture or font is missing.
    static eng::Sprite* GiftSprite(const std::string& frame, const char* name);
    static eng::Label* GiftText(const std::string& font, const std::string& text, const char* name);
    static eng::ui::Button* GiftButton(const std::string& frame, const char* name);
    // The old price's strike-through line across `label`.
    static void StrikeThrough(eng::Label* label);

    // Behaviour logs of a credited purchase, before the coins change.
    virtual void SendSuccessLogs();
    // After the credit and its events.
    virtual void OnPurchaseCredited(const RefreshInfullRes&) {}
    void OnRewardClosed();

    bool m_bCredited = false;
};
