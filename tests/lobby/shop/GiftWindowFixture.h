#pragma once

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/WebViewMgr.h"
#include "engine/2d/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "framework/BaseLogicServices.h"
#include "lobby/shop/BaseGiftLayer.h"
#include "lobby/shop/LobbyShopGetRewardLayer.h"
#include "lobby/shop/LobbyThirdPayLayer.h"
#include "lobby/shop/LobbyVipUpgradeLayer.h"
#include "support/Host.h"
#include "support/Recorders.h"
#include "support/ReplyBytes.h"
#include "support/SheetFrames.h"
#include "tests/lobby/LobbyPopupFixture.h"

namespace lobbytest {

// Web reply bytes of the purchase messages.
namespace replies {
using eng::test::i32;
inline std::string text(const std::string& value, std::size_t width)
{
    std::string out = value.substr(0, width);
    out.resize(width, '\0');
    return out;
}
// Reply 15 of result 0: order id, payment page and an empty data block.
inline std::string order(const std::string& orderId, const std::string& page)
{
    return i32(0) + text(orderId, 64) + text(page, 256) + i32(0);
}
// Reply 18 of result 0 with coin entries (kind 1) and the bought-product word.
inline std::string orderState(int vipExp, int boughtWord, const std::vector<long long>& coins)
{
    std::string reply = i32(0) + i32(vipExp) + i32(boughtWord) + i32(static_cast<int>(coins.size()));
    for (long long amount : coins)
        reply += i32(BaseGiftLayer::kCoinsType) + text(std::to_string(amount), 20);
    return reply + i32(0);
}
} // namespace replies

// The gift windows with the lobby's real creators, pay channels for the external payment,
// VIP levels 0 to 2 at 0, 100 and 200 of recharge, and the gift items of the shop list.
class GiftWindowFixture : public LobbyPopupFixture {
protected:
    using Stage = BaseRechargeLayer::Stage;

    GiftWindowFixture()
    {
        RegisterLobbyServices(); // the shop's windows in place of the placeholders
        BaseLogicServices::Get().getAgentID = [] { return 20000000; };
        eng::test::addLobbySheets(); // the pay tabs and channel buttons
        ThirdPayChannel channel;
        channel.iChannelID = kChannel;
        channel.iPayType = LobbyThirdPayLayer::kEWalletType;
        DataModel::getInstance()->m_mapPayChannels[channel.iPayType].push_back(channel);
        eng::test::addSheetFrame("vexa_charge_logo_" + std::to_string(kChannel) + ".png", eng::Size(200, 60));
        for (int level = 0; level <= 2; ++level) {
            VipLevelConf vip;
            vip.iLevel = level;
            vip.iNeedExp = level * 100;
            GameConfModel::getInstance()->m_vcVipLevels.push_back(vip);
        }
    }
    ~GiftWindowFixture() override { WebViewMgr::destroyInstance(); }

    static constexpr int kChannel = 201;

    static ShopItemConf& addItem(int id, int price, int nowPrice, long long coins, int vipExp,
                                 long long firstCoins = 0)
    {
        ShopItemConf item;
        item.iItemID = id;
        std::snprintf(item.szChargeID, sizeof item.szChargeID, "gift_%d", id);
        item.iPrice = price;
        item.iNowPrice = nowPrice;
        std::snprintf(item.szGetCoin, sizeof item.szGetCoin, "%lld", coins);
        std::snprintf(item.szFirstChargeGetCoin, sizeof item.szFirstChargeGetCoin, "%lld", firstCoins);
        item.iVipExp = vipExp;
        auto& list = GameConfModel::getInstance()->m_vcGiftShopItems;
        list.push_back(item);
        return list.back();
    }

    // The one running node of a type among the scene's children; null when none.
    template <typename T>
    static T* onScene()
    {
        for (eng::Node* node : scene()->getChildren())
            if (auto* found = dynamic_cast<T*>(node))
                if (found->isRunning())
                    return found;
        return nullptr;
    }
    static std::string textOf(eng::Node* root, const std::string& name);

    bool tap(eng::Node* root, const std::string& name)
    {
        auto* widget = dynamic_cast<eng::ui::Widget*>(eng::test::findOne(root, name));
        if (!widget)
            return false;
        const bool taken = host.click(widget);
        host.step();
        return taken;
    }

    // After a buy tap: the picker's channel, the payment page and its back button; the window
    // then polls the order state every 5 s.
    void payOnPage(BaseRechargeLayer* window)
    {
        backEnd.queueAnswer(15, replies::order("T-GIFT", "https://pay.example.com/gift"));
        host.step(30);
        LobbyThirdPayLayer* picker = nullptr;
        for (eng::Node* child : window->getChildren())
            if (auto* found = dynamic_cast<LobbyThirdPayLayer*>(child))
                picker = found;
        ASSERT_NE(nullptr, picker);
        ASSERT_TRUE(host.tapNode("imgCenter/nodeRight/btnChannel" + std::to_string(kChannel), picker->getRootNode()));
        ASSERT_TRUE(host.pumpUntil([window] { return window->GetStage() == Stage::PaymentPage; }));
        ASSERT_TRUE(host.tapNode("webViewBg/webFrame/backButton"));
        host.stepSeconds(0.2);
    }
    // One poll of 5 s; waits until its order state was read.
    void poll()
    {
        const int before = log.count("pRes->iQueryOrderSize");
        host.stepSeconds(5);
        ASSERT_TRUE(host.pumpUntil([this, before] { return log.count("pRes->iQueryOrderSize") > before; }));
        host.step();
    }
    // Closes the purchase reward pop-up once its taps are taken.
    void closeReward()
    {
        LobbyShopGetRewardLayer* reward = onScene<LobbyShopGetRewardLayer>();
        ASSERT_NE(nullptr, reward);
        host.stepSeconds(LobbyShopGetRewardLayer::kGuardSeconds);
        host.click(reward->GetSplash());
        host.step();
    }

    eng::test::LogRecorder log;
};

inline std::string GiftWindowFixture::textOf(eng::Node* root, const std::string& name)
{
    eng::Node* node = eng::test::findOne(root, name);
    if (auto* label = dynamic_cast<eng::Label*>(node))
        return label->getString();
    if (auto* bitmap = dynamic_cast<eng::ui::TextBMFont*>(node))
        return bitmap->getString();
    if (auto* text = dynamic_cast<eng::ui::Text*>(node))
        return text->getString();
    return node ? "<not a text>" : "<none>";
}

} // namespace lobbytest
