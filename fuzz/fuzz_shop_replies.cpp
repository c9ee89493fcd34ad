// The replies that the open shop reads itself: the first byte picks the bought products (web
// message 57) or the weekly-pass reward (web message 64, the shop waiting for it with a card
// owned); the rest is the reply as the web client hands it over. The shop's timers then run.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "backend/DataModel.h"
#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/base/Clock.h"
#include "engine/network/HttpClient.h"
#include "framework/BaseFunc.h"
#include "fuzz/support/FuzzSupport.h"
#include "lobby/shell/LobbyRegistration.h"
#include "lobby/shell/LobbyToast.h"
#include "lobby/shell/QZMessageBox.h"
#include "lobby/shop/LobbyShopLayer.h"
#include "net/NetWebServices.h"
#include "net/TKWebClient.h"
#include "platform/SimulatedDevice.h"
#include "scene/GameScene.h"

namespace {

// Nothing listens on port 1 of the loopback: a request there fails at once.
const char kRefusingUrl[] = "http://127.0.0.1:1/";

void ownWeekCard()
{
    BuyProductInfo card;
    card.iItemID = LobbyShopLayer::kWeekCardA;
    card.iDaysLeft = 3;
    UserInfoModel::getInstance()->m_vcBuyProducts.assign(1, card);
}

void deliver(LobbyShopLayer* shop, std::vector<char>& reply, int msgType)
{
    char url[] = "http://127.0.0.1/";
    shop->CallBackAsyncHttpRes(reply.empty() ? nullptr : reply.data(), static_cast<int>(reply.size()), url, msgType,
                               0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    if (size < 1)
        return 0;
    platform::SimulatedDevice::getInstance()->setNetworkName("WIFI");
    NetWebServices::Get().getNetStatusID = [] { return 2; };
    GameScene* scene = fuzz::runningScene(RegisterLobbyServices);
    HttpMgr::getInstance();
    for (char* url : {HttpMgr::s_szHttpUrl, HttpMgr::s_szHttpDadianUrl})
        std::snprintf(url, HttpMgr::kUrlSize, "%s", kRefusingUrl);
    static const std::size_t sceneChildren = scene->getChildrenCount();

    GameConfModel* conf = GameConfModel::getInstance();
    conf->ReadShopConf();
    conf->SetGameConfFlag(LobbyShopLayer::kWeekCardFlag, true);
    BaseFunc::getInstance()->m_iServerTime = 1800000000;
    BaseFunc::getInstance()->m_lServerTimeRecv = static_cast<int64_t>(eng::Clock::getInstance().nowTimeT());
    ownWeekCard();
    auto* shop = new LobbyShopLayer();
    shop->m_iCurTab = 1;
    scene->addChild(shop, LobbyShopLayer::kZOrder);
    const bool collect = data[0] % 2 == 1;
    if (collect)
        shop->OnClickCollectWeekCard(nullptr, 0);
    std::vector<char> reply(data + 1, data + size);
    deliver(shop, reply, collect ? LobbyShopLayer::kCollectMsg : LobbyShopLayer::kBoughtMsg);
    if (collect && BaseFunc::getInstance()->IsBlocking())
        std::abort();
    const std::size_t room = reply.size() >= 8 ? (reply.size() - 8) / LobbyShopLayer::kBoughtRecordSize : 0;
    if (!collect && UserInfoModel::getInstance()->m_vcBuyProducts.size() > std::max<std::size_t>(room, 1))
        std::abort();
    for (int frame = 0; frame < 4; ++frame)
        eng::Director::getInstance()->mainLoop(0.6f);
    shop->removeFromParent();
    shop->release();
    fuzz::clearScene(scene, sceneChildren);
    LobbyToast::destroyInstance();
    QZMessageBox::destroyInstance();
    HttpMgr::destroyInstance();
    // Nothing of a request stays in flight between inputs.
    TKWebClient::destroyInstance();
    eng::HttpClient::destroyInstance();
    GameConfModel::destroyInstance();
    UserInfoModel::destroyInstance();
    DataModel::destroyInstance();
    BaseFunc::getInstance()->unBlockUI();
    fuzz::endInput();
    return 0;
}
