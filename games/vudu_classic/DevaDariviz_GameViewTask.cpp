// The end of a match and the in-match tasks: the others' cards, the result screen, the task
// message of the frame with its panel, counters and rewards, and the player detail pop-up.
#include <algorithm>
#include <string>
#include <vector>

#include "backend/GameConfModel.h"
#include "backend/BackendLobbyServices.h"
#include "backend/HttpMgr.h"
#include "backend/HttpReplyReader.h"
#include "backend/UserInfoModel.h"
#include "engine/base/Log.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "framework/TKByteReader.h"
#include "games/table_frame/TableMessageReader.h"
#include "games/vudu_classic/DevaDariviz_CardRule.h"
#include "games/vudu_classic/DevaDariviz_EffectLayer.h"
#include "games/vudu_classic/DevaDariviz_GameView.h"
#include "games/vudu_classic/DevaDariviz_PlayerDetail.h"
#include "games/vudu_classic/DevaDariviz_PlayerInfo.h"
#include "games/vudu_classic/DevaDariviz_ResultLayer.h"
#include "games/vudu_classic/DevaDariviz_SelfHandCard.h"
#include "games/vudu_classic/DevaDariviz_TaskLayer.h"

namespace ns_vudu_classic {

using namespace ns_vudu_common::task_events;

namespace {

constexpr int kTaskRewardKind = 3;
constexpr int kVoucherItem = 2;
// Drawing order: the rate prompt lies just above the result, and pop-ups lie above both. The task
// panel rests at 3 and is raised to kPopUpZ while a new task is presented.
constexpr int kResultZ = 150;
constexpr int kRatePromptZ = 151;
constexpr int kPopUpZ = 200;
constexpr int kTaskZ = 3;
constexpr int kPlayerDetailZ = 22;

// Match task award kinds; the daily task's kinds are the other way round.
constexpr int kMatchVouchers = 1;
constexpr int kMatchCoins = 2;
constexpr int kDailyCoins = 1;
constexpr int kDailyVouchers = 2;

// Tasks that count own plays besides the run: 6 plays right after another seat, 7 and 9 plays of
// a shape, 8 and 10 plays of a number.
constexpr int kTaskAfterOther = 6;

void SendTaskLog(const char* event, int value1, int value2, const std::string& played)
{
    HttpMgr::getInstance()->SendBehaviourLog(event, kTaskLogEvent, DevaDariviz_GameView::kGameId, value1, value2, "",
                                             played.c_str(), "", "", "", true);
}

} // namespace

// Factory for the rate prompt, set from outside. While it is unset, or when it returns null,
// OfferRatePrompt answers false.
std::function<eng::Node*()> DevaDariviz_GameView::s_createRatePrompt;

// ---------------------------------------------------------------- end of a match

void DevaDariviz_GameView::ShowOthersCards()
{
    // Shows the hands of the other seats and leads on to the result. One widget, that of the last
    // entry that is not the own one, is told to report when its cards are shown.
    const std::vector<VuduResultItem>& results = Vudu()->m_vcResult;
    const auto count = static_cast<std::ptrdiff_t>(results.size());
    // The own entry matters only at the end. With four entries the reporting index is 2 when the
    // own one is last and 3 otherwise; with the own entry alone it is -1, which never matches.
    const bool lastIsOwn = count > 0 && ClientSeatOf(results.back().uSeat) == 1;
    // The entry whose widget reports once its cards are shown (none when only the own entry is left).
    const std::ptrdiff_t finalIndex = count - (lastIsOwn ? 2 : 1);
    bool reported = false;
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        const VuduResultItem& item = results[static_cast<std::size_t>(i)];
        const int seat = ClientSeatOf(item.uSeat);
        if (seat == 1)
            continue;
        DevaDariviz_PlayerInfo* widget = GetPlayerInfo(seat);
        if (!widget)
            continue;
        std::vector<char> cards;
        // Entries are padded with -1, so the first negative byte ends the hand.
        for (signed char card : item.cCards) {
            if (card < 0)
                break;
            cards.push_back(card);
        }
        const bool last = i == finalIndex;
        widget->ShowAllCards(cards, last);
        reported = reported || last;
    }
    // No widget reports the final seat: the result opens after the cards that could be shown.
    if (!reported)
        ShowTaskResult();
}

void DevaDariviz_GameView::ShowTaskResult()
{
    // Works on the saved task record. If it still says that a task was given, nothing was
    // completed and the result opens straight away.
    const OneTaskMsg task = OneTaskMsg::Read(Vudu()->m_TaskResult, DevaDariviz_TableInfo::kTaskResultSize);
    if (task.cEventID == kTaskGiven) {
        eng::log("ShowResultLayer 111");
        ShowResultLayer();
        return;
    }
    // A completed task shows its reward first; the fly-in's report opens the result then.
    const bool completing = m_pTaskLayer && m_pTaskLayer->m_cComplete != 0;
    if (!Vudu()->m_bResultShown && !completing)
        ShowResultLayer();
}

// Answers true only when the prompt was really added, because the caller then switches the
// automatic continue off.
bool DevaDariviz_GameView::OfferRatePrompt(const VuduResultItem* own)
{
    // The prompt comes only after a match that won at least one coin; a missing own entry counts
    // as no win.
    if (!own || own->lWinCoins < 1 || BaseLogic::getInstance()->GetAgentType() != kRatePromptAgent)
        return false;
    const UserInfoModel* user = UserInfoModel::getInstance();
    if (user->m_iAllGameNum < GameConfModel::getInstance()->m_iFeedbackGames)
        return false;
    // A negative time turns the prompt off, and otherwise the time must already lie before the
    // server's clock. At exactly the same second it is still refused.
    const int next = user->m_iNextFeedbackTime;
    if (next < 0 || next >= BaseFunc::getInstance()->GetCurrentServerTime())
        return false;
    eng::Node* prompt = s_createRatePrompt ? s_createRatePrompt() : nullptr;
    if (!prompt)
        return false;
    addChild(prompt, kRatePromptZ);
    return true;
}

void DevaDariviz_GameView::ShowResultLayer()
{
    DevaDariviz_TableInfo* table = Vudu();
    // The result opens once per match. Both ShowTaskResult and the reward report lead here, and
    // the one that comes second finds the flag set. Without results nothing opens and the flag
    // stays clear.
    if (table->m_vcResult.empty() || table->m_bResultShown)
        return;
    table->m_bResultShown = true;
    // Points into m_vcResult and stays null when the own seat has no entry.
    const VuduResultItem* ownEntry = nullptr;
    for (const VuduResultItem& item : table->m_vcResult) {
        if (ClientSeatOf(item.uSeat) == 1) {
            ownEntry = &item;
            break;
        }
    }
    // The prompt over the result waits for the player: no countdown then.
    const bool autoAllowed = !OfferRatePrompt(ownEntry);
    RemoveSeatWidgets(false);
    if (m_pSelfHandCard)
        m_pSelfHandCard->OneGameReset();
    // A new task raises the panel to 200, above the result at 150, so it is put back before the
    // result is added.
    if (m_pTaskLayer) {
        m_pTaskLayer->OneGameReset();
        reorderChild(m_pTaskLayer, kTaskZ);
    }
    // A missing own node is passed on as 0 coins.
    QZA_PlayerNode* own = table->GetClientPlayer(1);
    const int continueCode = BaseLogic::getInstance()->IFNowServerContinue(m_GlobalInfo.m_iServerID, table->m_lRoomStake,
                                                                          own ? own->lCoins : 0, 0);
    RemoveChildNamed(kResultLayerName);
    auto* result = DevaDariviz_ResultLayer::create();
    result->setName(kResultLayerName);
    result->initCallback(this);
    // The result continues by itself only if no prompt was added, the continue check answers 0,
    // the player was not on auto play at the end, and no daily task is completed.
    result->m_bAutoContinue = autoAllowed && continueCode == 0 && !table->m_bSelfAutoAtEnd &&
                              !UserInfoModel::getInstance()->HasCompletedDailyTask(kGameId);
    // In environment 0 the test flag overrides all of these conditions, a shown prompt included.
    if (BaseLogic::getInstance()->getEnv() == 0 && table->m_bTestResult)
        result->m_bAutoContinue = true;
    addChild(result, kResultZ);
}

// ---------------------------------------------------------------- task rewards

void DevaDariviz_GameView::ShowTaskReward()
{
    eng::log("ShowTaskReward");
    // Reads the record that HandleOneTaskMsg saved, since this runs later, on the report of the
    // completion animation.
    const OneTaskMsg task = OneTaskMsg::Read(Vudu()->m_TaskResult, DevaDariviz_TableInfo::kTaskResultSize);
    const bool matchDone = task.cEventID == kMatchTaskDone || task.cEventID == kBothTasksDone;
    const bool dailyDone = task.cEventID == kDailyTaskDone || task.cEventID == kBothTasksDone;
    // One pop-up covers both tasks: a match award of 50 and a daily reward of 100 show as 150.
    long long amount = 0;
    if (matchDone)
        amount += task.iAwardNum;
    if (dailyDone)
        amount += task.iDailyReward;
    // The kind of the task that pays: the match task's, or the daily task's when it pays alone.
    const bool coins = matchDone ? task.iTaskType == kMatchCoins : task.iDailyRewardKind == kDailyCoins;
    BackendLobbyServices::RewardPopUp reward;
    reward.kind = kTaskRewardKind;
    if (coins) {
        reward.coins = amount;
        reward.option = kTaskRewardKind;
    } else {
        QZPropInfo vouchers;
        vouchers.m_iPropId = kVoucherItem;
        vouchers.m_lPropNum = amount;
        reward.items.push_back(vouchers);
    }
    reward.zOrder = kPopUpZ;
    reward.autoCloseSeconds = 2;
    // Closing the pop-up drives the rest: it starts the fly-in, whose report clears the completion
    // mark and opens the result.
    reward.closed = [this] { PlayTaskRewardFlyIn(); };
    BackendLobbyServices::ShowReward(this, reward);
}

void DevaDariviz_GameView::PlayTaskRewardFlyIn()
{
    // Without an effect layer there is no animation to report, so the report is made here;
    // otherwise a result held back for the reward would never open.
    if (!m_pEffectLayer) {
        CallBackGameAni(VUDUC_GAME_ANI_TASK_REWARD, 0);
        return;
    }
    m_pEffectLayer->PlayGetTaskReward(convertToWorldSpace(DevaDariviz_PlayerInfo::GetPosition(1)));
}

// Steps through the reward on animation reports: completion shows the pop-up, and the end of the
// fly-in opens the result. During the exchange guide every report but the one for a shown task
// goes to the guide.
void DevaDariviz_GameView::HandleTaskReport(int id)
{
    if (Vudu()->m_bExchangeGuide && IsGuide() && id != VUDUC_GAME_ANI_TASK_SHOW) {
        HandleGuideTaskReport(id);
        return;
    }
    switch (id) {
    case VUDUC_GAME_ANI_TASK_SHOW:
        if (m_pTaskLayer)
            reorderChild(m_pTaskLayer, kTaskZ);
        break;
    case VUDUC_GAME_ANI_TASK_COMPLETE:
        ShowTaskReward();
        break;
    case VUDUC_GAME_ANI_TASK_REWARD:
        // Cleared first, because ShowTaskResult holds the result back while it is set. If the
        // match is still running there are no results yet and the call below does nothing.
        if (m_pTaskLayer)
            m_pTaskLayer->m_cComplete = 0;
        ShowResultLayer();
        break;
    default:
        break;
    }
}

// The two codes are parameters because the tasks number them in opposite ways: kind 1 pays
// vouchers for a match task and coins for a daily one. A kind that matches neither pays nothing.
void DevaDariviz_GameView::PayTaskAward(int kind, long long amount, int coinKind, int voucherKind)
{
    QZA_PlayerNode* own = Vudu()->GetClientPlayer(1);
    if (kind == voucherKind) {
        if (own)
            own->lVouchers = SaturatingAdd<int64_t>(own->lVouchers, amount);
        // Vouchers reach the user's own total even when there is no node at the table; coins are
        // added only to the node.
        UserInfoModel* user = UserInfoModel::getInstance();
        user->m_iVoucher = SaturatingAddTo(user->m_iVoucher, amount);
    } else if (kind == coinKind && own) {
        own->lCoins = SaturatingAdd<int64_t>(own->lCoins, amount);

        eng::log(" Money [%lld]", static_cast<long long>(own->lCoins));
        if (m_pPlayerInfo[1])
            m_pPlayerInfo[1]->UpdateMoney(own->lCoins, 0);
    }
}

void DevaDariviz_GameView::HandleOneTaskMsg(char* msg, int length)
{
    TKByteReader reader = tablemsg::Reader(msg, length);
    // A message too short for the record is dropped before a field is read or the table is
    // changed.
    if (!tablemsg::Fits(reader, DevaDariviz_TableInfo::kTaskResultSize, "HandleOneTaskMsg"))
        return;
    OneTaskMsg task = OneTaskMsg::Read(msg, length);
    eng::log("HandleOneTaskMsg id[%d] cEventID[%d] iAwardNum[%d] iTaskType[%d]", task.id, task.cEventID, task.iAwardNum,
             task.iTaskType);
    DevaDariviz_TableInfo* table = Vudu();
    const std::string played = std::to_string(UserInfoModel::getInstance()->m_iAllGameNum);
    switch (task.cEventID) {
    case kTaskGiven:
        // The table goes to playing even when the id is 0 and no task was given; only the log and
        // the raised panel need a real task.
        table->m_iTableState = QZA_TableInfo::TABLE_PLAYING;
        if (task.id > 0) {
            SendTaskLog("mission_start", task.id, task.iDailyId, played);
            if (m_pTaskLayer)
                reorderChild(m_pTaskLayer, kPopUpZ);
        }
        if (m_pTaskLayer)
            m_pTaskLayer->ShowTask(&task);
        return;
    case kTaskProgress: {
        if (!m_pTaskLayer)
            return;
        m_pTaskLayer->ShowTask(&task);
        const int value = task.cBarStart;
        // For the run task the value is the best streak. It is also the current run when it is the
        // own turn; on another seat's turn a value of 2 or less greys the bar, as the run of 3 was
        // not reached.
        if (task.id == kTaskRun) {
            m_pTaskLayer->m_iBestStreak = value;
            if (table->m_iNowPos == 1)
                m_pTaskLayer->m_iProgress = value;
            else if (value <= 2)
                m_pTaskLayer->SetTaskBarProgressGray(true);
        } else {
            m_pTaskLayer->m_iProgress = value;
        }
        return;
    }
    case kDailyTaskChanged:
        HttpMgr::getInstance()->SendRefreshServerDailyTask();
        if (m_pTaskLayer)
            m_pTaskLayer->UpdateDailyTask(task.iDailyId);
        return;
    case kMatchTaskDone:
    case kDailyTaskDone:
    case kBothTasksDone:
        break;
    default:
        return;
    }
    // Only the three completion events get this far, so excluding the other single event is
    // enough: kBothTasksDone makes both flags true.
    const bool matchDone = task.cEventID != kDailyTaskDone;
    const bool dailyDone = task.cEventID != kMatchTaskDone;
    SendTaskLog("mission_complete", matchDone ? task.id : 0, dailyDone ? task.iDailyId : 0, played);
    // Saved for ShowTaskReward and ShowTaskResult, which run after this message is gone.
    table->SetLocalTaskResult(reinterpret_cast<const char*>(&task));
    // The reward follows the tick's report; without a strip to tick it follows at once.
    bool reports = false;
    if (dailyDone && !matchDone) {
        // Before the refresh: a daily task that reaches its target there is ticked without a report.
        eng::Node* daily = m_pTaskLayer ? m_pTaskLayer->GetDailyStrip() : nullptr;
        // A strip that already carries the reward button gets no reporting tick, so the fallback
        // at the end has to report instead.
        reports = daily && !daily->getChildByName(DevaDariviz_TaskLayer::kRewardButtonName);
        if (reports)
            m_pTaskLayer->ShowLongTaskComplete(true);
    }
    if (m_pTaskLayer)
        m_pTaskLayer->UpdateLongTask(&task);
    if (matchDone) {
        PayTaskAward(task.iTaskType, task.iAwardNum, kMatchCoins, kMatchVouchers);
        // When both tasks are done the match strip alone decides who reports; the daily tick
        // further down is asked for without a report.
        reports = m_pTaskLayer && m_pTaskLayer->GetTaskStrip();
        if (reports)
            m_pTaskLayer->ShowTaskComplete(true);
    }
    if (dailyDone) {
        PayTaskAward(task.iDailyRewardKind, task.iDailyReward, kDailyCoins, kDailyVouchers);
        if (m_pTaskLayer)
            m_pTaskLayer->ShowLongTaskComplete(false);
    }
    // Nothing will tick with a report, so the completion is reported here. Without it the reward
    // pop-up would not open.
    if (!reports)
        CallBackGameAni(VUDUC_GAME_ANI_TASK_COMPLETE, 0);
    CloseShowLayer();
}

// ---------------------------------------------------------------- task counters

void DevaDariviz_GameView::CountTaskOnPlay(signed char card)
{
    if (!m_pTaskLayer)
        return;
    DevaDariviz_TaskLayer& panel = *m_pTaskLayer;
    const DevaDariviz_TableInfo* table = Vudu();
    const OneTaskMsg& task = panel.GetTaskRecord();
    auto advance = [&panel] {
        ++panel.m_iProgress;
        panel.SetTaskBarProgress(panel.m_iProgress);
    };
    switch (task.id) {
    case kTaskRun:
        // Another seat played since the last own card, so the run is broken: the best is kept and
        // the count goes back to 0, without counting this play. After a run of 2 the best is 2 and
        // the bar turns grey. A last seat of -1 breaks nothing.
        if (table->m_iLastPos != 1 && table->m_iLastPos != -1 && panel.m_iProgress != 0) {
            panel.m_iBestStreak = std::max(panel.m_iBestStreak, panel.m_iProgress);
            panel.SetTaskBarProgressGray(panel.m_iBestStreak < 3);
            panel.m_iProgress = 0;
        } else if (panel.m_iBestStreak <= 2) {
            advance();
            panel.SetTaskBarProgressGray(false);
        }
        break;
    case kTaskAfterOther:
        eng::log("CallBackMoCard TASKID=6 [m_iNowPos:%d] [m_iLastPos:%d]", table->m_iNowPos, table->m_iLastPos);
        // Counts only when the turn came from another seat; a second play in a row does not.
        if (table->m_iNowPos != table->m_iLastPos)
            advance();
        break;
    case 7:
    case 9:
        // Vudu cards are left out, so they never count towards a shape.
        if (!DevaDariviz_CardRule::IsVuduCard(card) && DevaDariviz_CardRule::GetColor(card) == task.cTaskParam)
            advance();
        break;
    case 8:
    case 10:
        // The parameter is one below the card's number: a value of 6 counts sevens.
        if (DevaDariviz_CardRule::GetPoint(card) == task.cTaskParam + 1)
            advance();
        break;
    default:
        break;
    }
}

void DevaDariviz_GameView::CountTaskOnDraw()
{
    if (!m_pTaskLayer)
        return;
    DevaDariviz_TaskLayer& panel = *m_pTaskLayer;
    const DevaDariviz_TableInfo* table = Vudu();
    const int id = panel.GetTaskRecord().id;
    // A draw counts for this task just as a play does, under the same condition of the turn coming
    // from another seat.
    if (id == kTaskAfterOther) {
        eng::log("CallBackMoCard TASKID=6 [m_iNowPos:%d] [m_iLastPos:%d]", table->m_iNowPos, table->m_iLastPos);
        if (table->m_iNowPos != table->m_iLastPos) {
            ++panel.m_iProgress;
            panel.SetTaskBarProgress(panel.m_iProgress);
        }
    } else if (id == kTaskRun) {
        // Drawing ends the run. With a run of 2 and a best of 1, the best becomes 2, the bar turns
        // grey and the count restarts from 0.
        panel.m_iBestStreak = std::max(panel.m_iBestStreak, panel.m_iProgress);
        panel.SetTaskBarProgressGray(panel.m_iBestStreak < 3);
        panel.m_iProgress = 0;
    }
}

void DevaDariviz_GameView::CallbackGetNewDailyTask(int taskId)
{
    QZA_GameView::CallbackGetNewDailyTask(taskId);
    if (m_pTaskLayer)
        m_pTaskLayer->UpdateDailyTask(taskId);
}

// ---------------------------------------------------------------- player detail

void DevaDariviz_GameView::CallBackShowPlayerDetails(int seat)
{
    const DevaDariviz_TableInfo* table = Vudu();
    // Seats outside 0 to 3 are ignored, and so is a tap while the result state is on.
    if (m_GlobalInfo.m_iGameType == 1 || table->m_iTableState == QZA_TableInfo::TABLE_RESULT ||
        table->m_iGameStage == 7 || seat < 0 || seat >= 4)
        return;
    CloseShowLayer();
    eng::log("CallBackShowPlayerDetails %d", seat);
    auto* detail = DevaDariviz_PlayerDetail::create(seat);
    detail->initCallback(this);
    PlaceBesideSeat(detail, Vudu()->GetDirection(seat));
    addChild(detail, kPlayerDetailZ);
}

} // namespace ns_vudu_classic
