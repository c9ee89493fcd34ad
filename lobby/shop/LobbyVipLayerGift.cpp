/*
 * Decides which of the two VIP gifts to offer and opens its window. The daily timer, the shop
 * button, the gift button and the notice for a locked pack lead here, and OpenVipGift shows the
 * result.
 */
#include "lobby/shop/LobbyVipLayer.h"

#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "engine/ui/Button.h"
#include "lobby/shop/LobbyVipGiftLayer.h"

namespace {
UserInfoModel* user() { return UserInfoModel::getInstance(); }
bool bought(int itemId) { return user()->HasBuyProduct(static_cast<RECHARGE_ID>(itemId)); }
void giftLog(int value1, int itemId)
{
    HttpMgr::getInstance()->SendBehaviourLog("gift_pop", 5, 999, value1, itemId, "", "", "", "", "", true);
}
constexpr int kAutomaticOffer = 11;
constexpr int kManualOffer = 7;
constexpr int kButtonOffer = 8;
} // namespace

void LobbyVipLayer::ShowVipGiftLayer(eng::Ref* button, bool automatic)
{
    const int level = user()->m_iVipLevel;
    int gift = 0;
    if (automatic) {
        // At level 0 with nothing bought, repeated calls alternate: s_iLastVip goes 0, 1, 2, 1,
        // giving gifts 1, 2, 1. At level 1 the second gift is offered until it is bought.
        if (level < 1 && s_iLastVip != 1 && !bought(kGiftItemLevel1))
            gift = 1;
        else if (!(level > 1 || bought(kGiftItemLevel2) || (s_iLastVip == 2 && level != 1)))
            gift = 2;
        if (gift)
            s_iLastVip = gift;
    } else if (level < 1 && !bought(kGiftItemLevel1) && m_iCurPage == 0) {
        gift = 1;
    } else if (!(level > 1 || bought(kGiftItemLevel2))) {
        gift = 2;
    }
    if (!gift) {
        FormatLog("ShowVipGiftLayer: no gift to offer");
        return;
    }
    giftLog(automatic ? kAutomaticOffer : kManualOffer, gift == 1 ? kGiftItemLevel1 : kGiftItemLevel2);
    if (button)
        giftLog(kButtonOffer, kGiftItemLevel1);
    std::function<void(bool)> closed;
    if (automatic)
        closed = [this](bool purchased) {
            if (!purchased)
                OpenShopOnParent();
        };
    OpenVipGift(gift, closed);
}

void LobbyVipLayer::ShowAppearGiftLayer()
{
    const int level = user()->m_iVipLevel;
    if (level > 0 || bought(kGiftItemLevel1)) {
        if (level > 1 || bought(kGiftItemLevel2))
            return;
        giftLog(kManualOffer, kGiftItemLevel2);
        OpenVipGift(2, nullptr);
        return;
    }
    giftLog(kManualOffer, kGiftItemLevel1);
    // Declining the first gift brings up the second, which has no further callback, so the chain
    // ends there.
    OpenVipGift(1, [this](bool purchased) {
        if (purchased)
            return;
        giftLog(kManualOffer, kGiftItemLevel2);
        OpenVipGift(2, nullptr);
    });
}

void LobbyVipLayer::OpenVipGift(int level, std::function<void(bool)> closed)
{
    LobbyVipGiftLayer* gift = LobbyVipGiftLayer::create(level);
    // Set before addChild, so the position is known when the gift window enters.
    gift->m_appearPos = ShopButtonWorldPos();
    if (closed)
        gift->SetCloseCallback(std::move(closed));
    addChild(gift);
}
