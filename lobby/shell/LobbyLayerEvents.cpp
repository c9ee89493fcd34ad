/*
 * Keeps the lobby screen in step with what happens around it: custom events, timers, the app
 * returning to the foreground and the screen's own exit. Most events and timers change a button's
 * visibility or the model's view of it and then call refreshTopBtnsPosition, which lays the
 * buttons out and restarts the timers that lead back into onEventTimer. Leaving the screen drops
 * the pointers to its children, and the null checks throughout rely on that. AutoInfoBlockServer
 * uses the three seat ids in the user model to bring a player back to a running game. The survey
 * tap and the return to the foreground are linked by one flag.
 */
#include <cstdio>
#include <string>

#include "backend/DataModel.h"
#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/QZOsApiBase.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Label.h"
#include "engine/events/EventCustom.h"
#include "engine/files/Settings.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "framework/OsApiCommon.h"
#include "lobby/LobbyServices.h"
#include "lobby/shell/LobbyLayer.h"
#include "lobby/shell/LobbyLogic.h"
#include "lobby/shell/QZMessageBox.h"
#include "scene/GameSceneBase.h"
#include "scene/GameViewBase.h"
#include "scene/VexaUserIcon.h"

namespace {
constexpr int kBaseTextUnknownGame = 49;
constexpr const char* kSurveyUrl = "https://forms.gle/ravenmoor-lobby-survey";
constexpr int kChatWindowZOrder = 100;

// Passes null through, so lookups can be nested without a check at each level.
eng::Node* childOf(eng::Node* parent, const char* name) { return parent ? parent->getChildByName(name) : nullptr; }

// A button of the top function list; null until the function buttons are built.
eng::Node* topButton(eng::Node* rightTop, const char* name)
{
    return childOf(childOf(rightTop, "imgFunListLayer"), name);
}

// Sets the text of a label of any of the three text kinds.
void setNodeText(eng::Node* node, const std::string& text)
{
    // A null node or one of another type fails all three casts and is left alone, so callers may
    // pass a lookup result directly.
    if (auto* label = dynamic_cast<eng::Label*>(node))
        label->setString(text);
    else if (auto* bitmap = dynamic_cast<eng::ui::TextBMFont*>(node))
        bitmap->setString(text);
    else if (auto* plain = dynamic_cast<eng::ui::Text*>(node))
        plain->setString(text);
}

int serverTime() { return BaseFunc::getInstance()->GetCurrentServerTime(); }

// With the ids at zero AutoInfoBlockServer returns false at once, so one seat is not entered
// twice.
void clearSeatRecord(UserInfoModel* user)
{
    user->m_iBackGameID = 0;
    user->m_iBackServerID = 0;
    user->m_iBackCenterServerID = 0;
}

// 00:00:01 of a day in server time (integer division).
bool isFirstSecondOfDay(int t) { return t % 60 == 1 && t / 3600 == (t / 86400) * 24 && t % 3600 < 60; }
} // namespace

// ---------------------------------------------------------------- leaving and per frame

void LobbyLayer::onExit()
{
    FormatLog("onExit");
    if (GameSceneBase* scene = GameSceneBase::m_pGameScene)
        if (eng::Node* tip = scene->getChildByName("download_tip"))
            tip->removeFromParent();
    // The bridge installed for the platform, and the app's own one when it differs.
    for (QZOsApiBase* bridge :
         {dynamic_cast<QZOsApiBase*>(OsApiCommon::shareOsApiCommon(nullptr)), QZOsApiBase::peekOsApi()})
        if (bridge && bridge->GetGameShareDeleget() == this)
            bridge->SetGameShareDeleget(nullptr);
    ClearWebViewDelegates();
    BaseView::onExit();
    // Another lobby screen may have registered itself already; its pointer must not be wiped by
    // the old one leaving.
    if (LobbyLogic::hasInstance() && LobbyLogic::getInstance()->m_pLobbyLayer == this)
        LobbyLogic::getInstance()->m_pLobbyLayer = nullptr;
    FormatLog("initBaseInfo");
    initBaseInfo();
    // The layer's leave step removed every child; a new entry loads the layout again.
    m_pRootNode = nullptr;
    // These point at children that are gone by now. Null makes late calls return early.
    m_pImgLeftTop = m_pImgLeftMiddle = m_pImgLeftBottom = nullptr;
    m_pImgRightTop = m_pImgRightMiddle = m_pImgRightBottom = nullptr;
    m_pImgCenterBottom = m_pImgCenterTop = m_pImgCenter = nullptr;
    m_pBtnInvite = m_pBtnExchange = nullptr;
    m_pMaskLayout = nullptr;
    m_pGameScrollView = nullptr;
    m_pTxtName = nullptr;
    // For the three panels null also means "not built yet": initBigPrizeBull, ShowSmallRank and
    // ShowSmallChat would otherwise skip building on the next entry.
    m_pBigPrizeBull = nullptr;
    m_pSmallRank = nullptr;
    m_pSmallChat = nullptr;
    m_pTurnTableTime = nullptr;
}

void LobbyLayer::update(float dt)
{
    // Beside the scene's pump, so a view made from the lobby runs two passes a frame.
    if (GameViewBase* view = GameSceneBase::m_pGameView)
        view->update(dt);
}

// ---------------------------------------------------------------- custom events

void LobbyLayer::addEventListeners()
{
    const auto refresh = [this](eng::EventCustom*) { refreshTopBtnsPosition(); };
    onAddLocalEventListener("C_EVENT_BRANKRUPT_GIFT_EXPIRE", refresh);
    onAddLocalEventListener("EVENT_GET_NEW_TIME_SALE_GIFT", refresh);
    onAddLocalEventListener("EVENT_GET_SURVEY_REWARD", [this](eng::EventCustom* event) {
        const auto* amount = event ? static_cast<const int64_t*>(event->getUserData()) : nullptr;
        if (!amount)
            return;
        // The amount is copied out because the event's data is only borrowed, while the `closed`
        // callback runs later, when the player closes the reward.
        const long long coins = *amount;
        LobbyServices::RewardPopUp reward;
        reward.kind = 0;
        reward.coins = coins;
        reward.option = 1;
        reward.closed = [coins] {
            LobbyLogic::getInstance()->showExplodeCoinEffect(coins, false, 0, eng::Vec2(0, 0), eng::Vec2(0, 0));
        };
        LobbyServices::ShowReward(this, reward);
    });
    // Passing true builds the panel without the checks of a plain call, or refreshes the one
    // already there.
    onAddLocalEventListener("EVENT_GET_RANK_INFO", [this](eng::EventCustom*) { ShowSmallRank(true); });
    onAddLocalEventListener("EVENT_GET_BINGO_INFO", [this](eng::EventCustom*) {
        eng::Node* bingo = topButton(m_pImgRightTop, "btnBingo");
        const bool on = UserInfoModel::getInstance()->m_iBingoSwitch == 1;
        if (bingo)
            bingo->setVisible(on);
        if (bingo && on)
            refreshTopBtnsPosition();
    });
    onAddLocalEventListener(LobbyLogic::kFixUserInfoEvent, [this](eng::EventCustom*) {
        onUpdateUserInfo();
        refreshTopBtnsPosition();
    });
    onAddLocalEventListener("EVENT_CONNECT_CHAT_SERVER", [this](eng::EventCustom*) {
        // A strip that already exists means this is a reconnection, so neither the strip nor the
        // retry timer is set up again.
        if (m_pSmallChat)
            return;
        ShowSmallChat(0);
        CallSlot(LobbyServices::Get().sendChatMyselfOnline, kChatLobbyLocation, 0, true);
        SetTimer(kChatTimer, kChatRetrySeconds, -1);
    });
    onAddLocalEventListener(kGWGuideEvent, [this](eng::EventCustom* event) { onRecvLobbyGWGuide(event); });
    onAddLocalEventListener("EVENT_GET_INVITE_ACT_INFO", [this](eng::EventCustom*) {
        const UserInfoModel* user = UserInfoModel::getInstance();
        if (eng::Node* invite = topButton(m_pImgRightTop, "btnInvite"))
            invite->setVisible(serverTime() < user->m_iInviteValues[1] && user->m_iInviteSwitch == 1);
        refreshTopBtnsPosition();
    });
    // Shared by the recharge and sign-in updates, since the refresh reads the whole turntable
    // state from the model anyway.
    const auto turnTable = [this](eng::EventCustom*) {
        FormatLog("LobbyLayer::onRecvSigninTurnTable");
        refreshTopBtnsPosition();
    };
    onAddLocalEventListener("EVENT_LOBBY_RECHARGE_TURNTABLE_UPDATE", turnTable);
    onAddLocalEventListener("EVENT_LOBBY_SIGNIN_TURNTABLE_UPDATE", turnTable);
    onAddLocalEventListener(LobbyLogic::kDownloadSuccessEvent, [this](eng::EventCustom* event) {
        const auto* gameId = event ? static_cast<const uint32_t*>(event->getUserData()) : nullptr;
        if (!gameId || !m_pGameScrollView)
            return;
        // Game buttons carry their game id as tag, which is how the finished download finds its
        // button. childOf copes with a game that has none.
        eng::Node* button = m_pGameScrollView->getInnerContainer()->getChildByTag(static_cast<int>(*gameId));
        if (eng::Node* badge = childOf(button, "pSprDownload"))
            badge->removeFromParent();
    });
    // The chat strip's tap opens the world chat window on the lobby screen.
    onAddLocalEventListener("EVENT_CLICK_SMALL_CHAT", [this](eng::EventCustom*) {
        const LobbyServices& services = LobbyServices::Get();
        if (eng::Node* window = services.createLobby_ChatLayer ? services.createLobby_ChatLayer() : nullptr)
            addChild(window, kChatWindowZOrder);
    });
}

// Copies the user model into whichever widgets exist. Each one is tested, so the method may run
// before the layout is complete.
void LobbyLayer::onUpdateUserInfo()
{
    FormatLog("onUpdateUserInfo");
    UserInfoModel* user = UserInfoModel::getInstance();
    if (m_pUserIcon) {
        // Lowered here because the icon is redrawn from the model on the next line.
        user->m_iAvatarChanged = 0;
        m_pUserIcon->ChangeIcon(user->m_iHeadIndex, user->m_szHeadUrl, user->m_iUserID, user->m_iVipLevel,
                                user->m_iEquippedFrame);
    }
    // The panel exists at this point, so the call can only refresh it, never build it.
    if (m_pSmallRank)
        ShowSmallRank(true);
    if (m_pTxtCoinNum)
        m_pTxtCoinNum->setString(BaseFunc::GetMoneyString(user->m_lCoins, 0, false, ','));
    if (m_pTxtLotteryNum)
        m_pTxtLotteryNum->setString(BaseFunc::GetMoneyString(user->m_iVoucher, 0, false, ','));
    if (m_pTxtName) {
        m_pTxtName->setString(user->m_szNickName);
        // Has to follow setString, because it trims the text that is set at that moment.
        BaseFunc::CutTTFWidth(m_pTxtName, 180);
    }
}

// ---------------------------------------------------------------- timers

void LobbyLayer::onEventTimer(int id)
{
    switch (id) {
    case kSaleGiftTimer: {
        // Counts locally between refreshes. From 1 it drops to 0, the timer stops, and the refresh
        // asks the model whether a sale is still on.
        --m_iSaleGiftLeftTime;
        setNodeText(childOf(topButton(m_pImgRightTop, "btnCountGift"), "labelTime"),
                    BaseFunc::secondsToTimeString(m_iSaleGiftLeftTime));
        if (m_iSaleGiftLeftTime <= 0) {
            KillTimer(kSaleGiftTimer);
            refreshTopBtnsPosition();
        }
        break;
    }
    case kBingoTimer:
        // The card's end time has passed: the button goes.
        if (UserInfoModel::getInstance()->m_iBingoValue < serverTime()) {
            // Hidden before the refresh, which would otherwise see a visible button, place it
            // again and restart the timer.
            if (eng::Node* bingo = topButton(m_pImgRightTop, "btnBingo"))
                bingo->setVisible(false);
            KillTimer(kBingoTimer);
            refreshTopBtnsPosition();
        }
        break;
    case kSendInfoTimer:
        // At the start of a new server day the next tap on Send may request the info again, and
        // the timer has done its work.
        if (isFirstSecondOfDay(serverTime())) {
            m_bGoldGiftInfoSent = false;
            KillTimer(kSendInfoTimer);
        }
        break;
    case kTurnTableTimer: {
        const UserInfoModel* user = UserInfoModel::getInstance();
        const int left = user->m_iTurntableEndTime - serverTime();
        // The wait is over: fresh data is requested and the wheel hidden until the answer triggers
        // a refresh. Killing the timer keeps the request from being repeated on each tick.
        if (left <= 0 && user->m_bSigninTurntableUsed) {
            HttpMgr::getInstance()->GetSigninTurntableInfo(nullptr);
            if (eng::Node* wheel = topButton(m_pImgRightTop, "btnTurnTable"))
                wheel->setVisible(false);
            KillTimer(kTurnTableTimer);
        } else if (m_pTurnTableTime) {
            m_pTurnTableTime->setString(BaseFunc::secondsToTimeString(left));
        }
        break;
    }
    case kRefreshTimer:
        FormatLog("DelayRefresh visit");
        break;
    case kAutoEnterTimer:
        onClickGame(nullptr, LobbyLogic::getInstance()->m_iAutoEnterGameID);
        break;
    case kChatTimer: {
        // The chat never reconnects by itself: the lobby asks again while it is down.
        const LobbyServices& lobby = LobbyServices::Get();
        // An empty status slot counts as disconnected, so the login is attempted then as well.
        if (!lobby.isChatMainSocketConnect || !lobby.isChatMainSocketConnect())
            CallSlot(lobby.iniChatSocketAuthen, 1);
        break;
    }
    default:
        break;
    }
}

void LobbyLayer::DelayRefresh() { SetTimer(kRefreshTimer, 0.05f, 1); }

// ---------------------------------------------------------------- seated game

bool LobbyLayer::AutoInfoBlockServer()
{
    UserInfoModel* user = UserInfoModel::getInstance();
    const int gameId = user->m_iBackGameID;
    const int serverId = user->m_iBackServerID;
    const int centerId = user->m_iBackCenterServerID;
    // Long enough for both log lines: the longer one has 48 fixed characters, and four numbers of
    // up to 11 characters bring it to 92 plus the terminator.
    char line[96];
    std::snprintf(line, sizeof line, "pRes->iServerId=%d,pRes->iCenterServerId=%d", serverId, centerId);
    FormatLog(line);
    if (serverId <= 0 || centerId <= 0 || gameId <= 0)
        return false;
    LobbyLogic* logic = LobbyLogic::getInstance();
    BaseFunc* func = BaseFunc::getInstance();
    // The seat belongs to a game this client does not list. The message's callback logs out, and
    // the seat record is kept.
    if (!GameConfModel::getInstance()->HaveGame(gameId)) {
        if (QZMessageBox* box = QZMessageBox::getInstance())
            box->showMessage(
                1, GameSceneBase::GetBaseText(kBaseTextUnknownGame), this,
                [](eng::Ref*) { LobbyLogic::getInstance()->onLogout(); }, QZMessageBox::Callback(), "TIP",
                "Cancel", "Confirm", BaseView::kTopZOrder, QZMessageBox::Callback(), "Custom Service");
        ShowMaskLayout(false);
        return true;
    }
    // These games are entered with the recorded ids alone, without a look into the server list.
    if (BaseLogic::getInstance()->IsBGame(gameId)) {
        func->BlockUI(10);
        logic->EnterBGame(gameId, centerId, serverId, false);
        ShowMaskLayout(false);
        clearSeatRecord(user);
        return true;
    }
    for (const ServerInfoRes& server : DataModel::getInstance()->m_vcServerInfo) {
        if (server.iCenterServerId != centerId)
            continue;
        // An entry of -1 names no usable game or room. The search ends there and falls through to
        // clearing the record.
        if (server.iGameId == -1 || server.iRoomId == -1)
            break;
        func->BlockUI(10);
        std::snprintf(line, sizeof line, "onReconnGame:gameID=%d,roomID=%d,serverID=%d,centerID=%d", server.iGameId,
                      server.iRoomId, serverId, centerId);
        FormatLog(line);
        // Game and room come from the server list, not from the seat record. They are copied so
        // that nothing from here on reads the reference into that shared list.
        const int recordGame = server.iGameId;
        const int recordRoom = server.iRoomId;
        logic->EnterGame(recordGame, recordRoom, centerId, serverId, false, false, true);
        ShowMaskLayout(false);
        func->unBlockUI();
        clearSeatRecord(user);
        return true;
    }
    // No usable server was found, so the record is dropped and later calls return at once.
    clearSeatRecord(user);
    return false;
}

// ---------------------------------------------------------------- foreground, survey, music

void LobbyLayer::OnAppEnterForegroud()
{
    // Only the first return after a survey tap asks for the reward; other returns to the
    // foreground do nothing.
    if (!m_bSurveyOpened)
        return;
    BaseFunc::getInstance()->BlockUI(10);
    HttpMgr::getInstance()->GetSurveyReward();
    m_bSurveyOpened = false;
}

void LobbyLayer::onClickSurvey(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(1);
    eng::Settings* settings = eng::Settings::getInstance();
    // The user id in the key keeps accounts on one device apart. It is flushed before the browser
    // opens, as the app may not come back from the background.
    settings->setBoolForKey(std::to_string(UserInfoModel::getInstance()->m_iUserID) + "_HAS_SURVEY", true);
    settings->flush();
    LobbyLogic::BehaviourLog("question_click", 24, 0, 0);
    QZOsApiBase::current()->OpenUrl(kSurveyUrl);
    m_bSurveyOpened = true;
    refreshTopBtnsPosition();
}

void LobbyLayer::checkIsPlayBgMusic()
{
    FormatLog("checkIsPlayBgMusic");
    AudioMgr* audio = AudioMgr::getInstance();
    // Stopping first makes the lobby track start anew instead of leaving another screen's music
    // running; with music switched off it stays silent.
    audio->stopMusic(false);
    if (audio->getMusicStatus())
        audio->playMusic(kLobbyMusic, true);
}

// True at most once per user while the settings last: the account flag must be set and the mark
// not yet stored. The mark is stored on the first call even if the flag is 0, so later calls then
// return false too.
bool LobbyLayer::checkIsFirstLogin()
{
    const std::string key = std::to_string(UserInfoModel::getInstance()->m_iUserID) + "_FirstRewardShow";
    eng::Settings* settings = eng::Settings::getInstance();
    const bool notShown = settings->getIntegerForKey(key, 0) != 1;
    const bool first = notShown && UserInfoModel::getInstance()->GetFlagOne(0) != 0;
    FormatLog("checkIsFirstLogin " + std::to_string(first ? 1 : 0));
    if (notShown) {
        settings->setIntegerForKey(key, 1);
        settings->flush();
    }
    return first;
}

bool LobbyLayer::checkAccDelStatus()
{
    FormatLog("checkAccDelStatus");
    return UserInfoModel::getInstance()->m_iAccountState == 3;
}
