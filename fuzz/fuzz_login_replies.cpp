// The web replies that the login screen reads (start-up, the login kinds, the real login) and the
// lobby's bulletin list: the first byte picks the message, the rest is the reply as the web client
// hands it over.
#include <vector>

#include "backend/DataModel.h"
#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "framework/QZGameBaseText.h"
#include "fuzz/support/FuzzSupport.h"
#include "lobby/LobbyServices.h"
#include "lobby/shell/LobbyLogic.h"
#include "lobby/shell/LobbyRegistration.h"
#include "lobby/shell/LobbyToast.h"
#include "lobby/shell/QZMessageBox.h"
#include "login/LoginLayer.h"
#include "login/LoginRegistration.h"
#include "net/NetWebServices.h"
#include "net/TKWebClient.h"
#include "platform/SimulatedDevice.h"
#include "scene/GameScene.h"

namespace {

constexpr int kBulletinMsg = 37;
const int kMessages[] = {LoginLayer::kGameConfMsg,   LoginLayer::kDeviceActiveMsg, LoginLayer::kVerCheckMsg,
                         LoginLayer::kGuestLoginMsg, LoginLayer::kFacebookLoginMsg, LoginLayer::kRealLoginMsg,
                         LoginLayer::kPhoneLoginMsg, LoginLayer::kIdLoginMsg,       kBulletinMsg};

void registerServices()
{
    RegisterLobbyServices();
    RegisterLoginServices();
}

void replyToLogin(GameScene* scene, std::vector<char>& reply, int msgId)
{
    auto* login = new LoginLayer();
    login->init();
    scene->addChild(login);
    char url[] = "http://127.0.0.1/";
    login->CallBackAsyncHttpRes(reply.empty() ? nullptr : reply.data(), static_cast<int>(reply.size()), url, msgId,
                                0);
    eng::Director::getInstance()->mainLoop(0.1f);
    login->removeFromParent();
    login->release();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    if (size < 1)
        return 0;
    // The requests that replies lead to are refused for want of network, so nothing is sent.
    platform::SimulatedDevice::getInstance()->setNetworkName("NO NETWORK");
    NetWebServices::Get().getNetStatusID = [] { return 0; };
    GameScene* scene = fuzz::runningScene(registerServices);
    static const std::size_t sceneChildren = scene->getChildrenCount();
    const int msgId = kMessages[data[0] % (sizeof kMessages / sizeof kMessages[0])];
    std::vector<char> reply(data + 1, data + size);
    if (msgId == kBulletinMsg)
        LobbyLogic::getInstance()->HandleSendGetLobbyBulletinReq(reply.empty() ? nullptr : reply.data(),
                                                                 static_cast<int>(reply.size()), 0);
    else
        replyToLogin(scene, reply, msgId);
    fuzz::clearScene(scene, sceneChildren);
    LobbyToast::destroyInstance();
    QZMessageBox::destroyInstance();
    LobbyLogic::destroyInstance();
    HttpMgr::destroyInstance();
    TKWebClient::destroyInstance(); // no answer of the input stays queued (refused requests answer late)
    GameConfModel::destroyInstance();
    UserInfoModel::destroyInstance();
    DataModel::destroyInstance();
    QZGameBaseText::Clear(); // the lobby loading reads the base texts
    fuzz::endInput();
    return 0;
}
