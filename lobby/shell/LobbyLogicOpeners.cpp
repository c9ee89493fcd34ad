// The lobby's window openers, relief money and the per-user stored texts.

#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/2d/GLView.h"
#include "engine/files/Settings.h"
#include "framework/BaseLogic.h"
#include "lobby/LobbyServices.h"
#include "lobby/shell/LobbyDelAccConfirm.h"
#include "lobby/shell/LobbyExplodeCoinLayer.h"
#include "lobby/shell/LobbyLayer.h"
#include "lobby/shell/LobbyLogic.h"
#include "scene/BasePT.h"
#include "scene/BasePopView.h"
#include "scene/GameSceneBase.h"

namespace {
// The reward kinds say which pop-up is wanted: relief money or the newbie gift.
constexpr int kRewardRelief = 1;
constexpr int kRewardNewbie = 2;
constexpr int kRewardOption = 3;
// These two game numbers get their own room list and the portrait screen.
constexpr int kLudoTwo = 107;
constexpr int kLudoFour = 108;
constexpr const char* kPortraitLayoutFile = "pt_base_ip5.conf";

LobbyServices& slots() { return LobbyServices::Get(); }
eng::Node* gameScene() { return GameSceneBase::m_pGameScene; }

// Ties a stored entry to the current user: "LastGameSelectNew" for user 42 becomes
// "LastGameSelectNew_42". A null name counts as empty.
std::string userKey(const char* name)
{
    return std::string(name ? name : "") + "_" + std::to_string(UserInfoModel::getInstance()->m_iUserID);
}

// A call of a window slot with its arguments bound; empty when the slot is.
template <typename... Args>
std::function<eng::Node*()> windowOf(const std::function<eng::Node*(Args...)>& slot, Args... args)
{
    // Calling an empty std::function throws. Passing the emptiness on lets OpenWindow see it and
    // open nothing.
    if (!slot)
        return std::function<eng::Node*()>();
    // The slot and the arguments are captured by value, so the call does not depend on the
    // caller's variables.
    return [slot, args...] { return slot(args...); };
}

// The continue mark of a pop-up: closing it takes the next step of the pop-up chain.
void setContinueMark(eng::Node* window, bool chain)
{
    // A null window, or one of another type, gives a null cast and is left alone; OpenWindow's
    // result can therefore be passed in unchecked.
    if (auto* pop = dynamic_cast<BasePopView*>(window))
        pop->m_bNotifyLobbyOnClose = chain;
}

// Every orientation value other than 1 counts as landscape.
bool landscape() { return GameSceneBase::m_iGameOrientation != 1; }
} // namespace

// ---------------------------------------------------------------- stored texts

std::string LobbyLogic::GetUserLocalDefaultInfoString(const char* name, const std::string& defaultValue)
{
    return eng::Settings::getInstance()->getStringForKey(userKey(name), defaultValue);
}

void LobbyLogic::SetUserLocalDefaultInfoString(const char* name, const std::string& value)
{
    eng::Settings::getInstance()->setStringForKey(userKey(name), value);
    // Writes the settings out at once, so the value does not wait for a later flush.
    eng::Settings::getInstance()->flush();
}

// ---------------------------------------------------------------- relief money

int LobbyLogic::IfCanGetRelief()
{
    const long long coins = UserInfoModel::getInstance()->m_lCoins;
    // Returns 0 when relief may be fetched, 1 when the user has too many coins and 2 when no
    // relief is left. Coins equal to the limit already count as too many.
    if (coins >= GameConfModel::getInstance()->m_iReliefLimit) {
        FormatLog("Higher than get relief Max");
        return 1;
    }
    return UserInfoModel::getInstance()->m_iReliefLeft <= 0 ? 2 : 0;
}

// Sends the request only for status 0 and returns the status in each case, so that the caller can
// react to a refusal.
int LobbyLogic::judgeReliefMoneyStatus(int source)
{
    FormatLog("judgeReliefMoneyStatus");
    const int status = IfCanGetRelief();
    if (status == 0) {
        // Kept because the window opens in a later call: showLobbyReliefLayer picks its log entry
        // by this source.
        m_iReliefSource = source;
        HttpMgr::getInstance()->SendGetReliefReq(nullptr);
    }
    return status;
}

void LobbyLogic::showLobbyReliefLayer(long long amount)
{
    FormatLog("showLobbyReliefLayer");
    if (m_iReliefSource == 1)
        LobbyLogic::BehaviourLog("alms_pop", 22, 999, 1, 0);
    else
        LobbyLogic::BehaviourLog("alms_pop", 22, 100, 0, 0);
    ShowRewardWithBurst(gameScene(), kRewardRelief, amount, true);
}

void LobbyLogic::showLobbyNewbieRewardLayer()
{
    FormatLog("showLobbyNewbieRewardLayer");
    // The newbie gift appears on the lobby only, while relief uses the whole scene as its parent.
    if (eng::Node* lobby = LobbyScreen())
        ShowRewardWithBurst(lobby, kRewardNewbie, UserInfoModel::getInstance()->m_lCoins, false);
}

// Shows the reward and prepares what happens when it closes. The relief mark, m_iLobbyReliefMark,
// decides whether closing a relief window sets off the coin burst, and it is used up by that.
void LobbyLogic::ShowRewardWithBurst(eng::Node* parent, int kind, long long amount, bool relief)
{
    // No window means that the closing function never runs, so the relief mark is cleared here;
    // otherwise it would carry over to the next relief.
    if (!parent) {
        if (relief)
            m_iLobbyReliefMark = 0;
        return;
    }
    LobbyServices::RewardPopUp reward;
    reward.kind = kind;
    reward.coins = amount;
    reward.option = kRewardOption;
    reward.zOrder = kWindowZOrder;
    // Runs later, when the window closes. It captures plain values and asks hasInstance first,
    // because the logic object may be gone by then.
    reward.closed = [relief, amount] {
        if (!hasInstance())
            return;
        LobbyLogic* logic = getInstance();
        if (relief)
            BaseLogic::getInstance()->DispatchRefreshUserinfoEvent();
        // The newbie gift always bursts, relief only with the mark set. The mark is read before
        // the next step clears it.
        const bool burst = !relief || logic->m_iLobbyReliefMark > 0;
        if (relief)
            logic->m_iLobbyReliefMark = 0;
        // Relief shows the amount granted; the newbie gift shows the user's coins as they stand at
        // closing time.
        const long long coins = relief ? amount : UserInfoModel::getInstance()->m_lCoins;
        if (burst)
            logic->showExplodeCoinEffect(coins, true, 0, eng::Vec2(), eng::Vec2());
    };
    LobbyServices::ShowReward(parent, reward);
}

void LobbyLogic::showExplodeCoinEffect(long long amount, bool chain, int kind, const eng::Vec2& from,
                                       const eng::Vec2& to)
{
    // The effect belongs to the lobby layer, so it is dropped in portrait or when that layer is
    // not on screen.
    if (landscape() && m_pLobbyLayer && m_pLobbyLayer->isRunning())
        m_pLobbyLayer->showExplodeCoinEffect(amount, chain, kind, from, to);
}

// ---------------------------------------------------------------- openers

eng::Node* LobbyLogic::LobbyScreen() const { return m_pLobbyLayer; }

// Common path of the openers. Null means that nothing was opened, which callers use to skip their
// log entry or mark. After addChild the parent holds the window.
eng::Node* LobbyLogic::OpenWindow(eng::Node* parent, int zOrder, const std::function<eng::Node*()>& create,
                                  const char* name)
{
    // Tested before create is called, so no window is built without a parent to hold it.
    if (!parent || !create)
        return nullptr;
    eng::Node* window = create();
    if (!window)
        return nullptr;
    // With no name given, the window keeps the one it has.
    if (name)
        window->setName(name);
    parent->addChild(window, zOrder);
    return window;
}

void LobbyLogic::showLobbyMoreFunlayer()
{
    OpenWindow(LobbyScreen(), kWindowZOrder, slots().createLobbyMoreFun);
}

void LobbyLogic::showLobbyGameHelpLayer(int book)
{
    // The visit is logged only if the window really opened.
    if (OpenWindow(LobbyScreen(), kGameHelpZOrder, windowOf(slots().createLobbyGameHelp, book)))
        LobbyLogic::BehaviourLog("match_rules", 201, 100, 1, 0);
}

void LobbyLogic::showLobbyRoomListLayer(int gameID)
{
    FormatLog("showLobbyRoomListLayer=" + std::to_string(gameID));
    GameSceneBase* scene = GameSceneBase::m_pGameScene;
    // The list opens at the moment a download has ended, so the banner announcing it is removed
    // first.
    if (scene)
        if (eng::Node* banner = scene->getChildByName("download_tip"))
            banner->removeFromParent();
    if (!LobbyScreen())
        return;
    const bool ludo = gameID == kLudoTwo || gameID == kLudoFour;
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    // Turns the screen for games 107 and 108 only if it is wider than high. This comes before the
    // window is created, so the list is built with the portrait size already in force.
    if (ludo && scene && window.height < window.width) {
        scene->ChangeDeviceOrientation(false);
        // The new design size is applied only if the portrait layout could be read, as the width
        // and height are taken from BasePT after that.
        if (scene->ReadBasePT(false, kPortraitLayoutFile))
            eng::Director::getInstance()->getOpenGLView()->setDesignResolutionSize(
                static_cast<float>(BasePT::g_iDesignWidth), static_cast<float>(BasePT::g_iDesignHeight),
                eng::ResolutionPolicy::FIXED_WIDTH);
    }
    if (ludo)
        OpenWindow(LobbyScreen(), 0, windowOf(slots().createLobbyLudoRoomList, gameID), "LOBBY_LODO_ROOMLIST_LAYER");
    else
        OpenWindow(LobbyScreen(), 0, windowOf(slots().createLobbyRoomList, gameID), "LOBBY_ROOMLIST_LAYER");
}

void LobbyLogic::showLobbySettingLayer() { OpenWindow(LobbyScreen(), kWindowZOrder, slots().createLobbySetting); }

eng::Node* LobbyLogic::showLobbyPersonFixConfirmLayer()
{
    return OpenWindow(LobbyScreen(), kWindowZOrder, slots().createLobbyPersonFixConfirm);
}

void LobbyLogic::showLobbyShopLayer(eng::Node* parent)
{
    // The shop and the week card share one slot: false opens it as the shop, true as the week
    // card. Without a given parent the window goes on the scene, so it does not need the lobby.
    OpenWindow(parent ? parent : gameScene(), kWindowZOrder, windowOf(slots().createLobbyShopLayer, false));
}

void LobbyLogic::ShowLobbyWeekcardLayer(eng::Node* parent)
{
    if (OpenWindow(parent ? parent : gameScene(), kWindowZOrder, windowOf(slots().createLobbyShopLayer, true)))
        LobbyLogic::BehaviourLog("week_pass", 5, 999, 1, 0);
}

// Placed on the scene, so it can open without a lobby layer.
void LobbyLogic::showLobbyCDKeyLayer() { OpenWindow(gameScene(), kWindowZOrder, slots().createLobbyCDKeyLayer); }

void LobbyLogic::showLobbyAccMgrLayer()
{
    OpenWindow(LobbyScreen(), kWindowZOrder, slots().createLobbyAccMgr, "LOBBY_ACC_MGR_LAYER");
}

void LobbyLogic::showLobbyAccSetPwdLayer(bool mode)
{
    // Closing this window always takes the next step of the pop-up chain.
    setContinueMark(OpenWindow(LobbyScreen(), kWindowZOrder, windowOf(slots().createLobbyAccSetPwd, mode),
                               "LOBBY_ACC_SETPWD_LAYER"),
                    true);
}

void LobbyLogic::showLobbyDelAccConfirmLayer()
{
    OpenWindow(LobbyScreen(), kWindowZOrder, []() -> eng::Node* {
        auto* prompt = new LobbyDelAccConfirm();
        // Gives up the creating reference at the end of the frame; by then the parent has its own
        // through addChild. If the window were never added, it would be freed.
        prompt->autorelease();
        return prompt;
    });
}

void LobbyLogic::showLobbyBullLayer() { OpenWindow(LobbyScreen(), kWindowZOrder, slots().createQZ_BullListLayer); }

void LobbyLogic::showMailLayer() { OpenWindow(LobbyScreen(), kWindowZOrder, slots().createLobbyMailLayer); }

void LobbyLogic::showTaskGuideLayer() { OpenWindow(LobbyScreen(), kWindowZOrder, slots().createLobbyTaskGuide); }

// An unset slot answers false.
bool LobbyLogic::checkLobbyTaskGuide() { return slots().checkLobbyTaskGuide && slots().checkLobbyTaskGuide(); }

void LobbyLogic::showLobbyFeedbackMainLayer()
{
    OpenWindow(LobbyScreen(), kWindowZOrder, slots().createLobbyFeedbackMainLayer);
}

void LobbyLogic::showLobbyFeedbackListLayer()
{
    OpenWindow(LobbyScreen(), kWindowZOrder, slots().createLobbyFeedbackListLayer);
}

void LobbyLogic::showRankLayer(int type)
{
    OpenWindow(LobbyScreen(), kRankZOrder, windowOf(slots().createLobbyRanklayer, type));
}

void LobbyLogic::showBingoLayer(bool chain)
{
    // The caller decides whether closing this window continues the chain.
    setContinueMark(OpenWindow(LobbyScreen(), kWindowZOrder, slots().createLobbyBingoLayer), chain);
}

void LobbyLogic::showSendLayer() { OpenWindow(LobbyScreen(), kWindowZOrder, slots().createLobbySendMainWin); }

void LobbyLogic::ShowTurnTableLayer()
{
    OpenWindow(LobbyScreen(), kWindowZOrder, slots().createLobbyTurnTableMainWin);
}

void LobbyLogic::showSignLayer(bool chain)
{
    // With no sign-in rewards in the model there is nothing to show, so no window is created and
    // no mark is set.
    if (UserInfoModel::getInstance()->m_vcSignInReward.empty())
        return;
    setContinueMark(OpenWindow(LobbyScreen(), kWindowZOrder, slots().createLobbyDailySignLayer), chain);
}
