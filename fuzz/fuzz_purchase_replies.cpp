// The replies read during a purchase. The first byte picks one: the order reply (web message 15,
// a selling window waiting for it), the order state (web message 18, the window polling), or,
// through the Google Play driver from a loopback server, the order reply (15) or the check of
// the purchase data (16, and its retry). The rest is the reply's body.
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include "backend/DataModel.h"
#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/QZOsApiBase.h"
#include "backend/UserInfoModel.h"
#include "backend/WebViewMgr.h"
#include "engine/2d/Director.h"
#include "engine/network/HttpClient.h"
#include "framework/BaseLogicServices.h"
#include "fuzz/support/ByteServer.h"
#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/LobbyInput.h"
#include "lobby/LobbyServices.h"
#include "lobby/shell/LobbyRegistration.h"
#include "lobby/shell/LobbyToast.h"
#include "lobby/shell/QZMessageBox.h"
#include "lobby/shop/BaseRechargeLayer.h"
#include "lobby/shop/QZGooglePay.h"
#include "net/NetWebServices.h"
#include "net/TKWebClient.h"
#include "platform/SimulatedDevice.h"
#include "scene/GameScene.h"

namespace {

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

// Brings the window to the polling of an order whose page was closed.
void startPolling(BaseRechargeLayer* window)
{
    std::vector<char> order(BaseRechargeLayer::kOrderReplyFixed, 0);
    const char page[] = "https://pay.example.com/";
    std::copy(page, page + sizeof(page), order.begin() + 68);
    fuzz::deliverReply(window, order, BaseRechargeLayer::kOrderMsg);
    window->CallbackCloseWebView();
    eng::Director::getInstance()->mainLoop(0.3f);
}

// Stands for the purchase window of the Google Play driver: at most one result per attempt.
class FuzzVacView : public IVacView {
public:
    void CallbackVacRt(int, const char*, const char* reason, int) override
    {
        if (++m_results > 1 || !reason)
            std::abort();
    }

private:
    int m_results = 0;
};

std::string httpAnswer(const std::vector<char>& body)
{
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + std::string(body.begin(), body.end());
}

// The Google Play driver against a loopback back end that answers `fuzzed` to message 15
// (checkFuzzed false) or to message 16 (true), an order id to 15 otherwise.
void throughGoogleDriver(const std::vector<char>& fuzzed, bool checkFuzzed)
{
    static fuzz::ByteServer* server = new fuzz::ByteServer(); // kept for the whole run
    const std::string url = "http://127.0.0.1:" + std::to_string(server->port()) + "/";
    std::snprintf(HttpMgr::s_szHttpUrl, HttpMgr::kUrlSize, "%s", url.c_str());
    std::vector<char> order(4 + 64, 0);
    const char id[] = "GPA-1";
    std::copy(id, id + sizeof(id), order.begin() + 4);
    server->setPieces({httpAnswer(checkFuzzed ? order : fuzzed)});

    FuzzVacView window;
    QZGooglePay* driver = QZGooglePay::shareGooglePay();
    if (driver->StartRecharge(1003, "coins_3", "800", &window) && checkFuzzed) {
        server->setPieces({httpAnswer(fuzzed)});
        driver->SetGoogleDataRes("GPA-1", "purchase", "signature");
        driver->SendGoogleData(false);
        eng::Director::getInstance()->mainLoop(QZGooglePay::kRetrySeconds + 0.1f);
    }
    if (driver->GetStage() != QZGooglePay::Stage::Idle && driver->GetStage() != QZGooglePay::Stage::WaitingData)
        std::abort();
    QZOsApiBase::current()->SetVacView(nullptr);
    QZGooglePay::destroyInstance();
}

void throughSellingWindow(GameScene* scene, const std::vector<char>& body, bool orderState)
{
    fuzz::refuseWebRequests();
    auto* window = new FuzzSellingWindow();
    scene->addChild(window);
    window->m_stRechargeItem.item_id = 1003;
    window->StartThirdPay();
    if (orderState)
        startPolling(window);
    std::vector<char> reply(body);
    fuzz::deliverReply(window, reply, orderState ? BaseRechargeLayer::kOrderStateMsg : BaseRechargeLayer::kOrderMsg);
    eng::Director::getInstance()->mainLoop(0.1f);
    window->removeFromParent();
    if (window->m_bRecharging)
        std::abort();
    window->release();
    if (WebViewMgr::m_sharedWebViewMgr)
        WebViewMgr::m_sharedWebViewMgr->CloseWebView();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // The order goes out to a loopback port that refuses it; its own reply is dropped as late.
    NetWebServices::Get().getNetStatusID = [] { return 2; };
    BaseLogicServices::Get().getAgentID = [] { return 20000000; };
    GameScene* scene = fuzz::startLobbyInput();
    static const std::size_t sceneChildren = scene->getChildrenCount();

    const std::vector<char> body(data + 1, data + size);
    switch (data[0] % 4) {
    case 0:
    case 1:
        throughSellingWindow(scene, body, data[0] % 4 == 1);
        break;
    default:
        throughGoogleDriver(body, data[0] % 4 == 3);
        break;
    }
    fuzz::endLobbyInput(scene, sceneChildren);
    return 0;
}
