#include "lobby/shell/LobbyLayer.h"

#include <string>

#include "backend/GameConfModel.h"
#include "backend/QZOsApiBase.h"
#include "backend/UserInfoModel.h"
#include "backend/WebViewMgr.h"
#include "engine/2d/Director.h"
#include "engine/base/Clock.h"
#include "engine/events/EventCustom.h"
#include "engine/files/Settings.h"
#include "engine/ui/Layout.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "lobby/LobbyServices.h"
#include "lobby/shell/LobbyGuideGW.h"
#include "lobby/shell/LobbyGuideGWExchange.h"
#include "lobby/shell/LobbyLog.h"
#include "lobby/shell/LobbyLogic.h"

int32_t LobbyLayer::m_iIFLobbyEventAuto[LobbyLayer::kEventMarks] = {};

namespace {
constexpr int kSignInterval = 901;
constexpr int kShortInterval = 301;
constexpr int kExchangeAgent = 10180112;

int32_t* marks() { return LobbyLayer::m_iIFLobbyEventAuto; }
int flag(int bit) { return GameConfModel::getInstance()->GetGameConfFlag(bit); }
int playerFlag(int bit) { return UserInfoModel::getInstance()->GetFlagOne(bit); }
int deviceSeconds() { return static_cast<int>(eng::Clock::getInstance().nowTimeT()); }

std::string passwordGuideKey()
{
    return std::to_string(UserInfoModel::getInstance()->m_iUserID) + "_SHOW_PASSWORD_GUIDE";
}

// Rules 1 to 7: the windows that come before the optional ones; 0 when none applies.
int judgeLeadingEvent(LobbyLayer& lobby)
{
    UserInfoModel* user = UserInfoModel::getInstance();
    LobbyLogic* logic = LobbyLogic::getInstance();
    eng::Settings* settings = eng::Settings::getInstance();
    if (user->m_iAccountState == 3 && marks()[4] == 0) {
        marks()[4] = 1;
        return 4;
    }
    if (logic->GetUserLocalDefaultInfoInt("SHOW_KOL_INVITE", 0) == 0 && user->m_iReferrerID == 0 && flag(10) &&
        !QZOsApiBase::current()->GetSpreaderCode().empty())
        return 20;
    if (BaseLogic::getInstance()->GetAgentType() == kExchangeAgent &&
        logic->GetUserLocalDefaultInfoInt("SHOW_EXCHANGE_GUIDE", 0) == 0 && flag(3))
        return 102;
    if (flag(3) && marks()[12] == 1) {
        marks()[12] = 0;
        lobby.m_iAutoEventCount = 2;
        return 12;
    }
    if (playerFlag(2) == 0 && marks()[9] == 1 && !settings->getBoolForKey(passwordGuideKey(), false) &&
        user->m_iAllGameNum >= 5) {
        marks()[9] = 0;
        marks()[10] = 1;
        settings->setBoolForKey(passwordGuideKey(), true);
        settings->flush();
        return 9;
    }
    if (marks()[10] == 1) {
        marks()[10] = 0;
        return 10;
    }
    if (logic->judgeReliefMoneyStatus(1) == 0) {
        BaseFunc::getInstance()->BlockUI(10);
        logic->m_iLobbyReliefMark = 1;
        return 22;
    }
    return 0;
}

// Rule 8: the first optional window that is due; 0 when none.
int judgeOptionalEvent(const LobbyLayer& lobby, int now)
{
    UserInfoModel* user = UserInfoModel::getInstance();
    LobbyLogic* logic = LobbyLogic::getInstance();
    LobbyServices& services = LobbyServices::Get();
    if (user->HasSignInAward() && flag(9) && (marks()[7] == 0 || now - logic->m_iLastSignShowTime >= kSignInterval)) {
        marks()[7] = 1;
        return 7;
    }
    if (!user->m_bSignWheelSpun && !user->m_vcSignWheelKinds.empty() && marks()[18] == 0 && flag(7)) {
        marks()[18] = 1;
        return 18;
    }
    if ((playerFlag(1) || user->HasCompletedDailyTask(-1)) && user->GetDailyTaskUnlockDays() >= 0 &&
        now - services.iLastDailyTaskAutoShowTime >= kShortInterval) {
        services.iLastDailyTaskAutoShowTime = now;
        return 21;
    }
    if (user->IfAutoShowInviteActLayer() && lobby.IsInviteButtonVisible() &&
        now - logic->m_iLastInviteShowTime >= kShortInterval)
        return 16;
    if (user->m_iBingoSwitch == 1 && (playerFlag(1) || user->IfShowBingoRedPoint()) &&
        now - logic->m_iLastBingoShowTime >= kShortInterval)
        return 8;
    return 0;
}

// Rules 8 to 10.
int judgeLaterEvent(LobbyLayer& lobby)
{
    const int now = BaseFunc::getInstance()->GetCurrentServerTime();
    LobbyServices& services = LobbyServices::Get();
    if (lobby.m_iAutoEventCount <= 1) {
        if (const int code = judgeOptionalEvent(lobby, now)) {
            ++lobby.m_iAutoEventCount;
            return code;
        }
        if (services.ifShowPopBullListLayer && services.ifShowPopBullListLayer() && marks()[5] == 0 &&
            now - services.iLastBullShowTime >= kShortInterval) {
            marks()[5] = 1;
            ++lobby.m_iAutoEventCount;
            services.iLastBullShowTime = now;
            return 5;
        }
    }
    UserInfoModel* user = UserInfoModel::getInstance();
    if (user->IsShowingBrankruptGift())
        return 0;
    if (user->CanBuyBrankruptGift() && marks()[6] == 0) {
        marks()[6] = 1;
        return 6;
    }
    return 0;
}
} // namespace

LobbyLayer::LobbyLayer() : BaseView(true)
{
    init();
    loadCsb(kLayout);
}

LobbyLayer::~LobbyLayer()
{
    if (LobbyLogic::hasInstance() && LobbyLogic::getInstance()->m_pLobbyLayer == this)
        LobbyLogic::getInstance()->m_pLobbyLayer = nullptr;
}

void LobbyLayer::FormatLog(const std::string& text) { LobbyFormatLog("views", GetLogClassName(), text); }

void LobbyLayer::onEnter()
{
    FormatLog("onEnter");
    LobbyLogic::getInstance()->m_pLobbyLayer = this;
    m_bAutoEventStarted = false;
    ViewData data;
    data.m_bMainView = true;
    data.m_pView = this;
    data.m_strName = "LobbyLayer";
    BaseView::onEnter(data);
    m_iIFLobbyEventAuto[5] = 0;

    if (!m_pMaskLayout) {
        m_pMaskLayout = eng::ui::Layout::create();
        m_pMaskLayout->setName("maskLayout");
        m_pMaskLayout->setTouchEnabled(true);
        addChild(m_pMaskLayout);
    }
    m_pMaskLayout->setContentSize(eng::Director::getInstance()->getWinSize());

    onAddLocalEventListener(kGWGuideEvent, [this](eng::EventCustom* event) { onRecvLobbyGWGuide(event); });
    if (!AutoInfoBlockServer()) {
        ShowMaskLayout(true);
        SetTimer(kChainTimer, kChainFirstDelay, -1);
    }
}

void LobbyLayer::onExit()
{
    FormatLog("onExit");
    if (QZOsApiBase* bridge = QZOsApiBase::peekOsApi())
        bridge->SetWebViewDeleget(nullptr);
    if (WebViewMgr::m_sharedWebViewMgr && WebViewMgr::m_sharedWebViewMgr->m_pDelegate == this)
        WebViewMgr::m_sharedWebViewMgr->m_pDelegate = nullptr;
    BaseView::onExit();
    if (LobbyLogic::getInstance()->m_pLobbyLayer == this)
        LobbyLogic::getInstance()->m_pLobbyLayer = nullptr;
    m_pMaskLayout = nullptr; // the layer's leave step removed its children
}

void LobbyLayer::OnTimer(int id)
{
    BaseView::OnTimer(id);
    if (id != kChainTimer)
        return;
    KillTimer(kChainTimer);
    if (UserInfoModel::getInstance()->m_iBackCenterServerID > 0 && AutoInfoBlockServer())
        return;
    const int code = JudgeAutoLobbyEvent();
    if (code > 0)
        LobbyLogic::getInstance()->CallBackLobbyEvent(code, nullptr, nullptr, 0);
}

int LobbyLayer::JudgeAutoLobbyEvent()
{
    m_bAutoEventStarted = true;
    FormatLog("checkAccDelStatus");
    int code = judgeLeadingEvent(*this);
    if (code == 0)
        code = judgeLaterEvent(*this);
    FormatLog("JudgeAutoLobbyEvent=" + std::to_string(code));
    ShowMaskLayout(false);
    if (code == 0)
        m_iAutoEventCount = 2;
    return code;
}

void LobbyLayer::ShowMaskLayout(bool show)
{
    FormatLog("ShowMaskLayout[" + std::to_string(show ? 1 : 0) + "]");
    if (m_pMaskLayout)
        m_pMaskLayout->setVisible(show);
}

void LobbyLayer::CallbackQuitGame(bool enterFailed)
{
    if (enterFailed)
        AudioMgr::getInstance()->playMusic("sounds/vexa_lobby_bgm.mp3", true);
    else
        m_iAutoEventCount = 0;
    SetTimer(kChainTimer, kChainFirstDelay, 1);
}

bool LobbyLayer::IsInviteButtonVisible() const { return m_pBtnInvite && m_pBtnInvite->isVisible(); }

eng::Vec2 LobbyLayer::GetExchangeButtonWorldPos() const
{
    if (m_pBtnExchange && m_pBtnExchange->getParent())
        return m_pBtnExchange->getParent()->convertToWorldSpace(m_pBtnExchange->getPosition());
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    return eng::Vec2(win.width / 2, win.height / 2);
}

// ---------------------------------------------------------------- exchange

void LobbyLayer::ShowGWGuide()
{
    LobbyLogic* logic = LobbyLogic::getInstance();
    GameConfModel* conf = GameConfModel::getInstance();
    const int now = deviceSeconds();
    const int last = logic->GetUserLocalDefaultInfoInt("GW_GUIDE_CD_TIME", 0);
    if (!BaseFunc::IsSameDay(last, now) && conf->GetGameConfFlag(6) &&
        UserInfoModel::getInstance()->m_iVoucher >= conf->m_iVoucherThreshold) {
        logic->SetUserLocalDefaultInfoInt("GW_GUIDE_CD_TIME", now);
        LobbyLogic::BehaviourLog("guide_start", 28, 0, 0);
        auto* guide = new LobbyGWGuideLayer();
        addChild(guide);
        guide->release();
        return;
    }
    FormatLog("ShowGWGuide onClickExchange ");
    onClickExchange(nullptr);
}

void LobbyLayer::onClickExchange(eng::Ref*)
{
    FormatLog("onClickExchange");
    AudioMgr::getInstance()->playButton(1);
    LobbyLogic::BehaviourLog("exchange_pop", 25, 1, 0);
    OpenExchangePage(this);
}

void LobbyLayer::onRecvLobbyGWGuide(eng::EventCustom* event)
{
    const auto* kind = event ? static_cast<const int32_t*>(event->getUserData()) : nullptr;
    if (!kind)
        return;
    if (*kind == 0) {
        LobbyLogic::BehaviourLog("guide_psw", 28, 0, 0);
        LobbyLogic::getInstance()->showLobbyAccSetPwdLayer(true);
    } else if (*kind == 1) {
        auto* guide = new LobbyGWDownloadLayer();
        addChild(guide, kGuideZOrder);
        guide->release();
    } else if (*kind == 2) {
        LobbyLogic::getInstance()->SetUserLocalDefaultInfoInt("SHOW_EXCHANGE_GUIDE", 1);
        auto* guide = new LobbyGWExchangeGuideLayer();
        addChild(guide, kGuideZOrder);
        guide->release();
        guide->m_pWebViewDelegate = this;
        guide->SetExchangeNodePos(GetExchangeButtonWorldPos());
    }
}
