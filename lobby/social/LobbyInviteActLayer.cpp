/*
 * Runs the invitation activity's window: one page with countdown, code and task list, another for
 * binding a referrer. Opening builds both from the data kept in UserInfoModel and asks for a fresh
 * copy when one is due; the reply then refills the same widgets, or closes the window if the
 * activity is switched off. Replies to web requests arrive in CallBackAsyncHttpRes, which releases
 * the input and passes them on by message number. Sharing goes through the platform bridge, which
 * keeps a pointer to this window until ForgetBridges clears it on exit.
 */
#include "lobby/social/LobbyInviteActLayer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "backend/HttpMgr.h"
#include "backend/HttpReplyReader.h"
#include "backend/QZOsApiBase.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "framework/QZGameBaseText.h"
#include "lobby/LobbyServices.h"
#include "lobby/profile/LobbyBindAccount.h"
#include "lobby/shell/LobbyLog.h"
#include "lobby/shell/LobbyLogic.h"
#include "lobby/shell/QZMessageBox.h"
#include "lobby/social/InviteRecords.h"
#include "lobby/social/InviteWidgets.h"
#include "lobby/social/LobbyInviteHelpLayer.h"
#include "lobby/social/LobbyInviteTaskNode.h"
#include "scene/GameSceneBase.h"

// Static, so the count of openings and the time of the last fetch outlast a closed window and
// decide whether the next one fetches.
int LobbyInviteActLayer::s_iOpenTimes = 0;
int LobbyInviteActLayer::s_iGetInfoTime = 0;

namespace {
constexpr int kCopiedText = 580;
constexpr int kOverText = 591;
constexpr int kNoNetworkSceneText = 3;
constexpr int kCoinReward = 1;
constexpr int kLotteryReward = 2;
constexpr int kRedPoint = 1105;

UserInfoModel* user() { return UserInfoModel::getInstance(); }
int serverNow() { return BaseFunc::getInstance()->GetCurrentServerTime(); }

// Gives null for a null parent, a missing child or a child of another type, so look-ups can be
// chained and a layout lacking a node only loses that part.
template <typename T>
T* childOf(eng::Node* parent, const char* name)
{
    return parent ? dynamic_cast<T*>(parent->getChildByName(name)) : nullptr;
}

void show(eng::Node* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

// When the layout has no such button nothing is bound and null comes back, so users of a kept
// pointer test it first.
eng::ui::Button* bindButton(eng::Node* parent, const char* name, bool pressedScale,
                            const std::function<void(eng::Ref*)>& action)
{
    auto* button = childOf<eng::ui::Button>(parent, name);
    if (!button)
        return nullptr;
    if (pressedScale)
        button->SetScaleBtnNode(true);
    button->addClickEventListener(action);
    return button;
}
} // namespace

LobbyInviteActLayer::LobbyInviteActLayer() : BasePopView(true)
{
    init();
    loadCsb(kLayout);
}

LobbyInviteActLayer::~LobbyInviteActLayer() = default;

void LobbyInviteActLayer::FormatLog(const std::string& text) { LobbyFormatLog("views", GetLogClassName(), text); }

// Falls back to the layout's root when there is no centre image.
eng::Node* LobbyInviteActLayer::Center() const { return m_pImgCenter ? static_cast<eng::Node*>(m_pImgCenter) : m_pRootNode; }

std::string LobbyInviteActLayer::GuideKey() const
{
    // The guide step goes into the key, so the mark that the finger has done its work is stored
    // per step.
    char key[64];
    std::snprintf(key, sizeof key, kGuideKey, user()->m_iInviteGuideStep);
    return key;
}

void LobbyInviteActLayer::onEnter()
{
    FormatLog("onEnter");
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
    LobbyLogic::getInstance()->m_iLastInviteShowTime = serverNow();
    FetchWhenDue();
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    BuildInvitePage();
    BuildBindPage();
    ShowPage(0);
    // Has to follow BuildInvitePage, whose ShowActivity works out the seconds left.
    StartCountDown();
}

void LobbyInviteActLayer::StartCountDown()
{
    // Also called after a fetch, when the timer from onEnter may still run; killing it first keeps
    // the countdown from running twice.
    KillTimer(kCountDownTimer);
    if (m_iLeftSeconds >= 1)
        SetTimer(kCountDownTimer, 1.0f, -1);
}

void LobbyInviteActLayer::FetchWhenDue()
{
    ++s_iOpenTimes;
    // The last fetch is kept in server time, so the interval is measured in server time too.
    const long long now = serverNow();
    // Either enough openings or enough time leads to a fetch; a gap of exactly kFetchAfterSeconds
    // still waits. The time is set only by a successful reply, so an overdue fetch that failed is
    // tried again at the next opening.
    if (s_iOpenTimes < kFetchEvery && now - s_iGetInfoTime <= kFetchAfterSeconds)
        return;
    // The fetching opening is the first of the next five.
    s_iOpenTimes = 1;
    HttpMgr::getInstance()->GetInvitationActInfo(this);
    // CallBackAsyncHttpRes lifts this block when the reply comes.
    BaseFunc::getInstance()->BlockUI(kFetchBlockSeconds);
}

void LobbyInviteActLayer::BuildInvitePage()
{
    eng::Node* center = Center();
    m_pNodeTime = center ? center->getChildByName("nodeTime") : nullptr;
    m_pTxtTime = childOf<eng::ui::Text>(m_pNodeTime, "txtTime");
    m_pTxtCode = childOf<eng::ui::Text>(center, "txtCode");
    // Fills the time and code texts, so it has to come after they have been looked up.
    ShowActivity();
    bindButton(center, "btnCopy", false, [this](eng::Ref* sender) { OnClickCopy(sender); });
    m_pBtnInvite = bindButton(center, "btnInvite", true, [this](eng::Ref* sender) { onBtnClickInvite(sender); });
    // The finger is shown until a tap on the invite button itself has stored 1 under the key.
    if (m_pBtnInvite && LobbyLogic::getInstance()->GetUserLocalDefaultInfoInt(GuideKey().c_str()) == 0)
        if (eng::Node* finger = InviteWidgets::Finger()) {
            finger->setPosition(eng::Vec2(118, 40));
            m_pBtnInvite->addChild(finger);
        }
    m_pNodeTask = center ? center->getChildByName("nodeTask") : nullptr;
    // A second node of the same name sits inside the first: the inner one holds the list, the
    // outer one is what ShowPage hides.
    eng::Node* inner = m_pNodeTask ? m_pNodeTask->getChildByName("nodeTask") : nullptr;
    if (inner)
        inner->setCascadeOpacityEnabled(true);
    m_pListTask = childOf<eng::ui::ListView>(inner, "lvTask");
    if (m_pListTask) {
        m_pListTask->setScrollBarEnabled(false);
        m_pListTask->setCascadeOpacityEnabled(true);
    }
    RefreshTasks();
    bindButton(center, "btnClose", true, [this](eng::Ref* sender) { onBtnCloseClick(sender); });
    // The assignment inside the condition is meant: the pointer is kept for ShowPage, and the zoom
    // is switched off only if the button exists.
    if ((m_pTabInvite = bindButton(center, "tabInvite", false, [this](eng::Ref* sender) { OnClickTab(sender, 0); })))
        m_pTabInvite->setZoomScale(0);
    bindButton(center, "btnHelp", true, [this](eng::Ref* sender) { OnClickHelp(sender); });
    if ((m_pTabBind = bindButton(center, "tabBind", false, [this](eng::Ref* sender) { OnClickTab(sender, 1); })))
        m_pTabBind->setZoomScale(0);
}

void LobbyInviteActLayer::ShowActivity()
{
    // In 64 bits: an end time far in the past is no overflow.
    const long long left = static_cast<long long>(user()->m_iInviteValues[1]) - serverNow();
    // After the end the difference is negative and is held at 0: with an end time of 1000, a
    // server time of 940 gives 60 seconds and 1100 gives 0.
    m_iLeftSeconds = static_cast<int>(std::clamp<long long>(left, 0, INT32_MAX));
    ShowTime();
    if (m_pTxtCode)
        m_pTxtCode->setString(user()->m_szInviteCode);
}

void LobbyInviteActLayer::ShowTime()
{
    if (!m_pTxtTime)
        return;
    m_pTxtTime->setString(BaseFunc::secondsToTimeString2(m_iLeftSeconds));
    // Moves the node left by half the text's width plus 12, so a text 100 wide puts it at -62. The
    // width changes with the digits, hence the new position at each update.
    if (m_pNodeTime)
        m_pNodeTime->setPositionX(-(0.5f * m_pTxtTime->getContentSize().width + 12));
}

void LobbyInviteActLayer::ShowPage(int page)
{
    // Only the tab leading to the other page is visible; OnClickTab relies on this to recognise a
    // real change of page.
    show(m_pTabInvite, page == 1);
    show(m_pTabBind, page == 0);
    show(m_pNodeTask, page == 0);
    show(m_pNodeBind, page == 1);
}

void LobbyInviteActLayer::OnTimer(int id)
{
    BasePopView::OnTimer(id);
    if (id != kCountDownTimer)
        return;
    // Counts down locally from the value ShowActivity set, without asking for the server time
    // again.
    m_iLeftSeconds = std::max(0, m_iLeftSeconds - 1);
    ShowTime();
    if (m_iLeftSeconds <= 0)
        KillTimer(kCountDownTimer);
}

void LobbyInviteActLayer::RefreshTasks()
{
    if (!m_pListTask)
        return;
    // The rows are rebuilt from the model in its order, so a change in state or order has to reach
    // the model before this runs.
    m_pListTask->removeAllItems();
    int index = 0;
    for (const InvitationActTaskClient& task : user()->m_vcInviteTasks) {
        LobbyInviteTaskNode* row = LobbyInviteTaskNode::create();
        row->m_collectCallback = [this](int taskId) { SendCollect(taskId, InviteRecords::kKindTask); };
        row->m_inviteCallback = [this] {
            InviteWidgets::Log("invite_task", 0, 0);
            // The null sender marks a call from a task row: onBtnClickInvite then leaves out its
            // own log, the button sound and the stored guide mark.
            onBtnClickInvite(nullptr);
        };
        m_pListTask->pushBackCustomItem(row);
        row->UpdateInfo(task);
        // Earlier rows get the higher order, 100, 99, 98 and so on, and so are drawn over the ones
        // after them.
        row->setLocalZOrder(100 - index);
        ++index;
    }
}

void LobbyInviteActLayer::UpdateTaskWithTaskID(int taskId, int state)
{
    if (!m_pListTask)
        return;
    // Changes the shown row only. The model's task keeps its state, so a later RefreshTasks shows
    // what the model holds.
    for (eng::ui::Widget* item : m_pListTask->getItems())
        if (auto* row = dynamic_cast<LobbyInviteTaskNode*>(item))
            if (row->GetTask().iTaskID == taskId)
                row->UpdateState(state);
}

void LobbyInviteActLayer::SendCollectInviteTaskReward(int taskId) { SendCollect(taskId, InviteRecords::kKindTask); }

// Asks for the reward of a task or, depending on the kind, of the binding. Nothing is credited
// here; that happens in OnCollectReply once the server has agreed.
void LobbyInviteActLayer::SendCollect(int taskId, int kind)
{
    BaseFunc::getInstance()->BlockUI(kBlockSeconds);
    std::vector<char> record =
        InviteRecords::CollectRecord(user()->m_iInviteValue, user()->m_iInviteGuideStep, taskId, kind);
    HttpMgr::getInstance()->SendAsyncRequest(InviteRecords::kCollectMsg, record.data(),
                                             static_cast<int>(record.size()), this, true, 0);
}

void LobbyInviteActLayer::OnClickCopy(eng::Ref*)
{
    QZOsApiBase::current()->CopyTextToSysClipBoard(user()->m_szInviteCode);
    BaseLogic::getInstance()->ShowToast(QZGameBaseText::GetText(kCopiedText));
    InviteWidgets::Log("invite_copy", 0, 0);
}

void LobbyInviteActLayer::onBtnClickInvite(eng::Ref* sender)
{
    if (sender) {
        InviteWidgets::Log("invite_invite", 0, 0);
        AudioMgr::getInstance()->playButton(0);
        LobbyLogic::getInstance()->SetUserLocalDefaultInfoInt(GuideKey().c_str(), 1);
    }
    // The finger goes for calls from a task row too, but those store no mark, so it can return at
    // the next opening.
    InviteWidgets::RemoveChild(m_pBtnInvite, LobbyInviteTaskNode::kFingerName);
    QZOsApiBase* bridge = QZOsApiBase::current();
    // Tested before the input is blocked and the delegate set, so returning here leaves nothing to
    // undo.
    if (bridge->GetNetStatusID() == 0) {
        BaseLogic::getInstance()->ShowToast(GameSceneBase::GetBaseText(kNoNetworkSceneText));
        return;
    }
    BaseFunc::getInstance()->BlockUI(kBlockSeconds);
    // Set before the request, because the link comes back through this delegate in
    // CallbackGetAFOneLinkUrl.
    bridge->SetOsDelegate(this);
    bridge->GetAFOneLinkInviteUrl(std::to_string(user()->m_iUserID).c_str(), user()->m_szInviteCode);
}

void LobbyInviteActLayer::CallbackGetAFOneLinkUrl(std::string url, int failed)
{
    BaseFunc::getInstance()->unBlockUI();
    QZOsApiBase* bridge = QZOsApiBase::current();
    // The delegate was needed for this one answer and is released on failure as well; sharing uses
    // a receiver of its own.
    bridge->SetOsDelegate(nullptr);
    if (failed != 0)
        return;
    bridge->SetGameShareDeleget(this);
    bridge->GameShare(0, "", "fb_share", "welcome into kes_trova", url.c_str(), "", "", "", 0, "");
}

void LobbyInviteActLayer::SendShareLogReq(int, int result, const char*)
{
    eng::log("LobbyInviteActLayer::SendShareLogReq  result = [%d]", result);
    QZOsApiBase::current()->SetGameShareDeleget(this);
}

void LobbyInviteActLayer::OnClickTab(eng::Ref* sender, int page)
{
    if (sender)
        AudioMgr::getInstance()->playButton(0);
    // In state -1 the bind page stays closed: the attempt is logged with 1, a toast explains it
    // and the current page remains.
    if (page == 1 && user()->m_iReferrerTaskState == -1) {
        InviteWidgets::Log("invite_bind_page", 1, 0);
        BaseLogic::getInstance()->ShowToast(QZGameBaseText::GetText(588));
        return;
    }
    // ShowPage hides this tab on the bind page, so a call made while already there is not logged
    // as a visit.
    if (page == 1 && m_pTabBind && m_pTabBind->isVisible())
        InviteWidgets::Log("invite_bind_page", 0, 0);
    ShowPage(page);
}

void LobbyInviteActLayer::OnClickHelp(eng::Ref* sender)
{
    if (sender)
        AudioMgr::getInstance()->playButton(0);
    addChild(NewLobbyWindow<LobbyInviteHelpLayer>());
}

void LobbyInviteActLayer::onBtnCloseClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    FormatLog("onBtnCloseClick");
    LobbyLogic::BehaviourLog("cdkey_pop", 8, 0, 0);
    CloseLayer(true);
}

void LobbyInviteActLayer::onExit()
{
    FormatLog("onExit");
    BasePopView::onExit();
    InviteWidgets::Log("invite_pop", 0, 0);
    // The bridges hold plain pointers to this window, so they must be cleared before it goes.
    ForgetBridges();
    LobbyLogic::getInstance()->m_iLastInviteShowTime = serverNow();
}

void LobbyInviteActLayer::ForgetBridges()
{
    // Either bridge may be null, and both may be the same object, in which case the second pass
    // finds nothing to do. Comparing with this window leaves a receiver that someone else has set
    // in place.
    for (QZOsApiBase* bridge :
         {dynamic_cast<QZOsApiBase*>(OsApiCommon::shareOsApiCommon(nullptr)), QZOsApiBase::peekOsApi()}) {
        if (!bridge)
            continue;
        if (bridge->GetGameShareDeleget() == this)
            bridge->SetGameShareDeleget(nullptr);
        if (bridge->GetOsDelegate() == this)
            bridge->SetOsDelegate(nullptr);
    }
    LobbyBindAccount::ForgetFacebookReceiver(this);
    m_bFacebookPending = false;
}

void LobbyInviteActLayer::CallBackAsyncHttpRes(char* reply, int length, char* url, int msgType, int code)
{
    BasePopView::CallBackAsyncHttpRes(reply, length, url, msgType, code);
    // Comes before the message and code are looked at, so a failed or unknown reply releases the
    // input too.
    BaseFunc::getInstance()->unBlockUI();
    switch (msgType) {
    case InviteRecords::kActMsg:
        OnActivityReply(reply, length, code);
        break;
    case InviteRecords::kCollectMsg:
        OnCollectReply(reply, length, code);
        break;
    case InviteRecords::kLookUpMsg:
        OnLookUpReply(reply, length, code);
        break;
    case InviteRecords::kBindMsg:
        OnBindReply(reply, length, code);
        break;
    case LobbyBindAccount::kMsg:
        OnFacebookReply(reply, length, code);
        break;
    default:
        break;
    }
}

void LobbyInviteActLayer::OnActivityReply(char* reply, int length, int code)
{
    if (code != 0) {
        BaseLogic::getInstance()->ShowToast("Network error, please try again.");
        return;
    }
    s_iGetInfoTime = serverNow();
    // Puts the reply into the model, so it has to run before the switch and the activity are read
    // from there.
    HttpMgr::getInstance()->HandleGetInvitationActInfo(reply, length);
    if (user()->m_iInviteSwitch != 0) {
        // The first opening shows the fetched activity, not the empty one it opened with.
        ShowActivity();
        StartCountDown();
        RefreshTasks();
        UpdateBindState();
        return;
    }
    // The box is given the game scene and not this window, which closes a few lines below.
    if (QZMessageBox* box = QZMessageBox::getInstance())
        box->showMessage(1, QZGameBaseText::GetText(kOverText), GameSceneBase::m_pGameScene, QZMessageBox::Callback(),
                         QZMessageBox::Callback(), "TIP", "", "Confirm", kTopZOrder);
    BaseLogic::getInstance()->DispatchRefreshUserinfoEvent();
    CloseLayer(true);
}

void LobbyInviteActLayer::OnCollectReply(char* reply, int length, int code)
{
    int result = 0;
    // A failed request, a reply too short for its result and a refusal all end here without a
    // message or a change.
    if (code != 0 || !InviteRecords::ReadResult(reply, length, result) || result != 0)
        return;
    InviteRecords::Collected collected;
    if (!InviteRecords::ReadCollected(reply, length, collected)) {
        FormatLog("short reward reply [" + std::to_string(length) + "] dropped");
        return;
    }
    // Checked before the model is touched, so a dropped reply leaves the balances and task states
    // alone.
    if (collected.amount < 0) {
        FormatLog("reward reply with an amount below zero dropped");
        return;
    }
    UserInfoModel* me = user();
    for (InvitationActTaskClient& task : me->m_vcInviteTasks)
        if (task.iTaskID == collected.taskId)
            task.iState = collected.state;
    // The reply is not read for a kind; a binding reward is recognised by the id of the referrer
    // task, which is kept apart from the task list.
    const bool binding = collected.taskId == me->m_stReferrerTask.iTaskID;
    if (binding) {
        // The state is held in two places, which must agree.
        me->m_iReferrerTaskState = collected.state;
        me->m_stReferrerTask.iState = collected.state;
    }
    LobbyServices::RewardPopUp popUp;
    popUp.kind = 0;
    popUp.zOrder = kRewardZOrder;
    QZPropInfo item;
    item.m_iPropId = collected.rewardType;
    item.m_lPropNum = collected.amount;
    popUp.items = {item};
    const long long amount = collected.amount;
    if (collected.rewardType == kLotteryReward) {
        // The sum is made in 64 bits and then held to the 32-bit range: 2147483000 + 1000 is
        // stored as 2147483647 instead of wrapping.
        me->m_iVoucher = static_cast<int32_t>(std::clamp<long long>(SaturatingAdd<long long>(me->m_iVoucher, amount),
                                                                    INT32_MIN, INT32_MAX));
    } else if (collected.rewardType == kCoinReward) {
        me->m_lCoins = SaturatingAdd<long long>(me->m_lCoins, amount);
        // Runs when the pop-up closes, perhaps after this window has gone, so it captures the
        // amount by value and not the window.
        popUp.closed = [amount] {
            LobbyLogic::getInstance()->showExplodeCoinEffect(amount, false, 0, eng::Vec2(), eng::Vec2());
        };
    }
    eng::Node* lobby = GameSceneBase::m_pLobbyView;
    LobbyServices::ShowReward(lobby ? lobby : GameSceneBase::m_pGameScene, popUp);
    BaseLogic::getInstance()->DispatchRefreshUserinfoEvent();
    if (binding) {
        UpdateBindState();
        InviteWidgets::Log("invite_bind", 5, collected.rewardType, collected.amountText);
    } else {
        // The new state can move the task, so the list is sorted before the rows are rebuilt from
        // it.
        HttpMgr::SortInviteTasks(me->m_vcInviteTasks);
        InviteWidgets::Log("invite_task", 1, collected.rewardType, collected.amountText);
        RefreshTasks();
    }
    // Asked last, when the new states are already in the model.
    HttpMgr::PostRedPoint(kRedPoint, me->IfShowInviteActRedPoint());
}
