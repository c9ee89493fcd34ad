// Daily tasks, bingo progress and level-ups reported by the game server during a match.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sstream>

#include "backend/HttpMgr.h"
#include "backend/BackendLobbyServices.h"
#include "backend/UserInfoModel.h"
#include "engine/base/Log.h"
#include "framework/BaseFunc.h"
#include "framework/QZGameBaseText.h"
#include "framework/TKByteReader.h"
#include "games/table_frame/BingoTaskMessage.h"
#include "games/table_frame/DailyTaskRecord.h"
#include "games/table_frame/GameLobbyServices.h"
#include "games/table_frame/TableMessageReader.h"
#include "games/table_frame/QZA_GameView.h"
#include "scene/SceneServices.h"

namespace {

// Serves both to prevent a second window and to find the open one, so the layer must be added to
// this view under exactly this name.
constexpr const char* kDailyTaskLayerName = "LobbyDailyTaskLayer";
constexpr std::size_t kTaskRecordSize = tablemsg::kDailyTaskRecordSize;
constexpr std::size_t kRewardTasks = 88; // the records of 0xFFAC, their count just before
constexpr std::size_t kUpdateTasks = 20; // the records of 0xFFAD, their count just before
constexpr int kTextVipNeeded = 601;
constexpr int kVipOfferProduct = 9016;

using tablemsg::Reader;

// A decimal number that fills the text and fits 64 bits.
bool WholeNumber(const std::string& text, long long& value)
{
    // strtoll turns an empty text into 0 with the end pointer on the terminator, which would pass
    // the test below as a valid number.
    if (text.empty())
        return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not reset it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    value = std::strtoll(text.c_str(), &end, 10);
    // "12" passes, while "12x" stops at the x and fails. A leading sign or blank is accepted, as
    // strtoll allows both.
    return *end == '\0' && errno != ERANGE;
}

// Adds without wrapping: a sum beyond the type stops at its bound.
template <typename T>
T AddClamped(T value, long long amount)
{
    T sum;
    // The builtin checks the exact sum against T, even when amount is wider than T. With a 32-bit
    // value of 2147483647, adding 1 gives 2147483647 again. As value itself fits T, the sign of
    // amount tells which bound was passed.
    if (!__builtin_add_overflow(value, amount, &sum))
        return sum;
    return amount > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

// "kind#amount;kind#amount": items without both numbers, or with numbers beyond their width, are skipped.
std::vector<std::pair<int, long long>> RewardItems(const std::string& text)
{
    std::vector<std::pair<int, long long>> items;
    std::istringstream list(text);
    std::string item;
    while (std::getline(list, item, ';')) {
        const std::size_t hash = item.find('#');
        if (hash == std::string::npos)
            continue;
        long long kindValue = 0;
        long long amountValue = 0;
        if (!WholeNumber(item.substr(0, hash), kindValue) || !WholeNumber(item.substr(hash + 1), amountValue) ||
            kindValue < INT32_MIN || kindValue > INT32_MAX)
            continue;
        // Only coins are counted in 64 bits.
        if (kindValue != 1 && (amountValue < INT32_MIN || amountValue > INT32_MAX))
            continue;
        items.emplace_back(static_cast<int>(kindValue), amountValue);
    }
    return items;
}

// The count before `offset` and that many whole task records from it on must lie in the message.
bool TasksFit(TKByteReader& reader, std::size_t offset, const char* handler)
{
    // The count sits in the four bytes before offset, so the message must reach that far before it
    // can be read.
    if (!reader.has(0, offset)) {
        eng::log("%s: message of %zu bytes dropped", handler, reader.size());
        return false;
    }
    const int count = reader.i32(offset - 4);
    if (tablemsg::EntriesFit(reader, offset, count, static_cast<int>(kTaskRecordSize), kTaskRecordSize))
        return true;
    eng::log("%s: %d task records do not fit %zu bytes, dropped", handler, count, reader.size());
    return false;
}

// Turns a null text into an empty one, since a std::string must not be built from a null pointer.
std::string GameText(int index)
{
    const char* text = QZGameBaseText::GetText(index);
    return text ? text : "";
}

} // namespace

void QZA_GameView::OpenDailyTaskLayer()
{
    if (getChildByName(kDailyTaskLayerName))
        return;
    if (GameLobbyServices::Get().openDailyTask)
        GameLobbyServices::Get().openDailyTask(this, this);
}

void QZA_GameView::CallbackGetDailyTaskReward(int taskId)
{
    SendGetDailyTaskReward(taskId);
}

// Asks the game server for a task's reward if the player's VIP level is high enough; an equal
// level passes. Otherwise no request is sent and the UI block is lifted here, because no reply
// will come to lift it.
void QZA_GameView::SendGetDailyTaskReward(int taskId)
{
    UserInfoModel* user = UserInfoModel::getInstance();
    const VexaDailyTaskInfo task = user->GetDailyTask(taskId);
    if (user->m_iVipLevel < task.iVipLevel) {
        BaseFunc::getInstance()->unBlockUI();
        QZA_TableInfo* table = Table();
        MsgBoxAction offer;
        // Both buttons lead to the VIP gift only while a result is on show. In other states the
        // offer stays empty and the box just informs.
        if (table && table->m_iTableState == QZA_TableInfo::TABLE_RESULT) {
            offer = [this] {
                // Checked when the button is pressed, so a purchase made while the box was open is
                // taken into account.
                if (!UserInfoModel::getInstance()->HasBuyProduct(static_cast<RECHARGE_ID>(kVipOfferProduct)) &&
                    GameLobbyServices::Get().openVipGift)
                    GameLobbyServices::Get().openVipGift(this, 2);
            };
        }
        ShowBox(1, GameText(kTextVipNeeded), this, offer, offer);
        return;
    }
    // The task id fills bytes 12 to 15; the twelve bytes before it are handed over as zeros.
    char message[16] = {};
    std::memcpy(message + 12, &taskId, 4);
    SendToMain(message, kDailyTaskRewardReq, sizeof(message));
}

// Replaces the stored task list with the records of the message; a count of 0 leaves it empty. The
// caller must have passed the same offset through TasksFit, as no bounds are checked in this loop.
void QZA_GameView::TakeDailyTasks(TKByteReader& reader, std::size_t offset, int count)
{
    UserInfoModel* user = UserInfoModel::getInstance();
    user->m_vcDailyTasks.clear();
    for (int i = 0; i < count; ++i) {
        const std::size_t at = offset + static_cast<std::size_t>(i) * kTaskRecordSize;
        VexaDailyTaskInfo task = tablemsg::ReadDailyTask(reader, at);
        eng::log("taskID = [%d]", task.iTaskID);
        user->m_vcDailyTasks.push_back(task);
    }
}

// Handles the reply to a reward request. The reward text takes bytes 12 to 75, the result is at
// 76, the new task's value at 80, the record count at 84 and the records start at 88. Result 0
// credits the reward and 1 reports an expired task; the task list is replaced whatever the result.
void QZA_GameView::HandleGetDailyTaskReward(char* msg, int length)
{
    TKByteReader reader = Reader(msg, length);
    if (!TasksFit(reader, kRewardTasks, "HandleGetDailyTaskReward"))
        return;
    BaseFunc::getInstance()->unBlockUI();
    const int result = reader.i32(76);
    if (result == 1) {
        ShowBox(1, "The task has expired", this, MsgBoxAction(), MsgBoxAction());
    } else if (result == 0) {
        UserInfoModel* user = UserInfoModel::getInstance();
        QZA_PlayerNode* own = OwnPlayer();
        std::vector<QZPropInfo> rewards;
        for (const auto& item : RewardItems(reader.text(12, 64))) {
            if (item.first == 1) {
                // Coins are added to the seat alone; they reach the user model when the seat is
                // copied there, as on leaving.
                if (own)
                    own->lCoins = AddClamped(own->lCoins, item.second);
            } else if (item.first == 2) {
                if (own)
                    own->lVouchers = AddClamped(own->lVouchers, item.second);
                // Vouchers are kept in the seat and in the user model, so both are raised.
                user->m_iVoucher = AddClamped(user->m_iVoucher, item.second);
            } else {
                user->AddProp(item.first, static_cast<int32_t>(item.second));
            }
            QZPropInfo prop;
            prop.m_iPropId = item.first;
            prop.m_lPropNum = item.second;
            rewards.push_back(prop);
        }
        BackendLobbyServices::RewardPopUp reward;
        reward.kind = 3;
        reward.items = rewards;
        reward.zOrder = 1000;
        BackendLobbyServices::ShowReward(this, reward);
        RefreshMoney(1);
    }
    // The list must be replaced before the window is told, so that it finds the new tasks.
    TakeDailyTasks(reader, kRewardTasks, reader.i32(kRewardTasks - 4));
    CallbackGetNewDailyTask(reader.i32(80));
    HttpMgr::getInstance()->SendRefreshServerDailyTask();
}

// Same list replacement as after a reward, but the count is at 16 and the records start at 20. No
// reward is credited and the task window is not notified.
void QZA_GameView::HandleUpdateDailyTask(char* msg, int length)
{
    TKByteReader reader = Reader(msg, length);
    if (!TasksFit(reader, kUpdateTasks, "HandleUpdateDailyTask"))
        return;
    TakeDailyTasks(reader, kUpdateTasks, reader.i32(kUpdateTasks - 4));
    HttpMgr::getInstance()->SendRefreshServerDailyTask();
}

void QZA_GameView::CallbackGetNewDailyTask(int)
{
    // The hook is called only while the task window is open.
    eng::Node* window = getChildByName(kDailyTaskLayerName);
    if (window && GameLobbyServices::Get().onRecvGetNewDailyTask)
        GameLobbyServices::Get().onRecvGetNewDailyTask();
}

void QZA_GameView::HandlePlayerUpdateLv(char* msg, int length)
{
    TKByteReader reader = Reader(msg, length);
    // The last field read is the four bytes at 24, hence the minimum of 28.
    if (!reader.has(0, 28)) {
        eng::log("HandlePlayerUpdateLv: message of %d bytes dropped", length);
        return;
    }
    const float level = reader.f32(12);
    if (QZA_PlayerNode* own = OwnPlayer())
        own->fLevel = level;
    UserInfoModel* user = UserInfoModel::getInstance();
    user->m_fLevel = level;
    user->m_iNextLevelExp = reader.i32(24);
    const int award = reader.i32(16);
    if (award >= 1) {
        ShowGetAwardAni(0, award);
        // The award is noted on the table so that CallBackQuitGame can still credit it if the
        // player leaves.
        if (QZA_TableInfo* table = Table())
            table->m_iLevelUpAward = award;
    }
}

void QZA_GameView::ShowGetAwardAni(int kind, int amount)
{
    BackendLobbyServices::RewardPopUp reward;
    reward.kind = kind;
    reward.coins = amount;
    reward.option = 3;
    reward.zOrder = 1000;
    // The award is passed to CallBackGetAward when the popup closes, not when it opens.
    reward.closed = [this, kind, amount] { CallBackGetAward(kind, amount); };
    BackendLobbyServices::ShowReward(this, reward);
}

void QZA_GameView::HandleBingoTaskMsg(char* msg, int length) { tablemsg::HandleBingoTaskMsg(msg, length); }
