// Tasks, relief money, the recharge offer and the shop of a betting game.
#include <cstring>
#include <limits>

#include "backend/BackendLobbyServices.h"
#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "engine/base/Log.h"
#include "framework/BaseFunc.h"
#include "framework/QZGameBaseText.h"
#include "framework/TKByteReader.h"
#include "games/betting_frame/BGameLobbyServices.h"
#include "games/betting_frame/QZB_GameLogic.h"
#include "games/betting_frame/QZB_GameView.h"
#include "games/table_frame/BingoTaskMessage.h"
#include "games/table_frame/DailyTaskRecord.h"
#include "games/table_frame/GameLobbyServices.h"
#include "games/table_frame/TableMessageReader.h"
#include "scene/SceneServices.h"

namespace ns_bgame_qz_game {

namespace {

using tablemsg::Reader;

constexpr std::size_t kTaskEntrySize = tablemsg::kDailyTaskRecordSize;
// The task entries begin here, and their count sits in the 4 bytes before: at 84 for the reward
// message and at 16 for the update.
constexpr std::size_t kRewardTasksAt = 88;
constexpr std::size_t kUpdateTasksAt = 20;
constexpr int kTextVipNeeded = 601;

// Adds without wrapping: a sum beyond the type stops at its bound.
template <typename T>
T AddClamped(T value, long long amount)
{
    T sum;
    // The builtin adds exactly and reports whether the result fits T. For a 32-bit T, 2147483000
    // plus 1000 does not fit, so the bound 2147483647 is returned.
    if (!__builtin_add_overflow(value, amount, &sum))
        return sum;
    // Overflow can only happen in the direction of the amount, so its sign picks the bound.
    return amount > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

// The count at offset - 4, capped by the whole entries that fit; -1 when it is missing or negative.
int FittingTasks(TKByteReader& reader, std::size_t offset, const char* handler)
{
    // Covers the count and every fixed field before the entries, which lets the callers read those
    // without a check of their own.
    if (!reader.has(0, offset)) {
        eng::log("%s: message of %zu bytes dropped", handler, reader.size());
        return -1;
    }
    const int count = reader.i32(offset - 4);
    if (count < 0) {
        eng::log("%s: %d task entries, dropped", handler, count);
        return -1;
    }
    // The division drops an incomplete last entry. If two and a half entries follow the offset and
    // the count says 5, the result is 2.
    const int fit = static_cast<int>((reader.size() - offset) / kTaskEntrySize);
    if (count > fit)
        eng::log("%s: %d task entries capped to %d", handler, count, fit);
    return count > fit ? fit : count;
}

std::string GameText(int index)
{
    // A std::string must not be built from a null pointer, so a missing text becomes an empty one.
    const char* text = QZGameBaseText::GetText(index);
    return text ? text : "";
}

} // namespace

// ---------------------------------------------------------------- task messages

void QZB_GameView::HandleBingoTaskMsg(char* msg, int len) { tablemsg::HandleBingoTaskMsg(msg, len); }

// Replaces the account's whole task list instead of merging, so a count of 0 leaves it empty. The
// refresh request goes out in that case too.
void QZB_GameView::TakeDailyTasks(const char* msg, int len, std::size_t offset, int count)
{
    TKByteReader reader = Reader(msg, len);
    UserInfoModel* user = UserInfoModel::getInstance();
    user->m_vcDailyTasks.clear();
    for (int i = 0; i < count; ++i) {
        VexaDailyTaskInfo task = tablemsg::ReadDailyTask(reader, offset + static_cast<std::size_t>(i) * kTaskEntrySize);
        eng::log("taskID = [%d]", task.iTaskID);
        user->m_vcDailyTasks.push_back(task);
    }
    HttpMgr::getInstance()->SendRefreshServerDailyTask();
}

void QZB_GameView::HandleGetDailyTaskReward(char* msg, int len)
{
    TKByteReader reader = Reader(msg, len);
    // Has to come before the reads at 12, 76 and 80: it guarantees the first 88 bytes.
    const int count = FittingTasks(reader, kRewardTasksAt, "HandleGetDailyTaskReward");
    if (count < 0)
        return;
    // 1 reports an expired task and 0 a granted reward. With any other value nothing is shown or
    // paid, but the task list below is still taken over.
    const int result = reader.i32(76);
    if (result == 1) {
        ShowBox("The task has expired", MsgBoxAction(), MsgBoxAction(), this);
    } else if (result == 0) {
        UserInfoModel* user = UserInfoModel::getInstance();
        QZB_PlayerNode* own = Own();
        // Rewards are separated by semicolons, with id and quantity split by a hash sign. A text
        // of 1#500;2#30 adds 500 to m_llMoney, and 30 to both m_llYB and m_iVoucher.
        const std::vector<QZPropInfo> items = BaseFunc::ConvertRewardStringToVec(reader.text(12, 64), ";", "#");
        for (const QZPropInfo& item : items) {
            if (item.m_iPropId == 1) {
                own->m_llMoney = AddClamped(own->m_llMoney, item.m_lPropNum);
            } else if (item.m_iPropId == 2) {
                own->m_llYB = AddClamped(own->m_llYB, item.m_lPropNum);
                // The same balance is kept in the room node and in the account model, so both are
                // raised together to stay equal.
                user->m_iVoucher = AddClamped(user->m_iVoucher, item.m_lPropNum);
            } else if (item.m_lPropNum >= std::numeric_limits<int32_t>::min() &&
                       item.m_lPropNum <= std::numeric_limits<int32_t>::max()) {
                // AddProp is given an int, so a quantity outside the 32-bit range is skipped
                // instead of being cut to a wrong number.
                user->AddProp(item.m_iPropId, static_cast<int>(item.m_lPropNum));
            }
        }
        BackendLobbyServices::RewardPopUp reward;
        reward.kind = 3;
        reward.items = items;
        reward.zOrder = kRewardZOrder;
        BackendLobbyServices::ShowReward(this, reward);
        // Comes after the loop, so the screen picks up the total of all items at once.
        RefreshMoney(1);
    }
    TakeDailyTasks(msg, len, kRewardTasksAt, count);
    // The hook runs after the list was replaced, so an override can look the new task up in the
    // account model.
    CallbackGetNewDailyTask(reader.i32(80));
}

void QZB_GameView::HandleUpdateDailyTask(char* msg, int len)
{
    TKByteReader reader = Reader(msg, len);
    const int count = FittingTasks(reader, kUpdateTasksAt, "HandleUpdateDailyTask");
    if (count < 0)
        return;
    TakeDailyTasks(msg, len, kUpdateTasksAt, count);
    CallbackUpdateDailyTask(reader.i32(12));
}

void QZB_GameView::HandleGetDailyTask(char* msg, int len)
{
    ActGameSendDailyTaskToClient copy{};
    // The null test has to come first, and the size test makes the fixed-length copy below stay
    // inside the message.
    if (!msg || len < static_cast<int>(sizeof copy.bytes)) {
        eng::log("HandleGetDailyTask: message of %d bytes dropped", len);
        return;
    }
    std::memcpy(copy.bytes, msg, sizeof copy.bytes);
    CallbackGetDailyTask(copy);
}

void QZB_GameView::CallbackGetDailyTaskReward(int taskId) { SendGetDailyTaskReward(taskId); }

void QZB_GameView::SendGetDailyTaskReward(int taskId)
{
    UserInfoModel* user = UserInfoModel::getInstance();
    const VexaDailyTaskInfo task = user->GetDailyTask(taskId);
    // The VIP level is compared locally first. Nothing is sent on this path, so no answer will
    // come, and the block on the interface is lifted here before the box appears.
    if (user->m_iVipLevel < task.iVipLevel) {
        BaseFunc::getInstance()->unBlockUI();
        ShowBox(GameText(kTextVipNeeded), MsgBoxAction(), MsgBoxAction(), this);
        return;
    }
    char msg[16] = {};
    // The payload follows 12 bytes left zero for the head, which makes 16 bytes in all.
    std::memcpy(msg + 12, &taskId, 4);
    SendToMain(msg, kDailyTaskRewardReq, sizeof msg);
}

// ---------------------------------------------------------------- money

void QZB_GameView::OnRecvRechargeSuccess(eng::EventCustom*)
{
    // The account's coins are shown at once, while the request that follows brings the server's
    // figure, which HandleRefreshUserInfo then writes over this one.
    Own()->m_llMoney = UserInfoModel::getInstance()->m_lCoins;
    SendRefreshUserInfo(2);
    RefreshMoney(0);
}

void QZB_GameView::CallBackGetAward(int kind, long long amount)
{
    if (kind == 1)
        CallBackRefreshMoney(amount);
}

// The amount is ignored on purpose of the flow: the balance is not raised here but requested from
// the server, so a reward already credited is not counted twice.
void QZB_GameView::CallBackRefreshMoney(long long)
{
    SendRefreshUserInfo(1);
    RefreshMoney(1);
    UpdateLobbyUserInfo(Own(), 0);
}

void QZB_GameView::ShowGetAwardAni(int kind, int amount)
{
    BackendLobbyServices::RewardPopUp reward;
    reward.kind = kind;
    reward.coins = amount;
    reward.option = 3;
    reward.zOrder = kRewardZOrder;
    // Runs when the window closes and captures this view, which must therefore still exist at that
    // moment.
    reward.closed = [this, kind, amount] { CallBackGetAward(kind, amount); };
    BackendLobbyServices::ShowReward(this, reward);
}

void QZB_GameView::SelfBankrupt()
{
    // Zero means relief can be had; any other value leads to the recharge offer instead.
    if (BGameLobbyServices::IfCanGetRelief() != 0) {
        HttpMgr::getInstance()->RefreshClientUserInfo();
        CallBackShowChargeLayer();
        return;
    }
    // The block stays up while the relief request is under way, and CallBackAsyncHttpRes lifts it
    // when the reply arrives.
    BaseFunc::getInstance()->BlockUI(10);
    HttpMgr::getInstance()->RefreshClientUserInfo();
    SendRefreshUserInfo(3);
    HttpMgr::getInstance()->SendGetReliefReq(this);
}

void QZB_GameView::CallBackAsyncHttpRes(char* reply, int len, char* url, int msgType, int code)
{
    TKGameLayer::CallBackAsyncHttpRes(reply, len, url, msgType, code);
    eng::log("QZB_GameView CallBackAsyncHttpRes iMsgType[%x] ", msgType);
    if (msgType != kReliefMsgType || code != 0)
        return;
    // Lifted before the reply is examined, so a short reply or a refusal does not leave the
    // interface blocked.
    BaseFunc::getInstance()->unBlockUI();
    TKByteReader reader = Reader(reply, len);
    if (!reader.has(0, 4)) {
        eng::log("QZB_GameView CallBackAsyncHttpRes: reply of %d bytes dropped", len);
        return;
    }
    // The first 4 bytes hold the status. Anything but 0 is a refusal, with the error text filling
    // the rest of the reply; a reply of exactly 4 bytes has no text.
    if (reader.i32(0) != 0) {
        const std::string error = len > 4 ? reader.text(4, static_cast<std::size_t>(len - 4)) : std::string();
        eng::log("QZB_GameView CallBackAsyncHttpRes pError[%s] ", error.c_str());
        return;
    }
    // A granted reply needs 12 bytes: status, remaining count at 4 and amount at 8. With 5000
    // coins, a reply of 0, 2, 1000 leaves 2 in m_iReliefLeft and 6000 coins.
    if (!reader.has(0, 12)) {
        eng::log("QZB_GameView CallBackAsyncHttpRes: relief reply of %d bytes dropped", len);
        return;
    }
    UserInfoModel* user = UserInfoModel::getInstance();
    const int amount = reader.i32(8);
    user->m_iReliefLeft = reader.i32(4);
    user->m_lCoins = AddClamped(user->m_lCoins, amount);
    user->SetFlagOne(kReliefTakenBit, true);
    CallbackGetReliefMoney(amount);
}

// The amount is already in the account's coins, so this only presents it. Closing the window
// reports kind 1, which leads through CallBackRefreshMoney to a request for the server's balance.
void QZB_GameView::CallbackGetReliefMoney(long long amount)
{
    HttpMgr::getInstance()->SendBehaviourLog("alms_pop", 22, 100, 0, 0, "", "", "", "", "");
    BackendLobbyServices::RewardPopUp reward;
    reward.kind = 1;
    reward.coins = amount;
    reward.option = 3;
    reward.zOrder = kWindowZOrder;
    reward.closed = [this, amount] { CallBackGetAward(1, amount); };
    BackendLobbyServices::ShowReward(this, reward);
}

void QZB_GameView::CallBackShowChargeLayer()
{
    // Keeps a second offer from opening while the first, or the shop behind it, is still open.
    if (m_iRechargeOpen == 1)
        return;
    // Done before the check, so an override of CheckCanRecharge can rely on the current figures in
    // the lobby record.
    UpdateLobbyUserInfo(Own(), 0);
    if (!CheckCanRecharge())
        return;
    // Set before the layer is requested. If the callback ran during that call and cleared the
    // flag, setting it afterwards would leave it at 1 and block later offers.
    m_iRechargeOpen = 1;
    SendRefreshUserInfo(3);
    GameLobbyServices::ShowGiftRechargeLayer(
        0,
        [this](bool offered) {
            // True means the gift offer took the place of the shop, so the flag is released at
            // once. Otherwise the shop opens and the flag stays 1 until CallBackCloseShop.
            if (offered) {
                m_iRechargeOpen = 0;
                return;
            }
            // The service is a replaceable function and may be unset, hence the test before the
            // call.
            if (GameLobbyServices::Get().openShop)
                GameLobbyServices::Get().openShop(this, this);
            HttpMgr::getInstance()->SendBehaviourLog("store_pop", 5, 999, 5, 0, "", "", "", "", "");
        },
        true, this);
}

// The result values of the shop are not used; closing it in any way allows the next offer.
void QZB_GameView::CallBackCloseShop(int, int, int, int) { m_iRechargeOpen = 0; }

void QZB_GameView::NextSendWebRefreshUserInfo(eng::Ref*) { HttpMgr::getInstance()->RefreshClientUserInfo(); }

} // namespace ns_bgame_qz_game
