/*
 * Runs the account window: it shows which of password, Facebook and phone are already set, and
 * starts the matching flow on a click. Password and phone open another window and this one goes
 * away, while the Facebook bind stays here. That bind runs from onClickBindFB through the
 * platform's answer in CallBackFaceBookAuthRt to a web request, whose reply comes back through
 * CallBackAsyncHttpRes to OnFacebookBound. m_bFBLoginPending ties an answer to a login begun by
 * this window, and onExit drops the claim.
 */
#include "lobby/profile/LobbyAccMgr.h"

#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "engine/files/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "lobby/profile/LobbyBindAccount.h"
#include "lobby/profile/LobbyPhoneLayer.h"
#include "lobby/profile/LobbyProfileWidgets.h"
#include "lobby/shell/LobbyLog.h"
#include "lobby/shell/LobbyLogic.h"
#include "scene/GameScene.h"

namespace {
UserInfoModel* user() { return UserInfoModel::getInstance(); }
void accountLog(const char* name, int value1, int value2) { LobbyProfile::BehaviourLog(name, 7, 999, value1, value2); }
} // namespace

LobbyAccMgr::LobbyAccMgr() : BasePopView(true)
{
    init();
    m_bAnimated = true;
    FormatLog("LobbyAccMgr");
    loadCsb(kLayout);
    m_bPwdSet = false;
}

LobbyAccMgr::~LobbyAccMgr() = default;

void LobbyAccMgr::FormatLog(const std::string& text) { LobbyFormatLog("views", GetLogClassName(), text); }

// User 42 gets "42_SetPwdStatus". LobbyAccSetPwd writes 1 under this key after a successful change
// and initBtnStatus reads it, so both must build it here.
std::string LobbyAccMgr::PwdStatusKey(int userId) { return std::to_string(userId) + "_" + kPwdStatusName; }

eng::Node* LobbyAccMgr::Panel() const { return m_pRootNode ? m_pRootNode->getChildByName("imgAccMgrBG") : nullptr; }

void LobbyAccMgr::onEnter()
{
    FormatLog("onEnter");
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
    accountLog("account_pop", 1, 0);
    LobbyProfile::BindButton(Panel(), "btnClose", true, [this](eng::Ref* sender) { onBtnCloseClick(sender); });
    initBtnStatus();
}

void LobbyAccMgr::onExit()
{
    // The receiver is withdrawn and the flag cleared before the base class leaves, so that a late
    // login answer finds nothing to act on.
    FormatLog("onExit");
    // A result after the window left has no receiver here.
    LobbyBindAccount::ForgetFacebookReceiver(this);
    m_bFBLoginPending = false;
    BasePopView::onExit();
}

void LobbyAccMgr::initBtnStatus()
{
    FormatLog("initBtnStatus");
    eng::Node* panel = Panel();
    eng::ui::Button* pwd =
        LobbyProfile::BindButton(panel, "btnPWDSet", true, [this](eng::Ref* sender) { onBtnPwdSetClick(sender); });
    const int hasPwd = user()->GetFlagOne(2);
    FormatLog("checkIsSetPwd " + std::to_string(hasPwd));
    const int stored = eng::Settings::getInstance()->getIntegerForKey(PwdStatusKey(user()->m_iUserID), 0);
    // Either source is enough: the user's flag 2, or the value stored on this device for this user
    // id. The result also picks the log name in onBtnPwdSetClick.
    if (hasPwd || stored == 1) {
        m_bPwdSet = true;
        if (pwd)
            LobbyProfile::SetLabel(pwd->getChildByName("labelWord"), "Modify");
    }
    const int64_t* rewards = GameConfModel::getInstance()->m_lBindRewards;
    // The two indexes run in opposite order: Facebook is bind flag 1 with reward 0, the phone is
    // bind flag 0 with reward 1.
    InitBindButton("btnBindFB", user()->GetFlagBind(1) != 0, rewards[0], &LobbyAccMgr::onClickBindFB);
    InitBindButton("btnBindPhone", user()->GetFlagBind(0) != 0, rewards[1], &LobbyAccMgr::onClickBindPhone);
}

void LobbyAccMgr::InitBindButton(const char* name, bool bound, long long reward,
                                 void (LobbyAccMgr::*handler)(eng::Ref*))
{
    eng::ui::Button* button =
        LobbyProfile::BindButton(Panel(), name, true, [this, handler](eng::Ref* sender) { (this->*handler)(sender); });
    if (!button)
        return;
    eng::Node* rewardNode = button->getChildByName("sprReward");
    // An unbound button keeps its look and only gets its reward text. A bound one falls through to
    // be disabled, greyed and relabelled, with the reward hidden.
    if (!bound) {
        if (rewardNode)
            LobbyProfile::SetLabel(rewardNode->getChildByName("txtReward"),
                                   BaseFunc::GetMoneyString(reward, 2, true, ','));
        return;
    }
    button->setTouchEnabled(false);
    button->loadTextureNormal(kGreyButton, eng::ui::Widget::TextureResType::PLIST);
    if (auto* word = dynamic_cast<eng::ui::Text*>(button->getChildByName("labelWord"))) {
        word->setTextColor(eng::Color4B::WHITE);
        word->setString("Bound");
    }
    if (rewardNode)
        rewardNode->setVisible(false);
}

void LobbyAccMgr::onBtnCloseClick(eng::Ref*)
{
    FormatLog("onBtnCloseClick");
    AudioMgr::getInstance()->playButton(0);
    accountLog("account_pop", 0, 0);
    CloseLayer(true);
}

void LobbyAccMgr::onBtnPwdSetClick(eng::Ref*)
{
    FormatLog("onBtnPwdSetClick");
    AudioMgr::getInstance()->playButton(0);
    LobbyLogic::getInstance()->showLobbyAccSetPwdLayer(false);
    accountLog(m_bPwdSet ? "password_change" : "password_set", 0, 0);
    // Kept as the last step, since removal can drop the last reference to this window; the log
    // line above still reads m_bPwdSet.
    removeFromParent();
}

void LobbyAccMgr::onClickBindPhone(eng::Ref*)
{
    FormatLog("onClickBindPhone");
    accountLog("account_phone", 0, 0);
    AudioMgr::getInstance()->playButton(0);
    if (eng::Node* lobby = GameScene::shareLobbyLayer()) {
        auto* phone = new LobbyPhoneLayer();
        phone->m_iPhoneMode = LobbyPhoneLayer::kModeBind;
        lobby->addChild(phone, kPhoneZOrder);
        // addChild has taken its own reference, so the one from new is given up here; otherwise
        // the phone window would outlive its removal from the lobby.
        phone->release();
    }
    CloseLayer(true);
}

void LobbyAccMgr::onClickBindFB(eng::Ref*)
{
    FormatLog("onClickBindFB");
    AudioMgr::getInstance()->playButton(0);
    accountLog("account_FB", 1, 0);
    // Set before the login starts, because an answer arriving during the call would otherwise be
    // dropped as not belonging to this window.
    m_bFBLoginPending = true;
    LobbyBindAccount::StartFacebookLogin(this);
}

// Result 1 sends the bind request and 0 reports a failure; both end the pending login, so a
// repeated answer is dropped. Another value leaves the login pending. A null id or token is sent
// as empty text.
void LobbyAccMgr::CallBackFaceBookAuthRt(int result, const char* id, const char* token)
{
    if (!m_bFBLoginPending || !isRunning()) {
        FormatLog("CallBackFaceBookAuthRt without a login of this window, dropped");
        return;
    }
    if (result == 1) {
        m_bFBLoginPending = false;
        FormatLog("CallBackFaceBookAuthRt success");
        std::vector<char> record =
            LobbyBindAccount::Record(LobbyBindAccount::kKindFacebook, id ? id : "", token ? token : "");
        StartRequestTimer(LobbyBindAccount::kTimeOutSeconds);
        // On success the block lasts until CallBackAsyncHttpRes receives the reply for this
        // message and lifts it.
        BaseFunc::getInstance()->BlockUI(LobbyBindAccount::kBlockSeconds);
        HttpMgr::getInstance()->SendAsyncRequest(LobbyBindAccount::kMsg, record.data(), LobbyBindAccount::kRecordSize,
                                                 this, true, 0);
    } else if (result == 0) {
        m_bFBLoginPending = false;
        FormatLog("CallBackFaceBookAuthRt failed");
        accountLog("account_FB", 1, 2);
        BaseFunc::getInstance()->unBlockUI();
        LobbyProfile::ShowTipBox("Facebook bind failed, please try it later", this);
    }
}

void LobbyAccMgr::CallBackAsyncHttpRes(char* reply, int length, char* url, int msgType, int transportCode)
{
    BasePopView::CallBackAsyncHttpRes(reply, length, url, msgType, transportCode);
    if (msgType != LobbyBindAccount::kMsg)
        return;
    BaseFunc::getInstance()->unBlockUI();
    // A transport error is passed on as an empty reply, so it takes the same path as a short one
    // and ends in the network toast.
    OnFacebookBound(transportCode == 0 ? reply : nullptr, transportCode == 0 ? length : 0);
}

// An incomplete reply or a nonzero code leaves the window open with the user's data untouched, so
// the player can try again. Only code 0 goes on to the account and reward.
void LobbyAccMgr::OnFacebookBound(char* bytes, int length)
{
    const LobbyBindAccount::Reply reply = LobbyBindAccount::ReadReply(bytes, length);
    if (!reply.complete) {
        FormatLog("bind reply missing or short [" + std::to_string(length) + "]");
        LobbyProfile::ShowNetworkToast();
        return;
    }
    if (reply.code != 0) {
        accountLog("account_FB", 1, 2);
        return;
    }
    accountLog("account_FB", 1, 1);
    LobbyBindAccount::TakeFacebookAccount(reply);
    LobbyBindAccount::GiveReward(reply.reward);
    // Sent after the account and reward have been taken over, so that listeners refresh from the
    // new values.
    BaseLogic::getInstance()->DispatchRefreshUserinfoEvent();
    CloseLayer(true);
}
