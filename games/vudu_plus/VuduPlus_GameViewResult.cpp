// The end of a Vudu plus match (remaining cards, the result screen) and the in-match tasks.
#include <string>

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
#include "games/vudu_plus/VuduPlus_CardRecordLayer.h"
#include "games/vudu_plus/VuduPlus_EffectLayer.h"
#include "games/vudu_plus/VuduPlus_GameView.h"
#include "games/vudu_plus/VuduPlus_PlayerInfo.h"
#include "games/vudu_plus/VuduPlus_SelfHandCard.h"
#include "games/vudu_plus/VuduPlus_TableCardLayer.h"
#include "games/vudu_plus/VuduPlus_TaskLayer.h"

namespace ns_vudu_plus {

using namespace ns_vudu_common::task_events;

namespace {

constexpr int kRewardKind = 3;
// Reward kinds as the task message gives them, in iTaskType and iDailyRewardKind; PayTaskAward
// books 2 as coins and 1 as vouchers, and ignores other values.
constexpr int kCoinReward = 2;
constexpr int kLotteryReward = 1;
constexpr int kLotteryItem = 2;
constexpr float kRewardSeconds = 2;

// Fills in the task log group and this game's id, so that callers pass just the event and its two
// values.
void LogTaskEvent(const char* event, int value1, int value2)
{
    HttpMgr::getInstance()->SendBehaviourLog(event, kTaskLogEvent, VuduPlus_GameView::kGameId, value1, value2, "", "",
                                             "", "", "", true);
}

} // namespace

// ---------------------------------------------------------------- end of a match

void VuduPlus_GameView::ShowGameResult()
{
    // Starts the closing chain, which runs on reports: COUNT_POINT leads to ShowOthersCards, the
    // last seat's report to ShowTaskResult, and that to ShowResultLayer.
    CloseShowLayer();
    eng::log("ShowGameResult");
    StartResultShow(true);
    HideCardRecord();
    if (m_pDirectionHolder)
        m_pDirectionHolder->setVisible(false);
    Vudu()->m_iTableNum = -1;
    // Counting the own points ends in the COUNT_POINT report. Without a hand layer it is made
    // here, or the chain would stop before the other hands are shown.
    if (m_pSelfHandCard) {
        m_pSelfHandCard->ClearAllCardsSendState();
        m_pSelfHandCard->CountTotalPoint();
    } else {
        CallBackGameAni(VUDUP_GAME_ANI_COUNT_POINT, 0);
    }
}

// Turns up the remaining cards of the other seats. Exactly one widget may be told that it is the
// last, as its report moves the chain on.
void VuduPlus_GameView::ShowOthersCards()
{
    // A copy, so the references in the loop stay valid even if a report made inside ShowAllCards
    // changes the table's list.
    const std::vector<VuduPlusResultItem> results = Vudu()->m_vcResult;
    const auto count = static_cast<std::ptrdiff_t>(results.size());
    const bool lastIsOwn = count > 0 && ClientSeatOf(results.back().uSeat) == 1;
    // The last entry that isn't the own one, provided the own entry is looked for at the end: with
    // four entries it is index 2 if the own one comes last, otherwise 3. The signed type matters,
    // since an empty list or a single own entry gives -1, which matches no index.
    const std::ptrdiff_t finalIndex = count - (lastIsOwn ? 2 : 1);
    bool reported = false;
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        const VuduPlusResultItem& item = results[static_cast<std::size_t>(i)];
        const int seat = ClientSeatOf(item.uSeat);
        VuduPlus_PlayerInfo* widget = GetPlayerInfo(seat);
        if (seat == 1 || !widget)
            continue;
        std::vector<char> cards;
        for (signed char card : item.cCards) {
            // The first negative byte ends the hand; the rest of the fixed array holds no cards.
            if (card < 0)
                break;
            cards.push_back(card);
        }
        const bool last = i == finalIndex;
        reported = reported || last;
        widget->ShowAllCards(cards, last);
    }
    // No seat widget reports the final entry: the result goes on after what could be shown.
    if (!reported)
        ShowTaskResult();
}

// Decides whether the result screen opens now or waits for a task reward. With no stored task
// event it goes on at once; with one, a tick still in progress defers it to the TASK_REWARD
// report.
void VuduPlus_GameView::ShowTaskResult()
{
    const VuduPlus_TableInfo* table = Vudu();
    const int event = static_cast<int8_t>(table->m_TaskResult[12]);
    // A done tick still playing: its reward flight opens the result.
    const bool taskWaiting = m_pTaskLayer && m_pTaskLayer->m_cComplete != 0;
    if (event != 0 && (table->m_cResultShown || taskWaiting))
        return;
    if (event == 0)
        eng::log("ShowResultLayer 111");
    ShowResultLayer();
}

// Opens the result screen once per game. Both ShowTaskResult and the end of a reward flight come
// here, and m_cResultShown lets the first one through.
void VuduPlus_GameView::ShowResultLayer()
{
    VuduPlus_TableInfo* table = Vudu();
    if (table->m_cResultShown)
        return;
    // A reward that ends in the middle of a match also gets here; the list is empty then and the
    // state is not TABLE_RESULT, so nothing is shown and no lock is touched.
    if (table->m_vcResult.empty()) {
        // A result without entries closes the game with no screen, which would have held the
        // result's lock until the next game: the next game's messages could never come.
        // Each such result releases its own lock: a later one of the same game is not "shown".
        if (table->m_iTableState == QZA_TableInfo::TABLE_RESULT) {
            eng::log("VuduPlus_GameView: a result without entries, no result screen");
            ReleaseLock();
        }
        return;
    }
    // Set before anything is built, so a report that arrives during the rest of the method can't
    // open a second screen.
    table->m_cResultShown = 1;
    const VuduPlusResultItem* ownEntry = nullptr;
    for (const VuduPlusResultItem& item : table->m_vcResult) {
        if (ClientSeatOf(item.uSeat) == 1) {
            ownEntry = &item;
            break;
        }
    }
    bool prompted = false;
    const UserInfoModel* user = UserInfoModel::getInstance();
    // The prompt needs an own win, the matching agent type, enough games played and a feedback
    // time that has passed. A negative m_iNextFeedbackTime rules it out altogether.
    if (ownEntry && ownEntry->lWinCoins > 0 && BaseLogic::getInstance()->GetAgentType() == kRatePromptAgent &&
        user->m_iAllGameNum >= GameConfModel::getInstance()->m_iFeedbackGames && user->m_iNextFeedbackTime >= 0 &&
        user->m_iNextFeedbackTime < BaseFunc::getInstance()->GetCurrentServerTime()) {
        // The creator is a hook that may be unset or may return null; in both cases the result
        // goes on without the prompt, and prompted stays false.
        if (eng::Node* prompt = s_createRatePrompt ? s_createRatePrompt() : nullptr) {
            addChild(prompt, kRatePromptZ);
            prompted = true;
        } else {
            eng::log("VuduPlus_GameView: no rate prompt");
        }
    }
    RemoveSeatWidgets(false);
    if (m_pSelfHandCard)
        m_pSelfHandCard->OneGameReset();
    if (m_pTaskLayer) {
        m_pTaskLayer->OneGameReset();
        reorderChild(m_pTaskLayer, kTaskZ);
    }
    QZA_PlayerNode* own = table->GetClientPlayer(1);
    const int fits = BaseLogic::getInstance()->IFNowServerContinue(m_GlobalInfo.m_iServerID, table->m_lRoomStake,
                                                                   own ? own->lCoins : 0, 0);
    // The countdown runs if nothing else needs the player: no prompt, a server check that returned
    // 0, no automatic play at the end and no completed daily task. It is decided before the result
    // layer is created, since that layer is handed this view.
    m_bResultCountdown = !prompted && fits == 0 && !table->m_cSelfAutoAtEnd &&
                         !UserInfoModel::getInstance()->HasCompletedDailyTask(kGameId);
    eng::Node* result = s_createResultLayer ? s_createResultLayer(this) : nullptr;
    if (!result) {
        eng::log("VuduPlus_GameView: no result screen");
        return;
    }
    result->setName(kResultLayerName);
    addChild(result, kResultZ);
}

// ---------------------------------------------------------------- in-match tasks

void VuduPlus_GameView::PayTaskAward(int kind, long long amount)
{
    // Books a reward locally. Coins need the own player node and refresh its widget; vouchers go
    // to the node if there is one and to the user model in either case. The additions saturate, so
    // a huge amount stops at the type's limit and doesn't wrap round.
    QZA_PlayerNode* own = Vudu()->GetClientPlayer(1);
    if (kind == kCoinReward && own) {
        own->lCoins = SaturatingAdd<int64_t>(own->lCoins, amount);
        eng::log(" Money [%lld]", static_cast<long long>(own->lCoins));
        if (m_pPlayerInfo[1])
            m_pPlayerInfo[1]->UpdateMoney(own->lCoins, 0);
    } else if (kind == kLotteryReward) {
        if (own)
            own->lVouchers = SaturatingAdd<int64_t>(own->lVouchers, amount);
        UserInfoModel* user = UserInfoModel::getInstance();
        user->m_iVoucher = SaturatingAddTo(user->m_iVoucher, amount);

    }
}

// Shows the ticks for a finished task and tells the caller whether one of them will report
// TASK_COMPLETE. On false the caller must make that report itself, or the reward would not appear.
bool VuduPlus_GameView::TickCompletedTask(int event)
{
    if (!m_pTaskLayer)
        return false;
    const bool matchDone = event != kDailyTaskDone;
    bool reports = false;
    if (matchDone && m_pTaskLayer->GetTaskStrip()) {
        m_pTaskLayer->ShowTaskComplete(true);
        reports = true;
    }
    eng::Node* longBar = m_pTaskLayer->GetDailyStrip();
    // Looked up before ShowLongTaskComplete runs, so the answer reflects the bar as it was: a
    // daily strip that already has its reward button doesn't count as reporting.
    if (event == kDailyTaskDone)
        reports = longBar && !longBar->getChildByName(VuduPlus_TaskLayer::kRewardButtonName);
    if (event != kMatchTaskDone)
        m_pTaskLayer->ShowLongTaskComplete(event == kDailyTaskDone);
    return reports;
}

void VuduPlus_GameView::HandleOneTaskMsg(char* msg, int length)
{
    // The size is checked against the full task record before the message is read, so a short
    // message is dropped before it can touch the table or the bar.
    TKByteReader reader = tablemsg::Reader(msg, length);
    if (!tablemsg::Fits(reader, VuduPlus_TableInfo::kTaskResultSize, "HandleOneTaskMsg"))
        return;
    OneTaskMsg task = OneTaskMsg::Read(msg, length);
    eng::log("HandleOneTaskMsg id[%d] cEventID[%d] iAwardNum[%d] iTaskType[%d]", task.id, task.cEventID,
             task.iAwardNum, task.iTaskType);
    VuduPlus_TableInfo* table = Vudu();
    switch (task.cEventID) {
    case kTaskGiven:
        table->m_iTableState = QZA_TableInfo::TABLE_PLAYING;
        if (task.id > 0) {
            LogTaskEvent("mission_start", task.id, task.iDailyId);
            if (m_pTaskLayer)
                reorderChild(m_pTaskLayer, kTaskRaisedZ);
        }
        if (m_pTaskLayer)
            m_pTaskLayer->ShowTask(&task);
        break;
    case kTaskProgress:
        if (!m_pTaskLayer)
            break;
        m_pTaskLayer->ShowTask(&task);
        // For the run task the bar value is the best streak so far. It is also the current
        // progress if it is the own turn; otherwise a best of 2 or less greys the bar, while 3 or
        // more leaves it as it is.
        if (task.id != kTaskRun) {
            m_pTaskLayer->m_iProgress = task.cBarStart;
        } else {
            m_pTaskLayer->m_iBestStreak = task.cBarStart;
            if (table->m_iNowPos == 1)
                m_pTaskLayer->m_iProgress = task.cBarStart;
            else if (m_pTaskLayer->m_iBestStreak <= 2)
                m_pTaskLayer->SetTaskBarProgressGray(true);
        }
        break;
    case kMatchTaskDone:
    case kDailyTaskDone:
    case kBothTasksDone: {
        // kBothTasksDone makes both flags true, so the match task and the daily one are logged and
        // paid separately.
        const bool matchDone = task.cEventID != kDailyTaskDone;
        const bool longDone = task.cEventID != kMatchTaskDone;
        LogTaskEvent("mission_complete", matchDone ? task.id : 0, longDone ? task.iDailyId : 0);
        // Stored before any tick or report: ShowTaskReward reads the record back from the table,
        // and a report may come at once.
        table->SetLocalTaskResult(msg, length);
        // The long bar alone ticks before its refresh, which may tick it without a report.
        bool reports = !matchDone && TickCompletedTask(task.cEventID);
        if (m_pTaskLayer)
            m_pTaskLayer->UpdateLongTask(&task);
        if (matchDone)
            PayTaskAward(task.iTaskType, task.iAwardNum);
        if (longDone)
            PayTaskAward(task.iDailyRewardKind, task.iDailyReward);
        // The match tick waits until the long bar is refreshed and the rewards are booked, unlike
        // the daily one on its own, which ran above.
        if (matchDone)
            reports = TickCompletedTask(task.cEventID);
        // Without a tick that reports, the reward shows at once.
        if (!reports)
            CallBackGameAni(VUDUP_GAME_ANI_TASK_COMPLETE, 0);
        CloseShowLayer();
        break;
    }
    case kDailyTaskChanged:
        HttpMgr::getInstance()->SendRefreshServerDailyTask();
        if (m_pTaskLayer)
            m_pTaskLayer->UpdateDailyTask(task.iDailyId);
        break;
    default:
        break;
    }
}

void VuduPlus_GameView::ShowTaskReward()
{
    // Works from the record HandleOneTaskMsg stored, because the tick's report carries no task
    // data.
    const OneTaskMsg task = OneTaskMsg::Read(Vudu()->m_TaskResult, VuduPlus_TableInfo::kTaskResultSize);
    long long amount = 0;
    if (task.cEventID == kMatchTaskDone || task.cEventID == kBothTasksDone)
        amount += task.iAwardNum;
    // When both tasks are done, the amounts are shown as one sum: 100 for the match and 50 for the
    // day give 150.
    if (task.cEventID == kDailyTaskDone || task.cEventID == kBothTasksDone)
        amount += task.iDailyReward;
    BackendLobbyServices::RewardPopUp reward;
    reward.kind = kRewardKind;
    if (task.iTaskType == kCoinReward) {
        reward.coins = amount;
        reward.option = kRewardKind;
    } else {
        QZPropInfo prop;
        prop.m_iPropId = kLotteryItem;
        prop.m_lPropNum = amount;
        reward.items.push_back(prop);
    }
    reward.zOrder = kTaskRewardZ;
    reward.autoCloseSeconds = kRewardSeconds;
    // Closing the pop-up starts the flight to the own seat, and TASK_REWARD follows it; without an
    // effect layer that report is made directly. The callback holds a plain this, so the view has
    // to exist when it runs.
    reward.closed = [this] {
        const eng::Vec2 seat = m_pPlayerInfo[1] ? m_pPlayerInfo[1]->getPosition() : eng::Vec2::ZERO;
        if (m_pEffectLayer)
            m_pEffectLayer->PlayGetTaskReward(seat);
        else
            CallBackGameAni(VUDUP_GAME_ANI_TASK_REWARD, 0);
    };
    BackendLobbyServices::ShowReward(this, reward);
}

} // namespace ns_vudu_plus
