/*
 * Wires callable slots in several service objects to the lobby's controller, windows, message box
 * and toast, so that other modules can reach them without including their headers.
 * RegisterLobbyServices is the entry point and runs the smaller helpers one after another.
 * Registration mostly just stores lambdas: each one fetches its singleton or creates its window
 * when the slot is called, not when it is filled. Several slots lead to the same LobbyLogic
 * method, so callers in different modules share its state. Slots that depend on an optional
 * object, such as the box, the toast or the lobby screen, do nothing when it is absent.
 */
#include "lobby/shell/LobbyRegistration.h"

#include "framework/BaseLogicServices.h"
#include "games/betting_frame/BGameLobbyServices.h"
#include "games/table_frame/IGameBaseCallBack.h"
#include "lobby/LobbyServices.h"
#include "lobby/activities/LobbyBingoRegistration.h"
#include "lobby/activities/LobbyGetRewardLayer.h"
#include "lobby/activities/LobbyMailRegistration.h"
#include "lobby/activities/LobbyTaskRegistration.h"
#include "lobby/activities/LobbyTurnTableMainWin.h"
#include "lobby/activities/QZ_BullListLayer.h"
#include "lobby/profile/LobbyProfileRegistration.h"
#include "lobby/shell/LobbyLayer.h"
#include "lobby/shell/LobbyLoadingLayer.h"
#include "lobby/shell/LobbyLogic.h"
#include "lobby/shell/LobbyShellWindows.h"
#include "lobby/shell/LobbyToast.h"
#include "lobby/shell/QZMessageBox.h"
#include "lobby/shop/Lobby100GiftLayer.h"
#include "lobby/shop/LobbyBankruptGiftLayer.h"
#include "lobby/shop/LobbyFirstRechargeLayer.h"
#include "lobby/shop/LobbyShopLayer.h"
#include "lobby/shop/LobbyVipGiftLayer.h"
#include "lobby/shop/LobbyVipLayer.h"
#include "lobby/shop/QZGooglePay.h"
#include "lobby/social/ChatRegistration.h"
#include "lobby/social/ChatWindowsRegistration.h"
#include "lobby/social/SocialInviteRegistration.h"
#include "lobby/social/SocialRankRegistration.h"
#include "scene/GameSceneBase.h"
#include "scene/SceneServices.h"

namespace {
// A box callback for a scene action; an empty action stays empty.
QZMessageBox::Callback boxCallback(const MsgBoxAction& action)
{
    // Wrapping an empty action would give a callback that tests as set, so the box could no longer
    // tell that nothing was supplied, and running it would call an empty action.
    if (!action)
        return QZMessageBox::Callback();
    // The action is captured by copy because the reference passed in may be gone by the time a
    // button is pressed. The box hands over a sender, which scene actions do not take, so it is
    // dropped.
    return [action](eng::Ref*) { action(); };
}
} // namespace

// ---- openers ----
namespace {
// Relief, stored texts, bulletins and the push token, as the backend and the loading call them.
void RegisterLobbyOpenerServices()
{
    LobbyServices& lobby = LobbyServices::Get();
    // This slot and the setUserString slot below write through the same LobbyLogic method, so a
    // name used by a table game and by the backend means the same entry.
    lobby.setUserLocalDefaultInfoString = [](const char* name, const std::string& value) {
        LobbyLogic::getInstance()->SetUserLocalDefaultInfoString(name, value);
    };
    lobby.judgeReliefMoneyStatus = [](int source) { return LobbyLogic::getInstance()->judgeReliefMoneyStatus(source); };
    lobby.showLobbyReliefLayer = [](long long amount) { LobbyLogic::getInstance()->showLobbyReliefLayer(amount); };
    lobby.handleSendGetLobbyBulletinReq = [](char* res, int len, int code) {
        LobbyLogic::getInstance()->HandleSendGetLobbyBulletinReq(res, len, code);
    };
    lobby.uploadFirebaseToken = [](const std::string& token) { LobbyLogic::getInstance()->UploadFirebaseToken(token); };
    lobby.showReward = &LobbyGetRewardLayer::Show;

    ns_bgame_qz_game::BGameLobbyServices& bgame = ns_bgame_qz_game::BGameLobbyServices::Get();
    // The game id is stored on the controller before the callback runs, because
    // CallbackBGameAuthen receives just the result and the id has to be in place by then.
    bgame.bgameAuthen = [](int result, int gameId) {
        LobbyLogic* controller = LobbyLogic::getInstance();
        controller->m_iAuthenGameID = gameId;
        controller->CallbackBGameAuthen(result);
    };
    bgame.enterGameFailed = [] { LobbyLogic::getInstance()->CallbackEnterGameFailed(); };
    bgame.ifCanGetRelief = [] { return LobbyLogic::getInstance()->IfCanGetRelief(); };
    // The fallback is passed on to the controller together with the name, so this layer makes no
    // decision of its own about entries that do not exist.
    bgame.getUserInt = [](const char* name, int fallback) {
        return LobbyLogic::getInstance()->GetUserLocalDefaultInfoInt(name, fallback);
    };
    bgame.setUserInt = [](const char* name, int value) {
        LobbyLogic::getInstance()->SetUserLocalDefaultInfoInt(name, value);
    };
    bgame.getUserString = [](const char* name, const std::string& fallback) {
        return LobbyLogic::getInstance()->GetUserLocalDefaultInfoString(name, fallback);
    };
    bgame.setUserString = [](const char* name, const std::string& value) {
        LobbyLogic::getInstance()->SetUserLocalDefaultInfoString(name, value);
    };

    SceneServices& scene = SceneServices::Get();
    // Reads the flag at the time of the call, so the scene sees its current value and not the one
    // it had at registration.
    scene.bulletinRequested = [] { return LobbyServices::Get().bSendBullListReq; };
    scene.sendLobbyBulletinReq = [] { LobbyLogic::getInstance()->SendGetAsyncLobbyBulletinReq(); };
    scene.uploadFirebaseToken = [](const std::string& token) { LobbyLogic::getInstance()->UploadFirebaseToken(token); };
}

// The VIP gift over a view (the scene when none), as the table games and the lobby screen open it.
void OpenVipGift(TKGameLayer* view, int level)
{
    // The cast gives both branches of the conditional the common node type. With a null view and
    // no current scene the parent is null, and the gift is not even created.
    eng::Node* parent = view ? static_cast<eng::Node*>(view) : GameSceneBase::m_pGameScene;
    if (parent)
        parent->addChild(LobbyVipGiftLayer::create(level), LobbyVipGiftLayer::kZOrder);
}

// A gift offer of an entry kind that reports its close, as the lobby controller opens it.
template <typename Gift>
eng::Node* CreateGift(int kind, const LobbyServices::GiftClosed& closed)
{
    // Instantiated once per gift class, which lets three slots share one body. The close callback
    // is set before the gift is handed out, and the gift has no parent yet: the caller adds it to
    // the scene.
    Gift* gift = Gift::create(kind);
    gift->SetCloseCallback(closed);
    return gift;
}

// The shop windows, the gift windows, the VIP window, and the Google Play purchase data that the
// platform bridge hands on.
void RegisterShopServices()
{
    LobbyServices& lobby = LobbyServices::Get();
    lobby.openVipGift = &OpenVipGift;
    lobby.createLobby100GiftLayer = &CreateGift<Lobby100GiftLayer>;
    lobby.createLobbyBankruptGiftLayer = &CreateGift<LobbyBankruptGiftLayer>;
    lobby.createLobbyFirstRechargeLayer = &CreateGift<LobbyFirstRechargeLayer>;
    lobby.createLobbyShopLayer = [](bool weekCard) -> eng::Node* {
        LobbyShopLayer* shop = NewLobbyWindow<LobbyShopLayer>();
        // The tab is chosen before the window is returned, thus before the caller can add it to a
        // parent. Without the week card flag the window keeps its own starting tab.
        if (weekCard)
            shop->m_iCurTab = 1;
        return shop;
    };
    lobby.openShop = [](TKGameLayer* view, IGameBaseCallBack* callback) {
        // Unlike OpenVipGift there is no fall-back to the current scene: without a view the
        // request is dropped.
        if (!view)
            return;
        LobbyShopLayer* shop = NewLobbyWindow<LobbyShopLayer>();
        // Both fields are set before addChild, because adding a node to a running parent makes it
        // enter at once, and the shop should already know then that it was opened from a game.
        shop->m_bFromGame = true;
        shop->m_pGameCallBack = callback;
        view->addChild(shop, LobbyShopLayer::kZOrder);
    };
    lobby.setGoogleDataRes = [](const std::string& first, const std::string& second, const std::string& third) {
        QZGooglePay::shareGooglePay()->SetGoogleDataRes(first, second, third);
    };
    lobby.sendGoogleData = [](bool retried) { QZGooglePay::shareGooglePay()->SendGoogleData(retried); };
    lobby.createLobbyVipLayer = []() -> eng::Node* { return LobbyVipLayer::create(); };
}

// The lobby screen's marks and its game buttons, as the games and the download window reach them.
void RegisterLobbyScreenServices()
{
    LobbyServices& lobby = LobbyServices::Get();
    // The marks are a static array, so they can be set while no lobby screen exists, for instance
    // from inside a game, and be read by a screen created later.
    lobby.setBackFromGame = [] { LobbyLayer::m_iIFLobbyEventAuto[LobbyLayer::kBackFromGameMark] = 1; };
    lobby.setExchangeEventAuto = [] { LobbyLayer::m_iIFLobbyEventAuto[LobbyLayer::kExchangeMark] = 1; };
    lobby.addDownloadNode = [](TKGameLayer* window, int gameId) {
        // The controller's screen pointer can be null, in which case the request is dropped and
        // the window gets no node.
        if (LobbyLayer* screen = LobbyLogic::getInstance()->m_pLobbyLayer)
            screen->AddDownloadNode(window, gameId);
    };
    // Zero stands for no game to enter automatically, so clearing the record means resetting this
    // one id on the controller.
    SceneServices::Get().clearGameDownloadRecord = [] { LobbyLogic::getInstance()->m_iAutoEnterGameID = 0; };
}
} // namespace

void RegisterLobbyServices()
{
    SceneServices& scene = SceneServices::Get();
    scene.showMessage = [](int type, const std::string& text, eng::Node* parent, const MsgBoxAction& first,
                           const MsgBoxAction& second, const std::string& title, const std::string& leftText,
                           const std::string& rightText, int zOrder, const MsgBoxAction& third,
                           const std::string& wideText) {
        // If there is no box the message is dropped and none of the three actions runs, so a
        // caller must not count on an action being called. Each action goes through boxCallback,
        // which keeps the empty ones empty.
        if (QZMessageBox* box = QZMessageBox::getInstance())
            box->showMessage(type, text, parent, boxCallback(first), boxCallback(second), title, leftText,
                             rightText, zOrder, boxCallback(third), wideText);
    };
    scene.setMessageBoxCloseAnimated = [](bool animated) {
        if (QZMessageBox* box = QZMessageBox::getInstance())
            box->SetCloseAnimated(animated);
    };
    // Scene events carry just a number here; the remaining arguments of the controller's callback
    // are filled with null pointers and zero.
    scene.lobbyEvent = [](int event) { LobbyLogic::getInstance()->CallBackLobbyEvent(event, nullptr, nullptr, 0); };
    scene.lobbyController = []() -> TKGameLayer* { return LobbyLogic::getInstance(); };
    scene.enterAGame = [](int gameId, int roomId, int centerId, int lockServerId, bool newbie, bool offline,
                          bool allowDownload) {
        // The result is a fixed 1 that says nothing about whether the game was entered. Callers
        // that need the outcome use the enterGame slot, which turns the controller's answer into 1
        // or 0.
        LobbyLogic::getInstance()->EnterAGame(gameId, roomId, centerId, lockServerId, newbie, offline, allowDownload);
        return 1;
    };
    scene.enterGame = [](int gameId, int roomId, int centerId, int lockServerId, bool newbie, bool offline,
                         bool allowDownload) {
        return LobbyLogic::getInstance()->EnterGame(gameId, roomId, centerId, lockServerId, newbie, offline,
                                                    allowDownload)
                   ? 1
                   : 0;
    };
    scene.checkGameVuduNewbieGuide = [] { return LobbyLogic::getInstance()->checkGameVuduNewbieGuide(); };
    scene.setUserLocalDefaultInfoInt = [](const char* key, int value) {
        LobbyLogic::getInstance()->SetUserLocalDefaultInfoInt(key, value);
    };

    BaseLogicServices::Get().showToast = [](const std::string& text, int kind) {
        // A toast requested while there is no toast object is dropped, not queued.
        if (LobbyToast* toast = LobbyToast::getInstance())
            toast->show(text, kind);
    };

    LobbyServices::Get().onLogout = [] { LobbyLogic::getInstance()->onLogout(); };
    // The scene slot of the same name above and setUserInt of the table games end in the same
    // controller method, so all three write to one set of names.
    LobbyServices::Get().setUserLocalDefaultInfoInt = [](const char* name, int value) {
        LobbyLogic::getInstance()->SetUserLocalDefaultInfoInt(name, value);
    };

    // ---- openers ----
    RegisterLobbyOpenerServices();

    // ---- lobby screen and its windows ----
    RegisterLobbyScreenServices();
    RegisterLobbyShellWindows();
    // The bool argument is ignored, and the new layer is handed over without a parent, so the
    // caller has to place it.
    scene.createLobbyView = [](bool) -> TKGameLayer* { return new LobbyLayer(); };
    // A null result means that the lobby has no loading screen for this game id, so the caller
    // must check the pointer before using it.
    scene.createLoading = [](int gameId) -> TKLoadingBase* {
        return gameId == GameSceneBase::kLobbyGameId ? new LobbyLoadingLayer() : nullptr;
    };
    scene.lobbyDelayRefresh = [](TKGameLayer* lobby) {
        // The scene passes a general layer pointer. A null pointer or a layer of another class
        // fails the cast and is left alone.
        if (auto* screen = dynamic_cast<LobbyLayer*>(lobby))
            screen->DelayRefresh();
    };

    // ---- shop ----
    RegisterShopServices();

    // ---- activities ----
    RegisterLobbyTaskWindows();
    QZ_BullListLayer::RegisterServices();
    RegisterLobbyTurnTableWindows();
    RegisterBingoWindows();
    // ---- mail, redeem codes and feedback ----
    RegisterLobbyMailServices();

    // ---- profile and accounts ----
    RegisterProfileServices();
    // ---- world chat and social ----
    RegisterWorldChatServices();
    RegisterWorldChatWindows();
    RegisterInviteWindows();
    RegisterRankAndSendWindows();

    // ---- pop-up chain ----
    LobbyServices::Get().showGiftRechargeLayer = [](int trigger, const std::function<void(bool)>& done, bool flag,
                                                    eng::Node* parent) {
        // The done callback travels on to the controller unchanged, so whether and when it runs is
        // decided there.
        LobbyLogic::getInstance()->showGiftRechargeLayer(trigger, done, flag, parent);
    };
}
