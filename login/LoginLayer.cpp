/*
 * Builds the login screen and moves it between busy and idle. The constructor loads the layout and
 * drops the previous user's data and chat; onEnter wires the widgets and then either goes idle or
 * blocks input and requests the game configuration. A window-sized image, m_pImgDisLayer, carries
 * the busy state: while it accepts touches it covers the buttons. resetLogin is the way back to
 * idle, used by automatic login status 1 and by the request timeout.
 */
#include "login/LoginLayer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "backend/DataModel.h"
#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/QZOsApiBase.h"
#include "backend/UserInfoModel.h"
#include "backend/WebViewMgr.h"
#include "engine/2d/Director.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/files/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "lobby/LobbyServices.h"
#include "lobby/shell/LobbyLogic.h"
#include "login/LoginLogic.h"
#include "scene/GameSceneBase.h"
#include "scene/SceneServices.h"

bool LoginLayer::s_bFirstInit = false;
std::function<void(LoginLayer*, const LoginLayer::PhoneConfirm&)> LoginLayer::s_openPhoneWindow;

namespace {
constexpr int kGoogleAgent = 10000019;
constexpr int kGoogleAgent2 = 10190112;
constexpr float kGoogleButtonDrop = 110;
constexpr int kVersionChars = 49;
constexpr int kLinkChars = 100;

// Accepts a null parent, so lookups can be nested and a gap anywhere in the layout ends as null.
eng::Node* childOf(eng::Node* parent, const char* name) { return parent ? parent->getChildByName(name) : nullptr; }

// A connected world chat closes both its sockets and drops its data.
void closeWorldChat()
{
    const LobbyServices& lobby = LobbyServices::Get();
    // Both an unset slot and an unconnected chat end here, so the sockets are closed and the data
    // cleared only for a live connection.
    if (!lobby.isChatMainSocketConnect || !lobby.isChatMainSocketConnect())
        return;
    CallSlot(lobby.closeAllChatSockets, false);
    CallSlot(lobby.clearChatData);
}
} // namespace

LoginLayer::LoginLayer() : BaseView(false)
{
    init();
    // Orientation and design size are settled before loadCsb, so the layout is loaded under the
    // settings it will be shown with.
    if (GameSceneBase::m_iGameOrientation != GameOrientation_Landscape && GameSceneBase::m_pGameScene)
        GameSceneBase::m_pGameScene->ChangeDeviceOrientation(false);
    if (GameSceneBase::m_pGameScene)
        GameSceneBase::m_pGameScene->SetDefaultDesignSize(true);
    loadCsb(kLayout);
    initBaseInfo();
    // Discards the account data of the last session before a new login can fill it.
    UserInfoModel::destroyInstance();
    closeWorldChat();
}

LoginLayer::~LoginLayer() = default;

std::string LoginLayer::AccessCodeKey(int slot)
{
    char key[40];
    // Each slot gets its own settings key, with the number after an underscore: slot 2 ends in
    // "_2".
    std::snprintf(key, sizeof key, "%s_%d", kAccessCodeKey, slot);
    return key;
}

void LoginLayer::FormatLog(const std::string& text)
{
    eng::log("[%s][%s][%s] %s", "LOGIN", "views", GetLogClassName(), text.c_str());
}

void LoginLayer::initBaseInfo()
{
    m_iPolicySelect = 0;
    m_pImgDisLayer = nullptr;
    m_iStayTicks = 0;
    m_continueLogin = -1;
}

void LoginLayer::onEnter()
{
    // Fires every 3 seconds without end; OnTimer counts the ticks, so the third "login_stay" log,
    // about 9 seconds in, carries the value 3.
    SetTimer(kStayTimer, 3.0f, -1);
    HttpMgr::getInstance()->SetRequestTimeOut(HttpMgr::kAsyncTimeOutSeconds);
    BaseView::onEnter(ViewData());
    AddPlist("images/lobby_common.plist");
    AddPlist("images/lobby_web.plist");
    if (m_pRootNode)
        BaseFunc::ChangeImageByDownloadRes(dynamic_cast<eng::ui::ImageView*>(m_pRootNode->getChildByName("imgBg")),
                                           "login_bg.jpg");
    CallSlot(LobbyServices::Get().resetMailRefreshTime);
    // Runs again after the constructor so that a second entry starts from zero. It has to come
    // before resetUI and the policy setting below, because it clears the image pointer and the
    // choice they fill in.
    initBaseInfo();
    GameConfModel::getInstance()->initInfo();
    // The flag is raised at the end of this method, so the event is skipped on the first entry of
    // the process and sent on later ones.
    if (s_bFirstInit)
        QZOsApiBase::current()->AFTrackEvent("click_game", "", "", "", "");
    if (m_pRootNode) {
        resetUI();
        WireWidgets();
        // An absent setting counts as "1", so the box starts ticked; a stored text that does not
        // read as 1 leaves it unticked.
        m_iPolicySelect = std::atoi(eng::Settings::getInstance()->getStringForKey(kPolicySelect, "1").c_str()) == 1;
        if (eng::Node* tick = childOf(childOf(childOf(m_pImgCenterBottom, "imgProxy"), "btnProxySelect"), "imgSelect"))
            tick->setVisible(m_iPolicySelect == 1);
        const std::string version = BaseFunc::getShowVersion().substr(0, kVersionChars);
        if (auto* text = dynamic_cast<eng::ui::Text*>(childOf(m_pImgRightBottom, "txtVersion")))
            text->setString("v" + version);
        FormatLog("===============Curr Version : " + version);
    }
    // With status 1 the screen waits for the player. Otherwise input is blocked and the
    // configuration request is started from an action, after onEnter has finished, instead of in
    // the middle of it.
    if (DataModel::getInstance()->getAutoLoginStatus() == 1) {
        resetLogin();
    } else {
        BaseFunc::getInstance()->BlockUI(60);
        eng::Node* target = m_pRootNode ? m_pRootNode : this;
        auto* start = eng::CallFuncN::create([this](eng::Node* node) { NextFrameExec(node); });
        target->runAction(eng::Sequence::create(eng::DelayTime::create(0), start));
    }
    s_bFirstInit = true;
    checkIsPlayBgMusic();
}

void LoginLayer::onExit()
{
    FormatLog("onExit");
    // Gives up the delegate only while it is still this screen, so one registered by another
    // object since then is kept.
    if (QZOsApiBase* bridge = QZOsApiBase::peekOsApi(); bridge && bridge->GetFaceBookDelegate() == this)
        bridge->SetFaceBookDelegate(nullptr);
    BaseView::onExit();
}

void LoginLayer::checkIsPlayBgMusic()
{
    FormatLog("checkIsPlayBgMusic");
    AudioMgr::getInstance()->stopMusic(false);
}

void LoginLayer::NextFrameExec(eng::Node*)
{
    FormatLog("NextFrameExec");
    SendGetGameConfReq();
}

// ---------------------------------------------------------------- widgets

void LoginLayer::resetUI()
{
    m_pImgDisLayer = dynamic_cast<eng::ui::ImageView*>(childOf(m_pRootNode, "imgDisLayer"));
    if (!m_pImgDisLayer)
        return;
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    // Without this the image would keep its picture's size and not take the window's.
    m_pImgDisLayer->ignoreContentAdaptWithSize(false);
    m_pImgDisLayer->setContentSize(window);
    m_pImgDisLayer->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    // The window's centre is converted into the root node's space, so the image covers the screen
    // even when the root is moved or scaled: for a 1280 x 720 window the point converted is (640,
    // 360).
    m_pImgDisLayer->setPosition(m_pRootNode->convertToNodeSpace(eng::Vec2(window.width / 2, window.height / 2)));
    // The screen starts out busy; resetLogin turns the touches off and so frees the buttons
    // beneath.
    m_pImgDisLayer->setTouchEnabled(true);
}

// Without the image in the layout the screen never counts as busy.
bool LoginLayer::IsBusy() const { return m_pImgDisLayer && m_pImgDisLayer->isTouchEnabled(); }

eng::ui::Button* LoginLayer::BindButton(eng::Node* parent, const char* name, void (LoginLayer::*handler)(eng::Ref*),
                                        bool scales)
{
    // Returns null for a missing child or one of another type, which lets callers bind and adjust
    // a button in one if statement.
    auto* button = dynamic_cast<eng::ui::Button*>(childOf(parent, name));
    if (!button)
        return nullptr;
    button->addClickEventListener([this, handler](eng::Ref* sender) { (this->*handler)(sender); });
    if (scales)
        button->SetScaleBtnNode(true);
    return button;
}

void LoginLayer::WireWidgets()
{
    const std::pair<const char*, void (LoginLayer::*)(eng::Ref*)> guests[] = {
        {"btnGuest1", &LoginLayer::onClickGuestLogin1},
        {"btnGuest2", &LoginLayer::onClickGuestLogin2},
        {"btnGuest3", &LoginLayer::onClickGuestLogin3}};
    for (const auto& guest : guests) {
        // These guest buttons are wired but start hidden, so their handlers are ready whenever a
        // button is made visible.
        if (eng::ui::Button* button = BindButton(m_pImgLeftBottom, guest.first, guest.second, false))
            button->setVisible(false);
    }
    PlaceAgentGroup();
    BindButton(m_pImgRightTop, "btnFB", &LoginLayer::onClickFBLogin, false);
    BindButton(m_pImgRightTop, "btnCS", &LoginLayer::onClickService, false);
    BindButton(m_pImgRightTop, "btnStartGame", &LoginLayer::onClickStartGame, false);
    BindButton(m_pImgRightTop, "btnPhone", &LoginLayer::onClickPhone, false);

    eng::Node* proxy = childOf(m_pImgCenterBottom, "imgProxy");
    if (eng::ui::Button* tick = BindButton(proxy, "btnProxySelect", &LoginLayer::onClickSelectProxy, false))
        tick->setPositionX(60);
    eng::Node* sentence = childOf(proxy, "txtProxy");
    eng::ui::Button* terms = BindButton(proxy, "btnTService", &LoginLayer::onClickTService, true);
    // The links are placed one after the other, so terms must be set before policy reads its
    // position. With the sentence at x 300, terms goes to 308; if terms is 120 wide, policy goes
    // to 308 + 120 + 8 = 436.
    if (terms) {
        terms->setVisible(true);
        if (sentence)
            terms->setPositionX(sentence->getPositionX() + 8);
    }
    if (eng::ui::Button* policy = BindButton(proxy, "btnPolicy", &LoginLayer::onClickPolicy, true)) {
        policy->setVisible(true);
        if (terms)
            policy->setPositionX(terms->getPositionX() + terms->getContentSize().width + 8);
    }
}

void LoginLayer::PlaceAgentGroup()
{
    const int agent = BaseLogic::getInstance()->GetAgentType();
    const bool google = agent == kGoogleAgent || agent == kGoogleAgent2;
    eng::Node* gw = childOf(m_pImgCenterBottom, "nodeGW");
    eng::Node* googleGroup = childOf(m_pImgCenterBottom, "nodeGoogle");
    if (gw)
        gw->setVisible(!google);
    if (googleGroup)
        googleGroup->setVisible(google);
    // The two layouts keep their buttons in different places: the Google one has the guest button
    // in its own group and the account button at the top right, the other has both in nodeGW.
    eng::Node* guestParent = google ? googleGroup : gw;
    eng::Node* idParent = google ? m_pImgRightTop : gw;
    if (eng::ui::Button* guest = BindButton(guestParent, "btnGuest0", &LoginLayer::onClickGuestLogin0, true))
        guest->setVisible(true);
    if (eng::ui::Button* id = BindButton(idParent, "btnID", &LoginLayer::onClickLoginID, true))
        id->setVisible(true);
    // The account button of the other group stays out of the way.
    if (eng::Node* unused = childOf(google ? gw : m_pImgRightTop, "btnID"))
        unused->setVisible(false);
    if (google) {
        for (const char* name : {"btnFB", "btnPhone"}) {
            if (eng::Node* button = childOf(m_pImgRightTop, name))
                button->setPositionY(button->getPositionY() - kGoogleButtonDrop);
        }
        return;
    }
    // Moves the tip up 5 and down 5 within one second. The two moves cancel out, so the endless
    // loop does not drift.
    if (eng::Node* tip = childOf(gw, "imgTip"))
        tip->runAction(eng::RepeatForever::create(eng::Sequence::create(eng::MoveBy::create(0.5f, eng::Vec2(0, 5)),
                                                                       eng::MoveBy::create(0.5f, eng::Vec2(0, -5)))));
}

// ---------------------------------------------------------------- idle, timers, messages

void LoginLayer::resetLogin()
{
    BaseFunc::getInstance()->unBlockUI();
    FormatLog("resetLogin");
    if (m_pImgDisLayer)
        m_pImgDisLayer->setTouchEnabled(false);
    m_iAccountId = 0;
    // Overwrites the whole array, so no part of the password stays in it once the screen is idle.
    std::memset(m_szAccountPwd, 0, sizeof m_szAccountPwd);
    UserInfoModel::getInstance()->m_iUserID = 0;
    // A timer left running would later report a network error and cancel requests although no
    // login is under way.
    KillTimer(kRequestTimer);
}

void LoginLayer::StartRequestTimer()
{
    // Stops a running countdown first, so each request gets the full time and a single timer
    // exists.
    KillTimer(kRequestTimer);
    SetTimer(kRequestTimer, kRequestSeconds, 1);
    FormatLog(" LoginLayer::StartRequestTimer    time[" + std::to_string(NowSeconds()) + "]");
}

void LoginLayer::OnTimer(int id)
{
    BaseView::OnTimer(id);
    if (id == kStayTimer) {
        ++m_iStayTicks;
        SendLoginLog("login_stay", m_iStayTicks, 0);
    } else if (id == kRequestTimer) {
        KillTimer(kRequestTimer);
        FormatLog(" LoginLayer::OnTimer 99   time[" + std::to_string(NowSeconds()) + "]");
        ShowNetworkBox("Network error, please try again.Code[-5]");
        // Cancels the requests that SendRecord registered with this object, so a late answer
        // cannot act on a screen that has gone back to idle.
        HttpMgr::getInstance()->CancelAllAsyncRequest(this);
        resetLogin();
    }
}

void LoginLayer::ShowNetworkBox(const std::string& text)
{
    const SceneServices& services = SceneServices::Get();
    // Without a message service the text goes to the log, so the failure still leaves a trace.
    if (!services.showMessage) {
        FormatLog("message: " + text);
        return;
    }
    services.showMessage(1, text, this, MsgBoxAction(), MsgBoxAction(), "TIP", "Cancel", "Confirm", kMsgBoxZOrder,
                         MsgBoxAction(), "Custom Service");
}

void LoginLayer::ShowTermsToast() { BaseLogic::getInstance()->ShowToast(kTermsToast); }

void LoginLayer::ShowCodeToast(const std::string& text, int code)
{
    // Appends the number in the form support can read back: "Failed" with code -5 shows "Failed
    // Code[-5]".
    BaseLogic::getInstance()->ShowToast(text + " Code[" + std::to_string(code) + "]");
}

void LoginLayer::SendLoginLog(const char* event, int value, int value2, bool queued)
{
    HttpMgr::getInstance()->SendBehaviourLog(event, 1, 999, value, value2, "", "", "", "", "", queued);
}

int LoginLayer::SendRecord(int msgId, char* record, int size, int userId)
{
    // Passes this screen as the receiver, the same pointer the timeout later uses to cancel.
    return HttpMgr::getInstance()->SendAsyncRequest(msgId, record, size, this, true, userId);
}

int LoginLayer::NowSeconds() { return static_cast<int>(eng::Clock::getInstance().nowSeconds()); }

int64_t LoginLayer::MonotonicNanos()
{
    // Engine time in seconds is scaled to whole nanoseconds; the values serve for differences, not
    // as a date.
    return static_cast<int64_t>(eng::Clock::getInstance().getEngineTime() * 1e9);
}

// Both ends come from the same clock. The division drops the remainder, so 2,500,900,000 ns gives
// 2500 ms.
int LoginLayer::ElapsedMillis() const { return static_cast<int>((MonotonicNanos() - m_lRequestStart) / 1000000); }

// ---------------------------------------------------------------- other buttons

void LoginLayer::onClickSelectProxy(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    eng::Node* tick = childOf(childOf(childOf(m_pImgCenterBottom, "imgProxy"), "btnProxySelect"), "imgSelect");
    if (!tick)
        return;
    // The tick's visibility is the state itself: it is flipped first, then copied to the member
    // and saved as "1" or "0", which onEnter reads at the next visit.
    tick->setVisible(!tick->isVisible());
    m_iPolicySelect = tick->isVisible() ? 1 : 0;
    eng::Settings::getInstance()->setStringForKey(kPolicySelect, std::to_string(m_iPolicySelect));
}

void LoginLayer::OpenLink(const std::string& configured, const char* confKey, int webViewType)
{
    std::string link = configured;
    // The address from the game configuration has priority; server.conf is read only when that one
    // is empty.
    if (link.empty()) {
        char fromConf[HttpMgr::kUrlSize] = {};
        HttpMgr::GetUrl(fromConf, sizeof fromConf, confKey, "server.conf");
        link = fromConf;
    }
    char url[kLinkChars] = {};
    // Copies at most 99 characters into the zeroed array of 100, so the terminator remains; a
    // longer link is cut at that length.
    std::memcpy(url, link.data(), std::min(link.size(), sizeof url - 1));
    WebViewMgr::getInstance()->showWebView(url, webViewType);
}

void LoginLayer::onClickPolicy(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    SendLoginLog("click_policy", 0, 0);
    OpenLink(GameConfModel::getInstance()->m_strPrivacyUrl, "pp_url", 1);
}

void LoginLayer::onClickTService(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    SendLoginLog("click_terms", 0, 0);
    OpenLink(GameConfModel::getInstance()->m_strAgentUrl, "ua_url", 2);
}

void LoginLayer::onClickService(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    SendLoginLog("service_click", 0, 0);
    const std::string& url = GameConfModel::getInstance()->m_strServiceUrl;
    // Unlike OpenLink, this has no fallback in server.conf, so an empty address ends with a toast.
    if (url.empty()) {
        BaseLogic::getInstance()->ShowToast("Network error");
        return;
    }
    LoginLogic::OpenOutsideUrl(url);
}

void LoginLayer::onClickStartGame(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    SendLoginLog("click_offline", 0, 0);
    // Enters the offline game directly through the lobby logic, without sending a login request
    // from this handler.
    LobbyLogic::getInstance()->EnterGame(kOfflineGameId, 0, 0, 0, false, true, true);
}
