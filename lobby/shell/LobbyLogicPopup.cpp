/*
 * Turns a numeric lobby event code into the window, guide, web page or game entry it stands for.
 * CallBackLobbyEvent logs the code and first offers it to runLobbyScreenEvent, which handles the
 * codes that act on the lobby screen itself; the rest go through a switch to the window methods.
 * Prompts that follow one another form a chain, and continueChain sets the lobby's timer for the
 * next step, or does nothing when m_pLobbyLayer is null. Logout resets the marks and load flags
 * held in LobbyLayer and LobbyServices.
 */
#include <cstdint>
#include <map>
#include <string>

#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/QZOsApiBase.h"
#include "backend/WebViewMgr.h"
#include "engine/2d/Director.h"
#include "engine/events/EventDispatcher.h"
#include "lobby/LobbyServices.h"
#include "lobby/shell/LobbyGuideLayer.h"
#include "lobby/shell/LobbyLayer.h"
#include "lobby/shell/LobbyLogic.h"
#include "lobby/shell/QZMessageBox.h"
#include "scene/BasePopView.h"
#include "scene/GameSceneBase.h"

namespace {
constexpr int kWindowZOrder = LobbyLayer::kWindowZOrder;
constexpr int kExchangeGuideKind = 2;

// Marks cleared at logout: 1 to 7, 9 to 12 and 18.
constexpr int kLogoutMarks[] = {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 18};

// The next step of the chain on the lobby screen.
void continueChain(LobbyLayer* lobby)
{
    if (lobby)
        lobby->SetTimer(LobbyLayer::kChainTimer, LobbyLayer::kChainStepDelay, -1);
}

// The password prompt (event 9): the set-password window, or the next step when closed.
void showPasswordPrompt()
{
    QZMessageBox* box = QZMessageBox::getInstance();
    if (!box)
        return;
    // The close callback below continues the chain itself, so the box must not notify the lobby as
    // well.
    box->m_bNotifyLobbyOnClose = false;
    // Neither callback captures anything: each fetches the LobbyLogic singleton at click time, so
    // no pointer from the moment of showing is kept. Their log entries differ in the third
    // argument, 0 for confirm and 1 for close.
    auto confirm = [](eng::Ref*) {
        LobbyLogic* logic = LobbyLogic::getInstance();
        logic->FormatLog("Click Confirm");
        logic->showLobbyAccSetPwdLayer(false);
        LobbyLogic::BehaviourLog("psw_guide", 19, 0, 0);
    };
    auto close = [](eng::Ref*) {
        LobbyLogic* logic = LobbyLogic::getInstance();
        continueChain(logic->m_pLobbyLayer);
        LobbyLogic::BehaviourLog("psw_guide", 19, 1, 0);
        logic->FormatLog("Click Close");
    };
    box->showMessage(MESSAGE_TYPE_WIDE2, "To ensure the security of your account,please set a password.",
                     GameSceneBase::m_pGameScene, confirm, QZMessageBox::Callback(), "SET YOUR PASSWORD!", "", "",
                     QZMessageBox::kZOrder, close, "Set Password");
}

// The menu guide (event 10) on the lobby screen; closing it continues the chain.
void showMenuGuide(LobbyLayer* lobby)
{
    lobby->ForceShowMenu();
    auto* guide = new LobbyGuideLayer();
    guide->m_bNotifyLobbyOnClose = true;
    lobby->addChild(guide, kWindowZOrder);
    // addChild takes its own reference; this drops the one from new and leaves the lobby as owner.
    guide->release();
}

// The week-card guide (event 19) on the lobby screen; without a close callback it continues
// the chain when closed.
void showWeekCardGuide(LobbyLayer* lobby)
{
    const auto& create = LobbyServices::Get().createLobbyWeekCardGuideLayer;
    // The factory may be unset or return null; in both cases nothing is added.
    if (eng::Node* guide = create ? create(std::function<void()>()) : nullptr)
        lobby->addChild(guide, kWindowZOrder);
}

// Event 11: an offer, and the shop on the lobby screen (as it is then) when nothing was bought.
void showShopOffer()
{
    LobbyLogic::getInstance()->showGiftRechargeLayer(
        4,
        [](bool bought) {
            if (bought)
                return;
            LobbyLogic* logic = LobbyLogic::getInstance();
            logic->showLobbyShopLayer(logic->m_pLobbyLayer);
            LobbyLogic::BehaviourLog("store_pop", 5, 5, 0);
        },
        false, nullptr);
}

// Codes that act on the lobby screen (nothing without one); false for the others.
bool runLobbyScreenEvent(LobbyLayer* lobby, int code)
{
    using Entry = void (LobbyLayer::*)(eng::Ref*);
    // The handlers are LobbyLayer members with the click signature, called with a null sender
    // because no button was clicked.
    static const std::map<int, Entry> s_entries = {
        {16, &LobbyLayer::OnClickInvite}, {20, &LobbyLayer::OnClickKOL}, {21, &LobbyLayer::OnClickBtnTask}};
    const auto entry = s_entries.find(code);
    if (entry != s_entries.end()) {
        if (lobby)
            (lobby->*entry->second)(nullptr);
        // True even without a lobby, so the caller stops here: code 16 with a null lobby does
        // nothing instead of reaching the switch.
        return true;
    }
    // A code added here needs its own branch below, since the last else takes whatever is left as
    // 19.
    if (code != 0 && code != 10 && code != 12 && code != 19)
        return false;
    if (!lobby)
        return true;
    if (code == 0)
        continueChain(lobby);
    else if (code == 10)
        showMenuGuide(lobby);
    else if (code == 12)
        lobby->ShowGWGuide();
    else
        showWeekCardGuide(lobby);
    return true;
}
} // namespace

void LobbyLogic::BehaviourLog(const char* name, int category, int gameId, int value1, int value2,
                              const char* text1)
{
    HttpMgr::getInstance()->SendBehaviourLog(name, category, gameId, value1, value2, text1, "", "", "", "");
}

bool LobbyLogic::OpenOutsideUrl(const std::string& url)
{
    // The check runs before the address reaches the platform; a refused address is logged without
    // its text and gives false.
    if (!WebViewMgr::IsSafeExternalUrl(url)) {
        LobbyLogic::getInstance()->FormatLog("OpenOutsideUrl: address refused");
        return false;
    }
    QZOsApiBase::current()->OpenUrl(url.c_str());
    return true;
}

void LobbyLogic::ClearDataAfterLogout()
{
    FormatLog("ClearDataAfterLogout");
    // Marks not in the list, such as 8 or 13, keep their values.
    for (int mark : kLogoutMarks)
        LobbyLayer::m_iIFLobbyEventAuto[mark] = 0;
    LobbyServices& services = LobbyServices::Get();
    services.bLoadBullListInfo = false;
    services.bLoadBullClickInfo = false;
    services.bSendBullListReq = false;
}

// True for the two codes that CallBackLobbyEvent sends through OpenOutsideUrl; 100 opens the web
// view instead and gives false.
bool LobbyLogic::JudgeLobbyEventOutSide(int code) { return code == 1 || code == 99; }

void LobbyLogic::showLobbyNewbieGuideLayer()
{
    if (checkGameVuduNewbieGuide())
        EnterAGame(kVuduClassicId, 0, 0, 0, true, false, true);
    else
        continueChain(m_pLobbyLayer);
}

void LobbyLogic::CallBackLobbyEvent(int code, char* text, char*, int)
{
    FormatLog("CallBackLobbyEvent=" + std::to_string(code));
    if (runLobbyScreenEvent(m_pLobbyLayer, code))
        return;
    // Building a std::string from a null pointer is undefined, so a null text becomes an empty
    // address.
    const std::string address = text ? text : "";
    switch (code) {
    case 1:
        BehaviourLog("service_click", 1, 2, 0);
        OpenOutsideUrl(GameConfModel::getInstance()->m_strServiceUrl);
        break;
    case 2:
        showLobbyNewbieRewardLayer();
        break;
    case 3:
        // Handed to the next-frame queue rather than run inside this callback; the lambda fetches
        // the singleton again when it runs.
        AddNextFrmaeToDoNew([](eng::Ref*) { LobbyLogic::getInstance()->showLobbyNewbieGuideLayer(); }, nullptr);
        break;
    case 4:
        showLobbyDelAccConfirmLayer();
        break;
    case 5:
        BehaviourLog("news_pop", 3, 1, 0);
        showLobbyBullLayer();
        break;
    case 6:
        BehaviourLog("gift_pop", 5, 6, 9002);
        OpenGiftWindow(LobbyServices::Get().createLobbyBankruptGiftLayer, 2, LobbyServices::GiftClosed(), -1,
                       nullptr);
        break;
    case 7:
        showSignLayer(true);
        break;
    case 8:
        BehaviourLog("bingo_pop", 26, 2, 0);
        showBingoLayer(true);
        break;
    case 9:
        showPasswordPrompt();
        break;
    case 11:
        showShopOffer();
        break;
    case 13:
        showLobbyShopLayer(nullptr);
        BehaviourLog("store_pop", 5, 5, 0);
        break;
    case 14:
        showLobbyCDKeyLayer();
        break;
    case 15:
        showLobbyAccMgrLayer();
        break;
    case 17:
        ShowLobbyWeekcardLayer(nullptr);
        break;
    case 18:
        BehaviourLog("wheel_pop", 36, 0, 0);
        ShowTurnTableLayer();
        break;
    case 99:
        OpenOutsideUrl(address);
        break;
    case 100:
        WebViewMgr::getInstance()->showWebView(address.c_str(), 1);
        break;
    case 101:
        showTaskGuideLayer();
        break;
    case 102: {
        // Listeners get a pointer to this local, so they must read the value during the dispatch;
        // it is gone after the block.
        int32_t kind = kExchangeGuideKind;
        eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(LobbyLayer::kGWGuideEvent, &kind);
        break;
    }
    default: // 22: the relief answer opens its window
        break;
    }
}
