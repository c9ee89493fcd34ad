#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "backend/QZOsApiAndroid.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "framework/BaseLogicServices.h"
#include "lobby/shop/BaseGiftLayer.h"
#include "lobby/shop/LobbyShopLayer.h"
#include "lobby/shop/LobbyThirdPayLayer.h"
#include "lobby/shop/QZGooglePay.h"
#include "support/Host.h"
#include "support/ReplyBytes.h"
#include "support/SheetFrames.h"
#include "tests/lobby/LobbyPopupFixture.h"

namespace shoptest {

using eng::test::WebApiBackEnd;

using eng::test::i32;
using eng::test::field;

struct Product {
    int id;
    int collected;
    int daysLeft;
    int nextCollect;
};
constexpr int kRecordCount = INT32_MIN;
// Reply 57: the records as the server sends them, the count as given (or the records' number).
inline std::string boughtReply(const std::vector<Product>& products, int count = kRecordCount)
{
    std::string reply = i32(0) + i32(count == kRecordCount ? static_cast<int>(products.size()) : count);
    for (const Product& p : products)
        reply += i32(p.id) + i32(p.collected) + std::string(20, 'x') + i32(p.daysLeft) + i32(p.nextCollect);
    return reply;
}
inline std::string orderReply(const std::string& orderId, const std::string& address)
{
    return i32(0) + field(orderId, 64) + field(address, 256) + i32(3) + "abc";
}
// Reply 18 with one coins entry.
inline std::string orderState(int vipExp, long long coins, unsigned doubleFlag)
{
    return i32(0) + i32(vipExp) + i32(7) + i32(1) + i32(1) + field(std::to_string(coins), 20) +
           i32(static_cast<int>(doubleFlag));
}
// Reply 64 of result 0.
inline std::string collectReply(int product, const std::string& coins, int lastDay, int nextCollect)
{
    return i32(0) + i32(product) + field(coins, 20) + i32(lastDay) + i32(nextCollect);
}

// The recording bridge of the lobby windows that also keeps the attribution events.
class ShopBridge : public lobbytest::UrlBridge {
public:
    void AFTrackEvent(const char* eventName, const char*, const char*, const char* price, const char*) override
    {
        tracked.push_back(std::string(eventName ? eventName : "") + " " + (price ? price : ""));
    }
    std::vector<std::string> tracked;
};

// The lobby with the real shop registered, the packaged shop configuration, VIP levels 0 to 5
// and the loopback back end.
class LobbyShopFixture : public lobbytest::LobbyPopupFixture {
protected:
    using WindowPlaceholder = lobbytest::WindowPlaceholder;

    LobbyShopFixture()
    {
        RegisterLobbyServices();
        OsApiCommon::shareOsApiCommon(&shopBridge);
        android()->StartEngineScheduler();
        eng::test::addLobbySheets(); // the pay tabs and channel buttons
        for (int channel : {201, 202})
            eng::test::addSheetFrame("vexa_charge_logo_" + std::to_string(channel) + ".png", eng::Size(200, 60));
        GameConfModel* conf = GameConfModel::getInstance();
        conf->ReadShopConf();
        conf->SetGameConfFlag(LobbyShopLayer::kWeekCardFlag, true);
        const int thresholds[] = {0, 100, 500, 1000, 5000, 20000};
        for (int level = 0; level <= 5; ++level) {
            VipLevelConf vip;
            vip.iLevel = level;
            vip.iNeedExp = thresholds[level];
            vip.iReserved = level + 1;
            conf->m_vcVipLevels.push_back(vip);
        }
        externalAgent();
    }
    ~LobbyShopFixture() override
    {
        OsApiCommon::uninstall(&shopBridge);
        QZGooglePay::destroyInstance();
        WebViewMgr::destroyInstance();
    }

    static QZOsApiAndroid* android() { return static_cast<QZOsApiAndroid*>(QZOsApiBase::shareOsApi()); }
    static void externalAgent() { BaseLogicServices::Get().getAgentID = [] { return 20000000; }; }
    static void googleAgent() { BaseLogicServices::Get().getAgentID = [] { return 10000019; }; }

    // The lobby screen with its pop-up chain held.
    void enterHeldLobby()
    {
        enterLobby();
        host.step();
        lobby->KillTimer(LobbyLayer::kChainTimer);
        lobby->ShowMaskLayout(false);
    }
    // Taps the lobby's shop button; the shop that it opened.
    LobbyShopLayer* openFromShopButton()
    {
        enterHeldLobby();
        std::vector<eng::Node*> buttons = eng::test::findAll(lobby, "btnShop");
        if (buttons.empty())
            return nullptr;
        // The lobby menu's catcher lies over the top row without swallowing: a touch, not a click.
        const eng::Rect area = eng::test::worldRect(buttons.front());
        host.tap(eng::Vec2(area.getMidX(), area.getMidY()));
        host.step();
        // An offer may come first; closed without buying, the shop follows.
        if (!closeOffers(lobby))
            return nullptr;
        return shopOn(lobby);
    }
    // Closes by their close buttons the gift offers on `parent` or on the scene, as a player who
    // wants the shop does; false when one does not leave.
    bool closeOffers(eng::Node* parent)
    {
        for (int offers = 0; offers < 3; ++offers) {
            eng::RefPtr<BaseGiftLayer> offer(giftOn(parent));
            if (!offer)
                offer = giftOn(scene());
            if (!offer)
                return true;
            if (!host.click(dynamic_cast<eng::ui::Widget*>(eng::test::findOne(offer.get(), "btnClose"))) ||
                !host.runUntil([&] { return offer->getParent() == nullptr; }, 60))
                return false;
        }
        return true;
    }
    // A gift offer among the children of `parent`.
    static BaseGiftLayer* giftOn(eng::Node* parent)
    {
        for (eng::Node* node : parent->getChildren())
            if (auto* gift = dynamic_cast<BaseGiftLayer*>(node))
                return gift;
        return nullptr;
    }
    // The shop opened on `tab` straight on the scene.
    LobbyShopLayer* openOnScene(int tab)
    {
        auto* shop = static_cast<LobbyShopLayer*>(LobbyServices::Get().createLobbyShopLayer(tab == 1));
        scene()->addChild(shop, LobbyShopLayer::kZOrder);
        host.step();
        return shop;
    }
    static LobbyShopLayer* shopOn(eng::Node* parent)
    {
        for (eng::Node* child : parent->getChildren())
            if (auto* shop = dynamic_cast<LobbyShopLayer*>(child))
                return shop;
        return nullptr;
    }
    template <typename T>
    static T* childOfType(eng::Node* parent)
    {
        for (eng::Node* child : parent->getChildren())
            if (auto* found = dynamic_cast<T*>(child))
                return found;
        return nullptr;
    }

    // A node of the shop's layout by path from its root.
    static eng::Node* node(LobbyShopLayer* shop, const std::string& path)
    {
        return eng::test::find(shop->getRootNode(), path);
    }
    static eng::Node* item(LobbyShopLayer* shop, int index)
    {
        return node(shop, "imgCenter/imgShopItem/imgItem_" + std::to_string(index));
    }
    static eng::Node* card(LobbyShopLayer* shop, int index)
    {
        return node(shop, std::string("imgCenter/nodeWeekCard/") + (index == 0 ? "sprWekkBG1" : "sprWekkBG2"));
    }
    static std::string textOf(eng::Node* parent, const std::string& path)
    {
        eng::Node* found = eng::test::find(parent, path);
        if (auto* text = dynamic_cast<eng::ui::Text*>(found))
            return text->getString();
        if (auto* bm = dynamic_cast<eng::ui::TextBMFont*>(found))
            return bm->getString();
        return "<none>";
    }
    static bool shown(eng::Node* parent, const std::string& path)
    {
        eng::Node* found = eng::test::find(parent, path);
        return found && found->isVisible();
    }
    bool tap(eng::Node* root, const std::string& path)
    {
        auto* widget = dynamic_cast<eng::ui::Widget*>(eng::test::find(root, path));
        return widget && host.click(widget);
    }

    std::vector<WebApiBackEnd::Request> requestsOfType(int msgType) const
    {
        std::vector<WebApiBackEnd::Request> list;
        for (const WebApiBackEnd::Request& request : backEnd.requests())
            if (request.msgType == msgType)
                list.push_back(request);
        return list;
    }
    bool waitForRequests(int msgType, std::size_t count)
    {
        return host.pumpUntil([this, msgType, count] { return requestsOfType(msgType).size() >= count; });
    }

    bool pageOpen() const
    {
        return WebViewMgr::m_sharedWebViewMgr && WebViewMgr::m_sharedWebViewMgr->m_pLayer &&
               WebViewMgr::m_sharedWebViewMgr->m_pLayer->getParent();
    }
    // Ticks of 5 s until the shop stops polling.
    void pollUntilDone(LobbyShopLayer* shop)
    {
        for (int i = 0; i < 5 && shop->GetStage() != BaseRechargeLayer::Stage::Idle; ++i) {
            host.stepSeconds(5);
            host.pumpUntil([shop] { return shop->GetStage() != BaseRechargeLayer::Stage::Polling; },
                           std::chrono::milliseconds(1000));
        }
        host.step();
    }
    // Buys what `path` (from the shop's root) sells through channel 201 and the payment page,
    // credited by an order state of `coins`.
    void buyThroughPage(LobbyShopLayer* shop, const std::string& path, long long coins)
    {
        backEnd.queueAnswer(15, orderReply("T-BUY", "https://pay.example.com/"));
        backEnd.queueAnswer(18, orderState(UserInfoModel::getInstance()->m_iVipExp + 10, coins, 0));
        ASSERT_TRUE(tap(shop->getRootNode(), path));
        host.step(30);
        LobbyThirdPayLayer* picker = childOfType<LobbyThirdPayLayer>(shop);
        ASSERT_NE(nullptr, picker);
        ASSERT_TRUE(host.tapNode("imgCenter/nodeRight/btnChannel201", picker->getRootNode()));
        ASSERT_TRUE(host.pumpUntil([shop] { return shop->GetStage() == BaseRechargeLayer::Stage::PaymentPage; }));
        ASSERT_TRUE(host.tapNode("webViewBg/webFrame/backButton"));
        host.stepSeconds(0.2);
        pollUntilDone(shop);
    }
    void useChannels()
    {
        for (int channel : {201, 202}) {
            ThirdPayChannel offered;
            offered.iChannelID = channel;
            offered.iPayType = 2;
            DataModel::getInstance()->m_mapPayChannels[2].push_back(offered);
        }
    }

    ShopBridge shopBridge;
};

} // namespace shoptest
