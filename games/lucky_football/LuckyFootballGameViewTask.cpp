// The lucky-football screen's daily-task strip: created by 0xFFAE, refreshed from the room model
// (0xE01E) and the user's daily-task list, the reward pop-up and its hold.
#include <climits>
#include <cstring>

#include "backend/BackendLobbyServices.h"
#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/ui/ImageView.h"
#include "framework/TKByteReader.h"
#include "games/betting_frame/QZB_TaskStripLayer.h"
#include "games/betting_frame/QZB_TaskStripRules.h"
#include "games/lucky_football/LuckyFootballEffect.h"
#include "games/lucky_football/LuckyFootballGameView.h"
#include "games/lucky_football/LuckyFootballRoomInfo.h"

namespace ns_lucky_football {

namespace {

using ns_bgame_qz_game::QZB_TaskStrip;
using ns_bgame_qz_game::QZB_TaskStripLayer;
using ns_bgame_qz_game::QZB_TaskStripRules;

// Added to the anchor's position in world space: an anchor at (1000, 600) puts the strip at (829,
// 543).
const eng::Vec2 kTaskOffset(-171, -57);
// The text begins right behind the 32-bit field read at byte 16, as 16 + 4 = 20.
constexpr std::size_t kTaskTextAt = 20;
constexpr int kRewardKindLottery = 1;
constexpr int kLotteryItem = 2;
constexpr int kRewardKindTask = 3;

// Looks the room model up afresh at each call and gives null while there is none, so callers test
// the result. The strip layer is handed this function, not a pointer to the task.
QZB_TaskStrip* RoomTask()
{
    LuckyFootballRoomInfo* room = g_pBandarTableInfo;
    return room ? &room->m_stTask : nullptr;
}

// The lottery balance raised by a reward, held within its 32 bits.
void AddLottery(int64_t amount)
{
    // A reference, so the assignment below changes the stored balance itself.
    int32_t& lottery = UserInfoModel::getInstance()->m_iVoucher;
    const int64_t sum = QZB_TaskStripRules::AddReward(lottery, amount);
    // The sum is limited while it is still 64 bits wide, since narrowing it first would lose the
    // high bits. A sum of 2147484000 is stored as 2147483647.
    lottery = static_cast<int32_t>(sum > INT32_MAX ? INT32_MAX : (sum < INT32_MIN ? INT32_MIN : sum));
}

} // namespace

void LuckyFootballGameView::CallbackGetDailyTask(ns_bgame_qz_game::ActGameSendDailyTaskToClient task)
{
    // A repeated message replaces the strip; without this the old one would stay on the screen
    // under the new one.
    if (m_pTaskLayer)
        m_pTaskLayer->removeFromParent();
    QZB_TaskStripLayer::Model model;
    model.gameId = kGameId;
    model.finishLine = kTaskDoneLine;
    model.task = &RoomTask;
    m_pTaskLayer = QZB_TaskStripLayer::create(model);
    m_pTaskLayer->SetOwner(this);
    eng::Node* root = m_pRootNode ? m_pRootNode : getChildByName("rootNode");
    eng::Node* anchor = m_pImgRightTop ? static_cast<eng::Node*>(m_pImgRightTop)
                                       : (root ? root->getChildByName("imgRightTop") : nullptr);
    // The anchor's position is in its parent's space, so the parent converts it. With no anchor
    // the corner is (0, 0) and only the offset places the strip.
    const eng::Vec2 corner = anchor && anchor->getParent()
                                 ? anchor->getParent()->convertToWorldSpace(anchor->getPosition())
                                 : eng::Vec2();
    m_pTaskLayer->setPosition(convertToNodeSpace(corner + kTaskOffset));
    addChild(m_pTaskLayer, kTaskZOrder);

    TKByteReader reader(task.bytes, sizeof task.bytes);
    const int32_t taskId = reader.i32(12);
    // An id below 1, or a 1 at byte 16, hides the new strip before anything is written to the
    // room's task.
    if (taskId < 1 || reader.i32(16) == 1) {
        m_pTaskLayer->setVisible(false);
        return; // the room model keeps its task
    }
    m_pTaskLayer->setVisible(true);
    QZB_TaskStrip* strip = RoomTask();
    if (!strip)
        return;
    strip->iTaskID = taskId;
    strip->llAmountN = reader.i64(216);
    strip->llAmountM = reader.i64(224);
    // The length passed is what remains behind byte 20, so the range ends with the packet.
    QZB_TaskStripRules::SetText(*strip, task.bytes + kTaskTextAt, sizeof task.bytes - kTaskTextAt);
    m_pTaskLayer->UpdateProgressInfo();
}

// Uses m_pTaskLayer unchecked: both callers here test it first. The task's text is not written on
// this path, only its id and amounts.
void LuckyFootballGameView::TakeUserDailyTask(int taskId)
{
    if (taskId <= 0) {
        m_pTaskLayer->setVisible(false);
        return;
    }
    QZB_TaskStrip* strip = RoomTask();
    if (!strip)
        return;
    const VexaDailyTaskInfo task = UserInfoModel::getInstance()->GetDailyTask(taskId);
    strip->iTaskID = task.iTaskID;
    strip->llAmountN = task.iProgress;
    strip->llAmountM = task.iTarget;
    m_pTaskLayer->UpdateProgressInfo();
}

void LuckyFootballGameView::CallbackGetNewDailyTask(int taskId)
{
    if (!m_pTaskLayer)
        return;
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("EVENT_GET_DAILY_TASK_INFO", nullptr);
    TakeUserDailyTask(taskId);
}

// Same refresh as for a new task, but without sending the event.
void LuckyFootballGameView::CallbackUpdateDailyTask(int taskId)
{
    if (m_pTaskLayer)
        TakeUserDailyTask(taskId);
}

void LuckyFootballGameView::CallBackRefreshTaskInfo()
{
    QZB_TaskStrip* strip = RoomTask();
    if (!m_pTaskLayer || !strip)
        return;
    // Balanced by the -1 at the end, with no return in between. A reward takes a further hold
    // inside, which outlasts this method.
    HoldMessages(1);
    if (QZB_TaskStripRules::HasTask(*strip)) {
        m_pTaskLayer->setVisible(true);
        m_pTaskLayer->UpdateProgressInfo();
        m_pTaskLayer->ShowAllFinishText(strip->iValueF == 1);
        // The lottery balance is raised here and not when the pop-up closes, so a pop-up that has
        // to wait does not delay the amount.
        if (strip->iKind == QZB_TaskStripRules::kStateCompleted) {
            if (strip->iValueA == kRewardKindLottery)
                AddLottery(strip->iValueB);
            // One hold stays taken until the reward has flown (type 7), however many come.
            if (!m_bTaskRewardShow || m_uTaskRewardGeneration != HoldGeneration()) {
                // Taken again if the generation has moved on, because the earlier hold went with
                // it. A hold of generation 4 does not count in generation 5, but a second reward
                // within 4 adds none.
                HoldMessages(1);
                m_uTaskRewardGeneration = HoldGeneration();
            }
            m_bTaskRewardShow = true;
            if (m_bSeriesEnd)
                m_bTaskRewardWaiting = true; // shown when the series' coins have flown
            else
                ShowGetRewardLayer();
        }
        SendTaskLog();
    }
    HoldMessages(-1);
}

void LuckyFootballGameView::SendTaskLog()
{
    // No event name means that nothing is logged and the detail layer is not opened either. The
    // caller here has already tested m_pTaskLayer.
    const QZB_TaskStrip* strip = RoomTask();
    const char* event = strip ? QZB_TaskStripRules::LogEvent(*strip) : nullptr;
    if (!event)
        return;
    if (strip->iKind == QZB_TaskStripRules::kStateStarted)
        m_pTaskLayer->OpenDetailLayer();
    int32_t value = 0;
    if (QZB_TaskStripRules::LogValue(*strip, value))
        HttpMgr::getInstance()->SendBehaviourLog(event, kTaskLogCategory, kGameId, value, 0, "", "", "", "", "");
}

// Raises the strip and the effect for the reward; both keep that order until TaskRewardFlown puts
// them back.
void LuckyFootballGameView::ShowGetRewardLayer()
{
    if (m_pTaskLayer)
        m_pTaskLayer->setLocalZOrder(kTaskRewardZOrder);
    if (m_pEffect)
        m_pEffect->setLocalZOrder(kEffectRewardZOrder);
    eng::log("ShowTaskReward");
    const QZB_TaskStrip* strip = RoomTask();
    BackendLobbyServices::RewardPopUp reward;
    reward.kind = kRewardKindTask;
    // Rewards of another kind still get the pop-up, with an empty item list.
    if (strip && strip->iValueA == kRewardKindLottery) {
        QZPropInfo item;
        item.m_iPropId = kLotteryItem;
        item.m_lPropNum = strip->iValueB;
        reward.items.push_back(item);
    }
    reward.zOrder = kRewardPopUpZOrder;
    reward.autoCloseSeconds = 2;
    // The callback holds a counted reference, so the view lives at least as long as the callback
    // does.
    eng::RefPtr<LuckyFootballGameView> self(this);
    // The reward's flight to the coins ends in type 7.
    reward.closed = [self] {
        // With no effect layer there is no flight to wait for, so its end is reported directly.
        if (self->m_pEffect)
            self->m_pEffect->PlayGetTaskReward(self->m_vGoldPos);
        else
            self->CallBackGameAni(kAniTaskReward, 0);
    };
    BackendLobbyServices::ShowReward(this, reward);
}

void LuckyFootballGameView::ShowWaitingTaskReward()
{
    if (!m_bTaskRewardWaiting)
        return;
    // Cleared before the pop-up, because TaskRewardFlown keeps the hold for as long as this is
    // set.
    m_bTaskRewardWaiting = false;
    ShowGetRewardLayer();
}

void LuckyFootballGameView::TaskRewardFlown()
{
    if (m_pTaskLayer)
        m_pTaskLayer->setLocalZOrder(kTaskZOrder);
    if (m_pEffect)
        m_pEffect->setLocalZOrder(kEffectZOrder);
    // The order is restored above in any case, but the hold stays while a reward is still waiting
    // to be shown.
    if (!m_bTaskRewardShow || m_bTaskRewardWaiting)
        return;
    m_bTaskRewardShow = false;
    // A reconnect since the hold was taken has let it go already.
    if (m_uTaskRewardGeneration == HoldGeneration())
        HoldMessages(-1);
}

} // namespace ns_lucky_football
