// The replies that a selling window reads during a purchase: the first byte picks the order reply
// (web message 15, the window waiting for it) or the order state (web message 18, the window
// polling); the rest is the reply as the web client hands it over.
#include <cstdlib>
#include <cstdio>
#include <vector>

#include "backend/DataModel.h"
#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "backend/WebViewMgr.h"
#include "engine/2d/Director.h"
#include "engine/network/HttpClient.h"
#include "framework/BaseLogicServices.h"
#include "fuzz/support/FuzzSupport.h"
#include "lobby/LobbyServices.h"
#include "lobby/shell/LobbyRegistration.h"
#include "lobby/shell/LobbyToast.h"
#include "lobby/shell/QZMessageBox.h"
#include "lobby/shop/BaseRechargeLayer.h"
#include "net/NetWebServices.h"
#include "net/TKWebClient.h"
#include "platform/SimulatedDevice.h"
#include "scene/GameScene.h"

namespace {

// Nothing listens on port 1 of the loopback: a request there fails at once.
const char kRefusingUrl[] = "http://127.0.0.1:1/";

// Credits a coins entry above the user's coins, as the selling windows do.
class FuzzSellingWindow : public BaseRechargeLayer {
public:
    FuzzSellingWindow() { init(); }
    const char* GetLogClassName() const override { return "FuzzSellingWindow"; }
    bool CallbackRechargeSuccess(RefreshInfullRes* res, bool) override
    {
        if (res->iQueryOrderSize != static_cast<int>(res->entries.size()))
            std::abort();
        for (const RefreshInfullEntry& entry : res->entries) {
            if (entry.num[sizeof(entry.num) - 1] != '\0')
                std::abort();
            if (entry.iPropType == 1 && std::atoll(entry.num) > UserInfoModel::getInstance()->m_lCoins)
                return true;
        }
        return false;
    }
};


void deliver(BaseRechargeLayer* window, std::vector<char>& reply, int msgType)
{
    char url[] = "http://127.0.0.1/";
    window->CallBackAsyncHttpRes(reply.empty() ? nullptr : reply.data(), static_cast<int>(reply.size()), url,
                                 msgType, 0);
}

// Brings the window to the polling of an order whose page was closed.
void startPolling(BaseRechargeLayer* window)
{
    std::vector<char> order(BaseRechargeLayer::kOrderReplyFixed, 0);
    const char page[] = "https://pay.example.com/";
    std::copy(page, page + sizeof(page), order.begin() + 68);
    deliver(window, order, BaseRechargeLayer::kOrderMsg);
    window->CallbackCloseWebView();
    eng::Director::getInstance()->mainLoop(0.3f);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    if (size < 1)
        return 0;
    // The order goes out to a loopback port that refuses it; its own reply is dropped as late.
    platform::SimulatedDevice::getInstance()->setNetworkName("WIFI");
    NetWebServices::Get().getNetStatusID = [] { return 2; };
    BaseLogicServices::Get().getAgentID = [] { return 20000000; };
    GameScene* scene = fuzz::runningScene(RegisterLobbyServices);
    HttpMgr::getInstance();
    for (char* url : {HttpMgr::s_szHttpUrl, HttpMgr::s_szHttpDadianUrl})
        std::snprintf(url, HttpMgr::kUrlSize, "%s", kRefusingUrl);
    static const std::size_t sceneChildren = scene->getChildrenCount();

    auto* window = new FuzzSellingWindow();
    scene->addChild(window);
    window->m_stRechargeItem.item_id = 1003;
    window->StartThirdPay();
    const bool orderState = data[0] % 2 == 1;
    if (orderState)
        startPolling(window);
    std::vector<char> reply(data + 1, data + size);
    deliver(window, reply, orderState ? BaseRechargeLayer::kOrderStateMsg : BaseRechargeLayer::kOrderMsg);
    eng::Director::getInstance()->mainLoop(0.1f);
    window->removeFromParent();
    if (window->m_bRecharging)
        std::abort();
    window->release();
    if (WebViewMgr::m_sharedWebViewMgr)
        WebViewMgr::m_sharedWebViewMgr->CloseWebView();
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
    fuzz::endInput();
    return 0;
}
