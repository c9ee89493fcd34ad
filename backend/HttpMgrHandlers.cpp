// Readers of the list-shaped replies: each fills a list of the user or data model, raises or
// lowers a red dot and posts the event of the windows that show it.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "backend/BackendLobbyServices.h"
#include "backend/DataModel.h"
#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/HttpReplyReader.h"
#include "backend/UserInfoModel.h"
#include "backend/WebRecord.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"

namespace {

// Turns the list-shaped web replies into model data. The handlers wrap the raw bytes in an
// HttpReplyReader, check that the fixed head is there and that the result is 0, cut the announced
// count to what the reply holds, and walk fixed-size records by byte offset. Results land in the
// shared UserInfoModel, DataModel and GameConfModel. Red dots and events go out after the model is
// filled, so that listeners read the new values. ReadInviteTask and ReadDailyTask check no bounds
// themselves: the caller must have made sure that the record fits.
constexpr std::size_t kPropEntrySize = 188;
constexpr std::size_t kBoughtProductSize = 36;
constexpr std::size_t kSignSlotSize = 28;
constexpr std::size_t kRechargeSlotSize = 32;
constexpr std::size_t kGameInfoSize = 32;
constexpr int kWheelSlots = 10;

UserInfoModel* user() { return UserInfoModel::getInstance(); }

// A text without leading digits gives 0 and an overflow is held at the 64-bit ends. Unlike
// ReadNumberText, nothing is logged.
long long number(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

// The n-th number of a text of numbers joined by "#" (0 when missing).
long long hashNumber(const std::string& text, std::size_t index)
{
    // With "3#2500", index 0 gives 3 and index 1 gives 2500.
    const std::vector<std::string> parts = BaseFunc::stringSplit(text, "#");
    return index < parts.size() ? number(parts[index]) : 0;
}

std::string failureLine(const char* name, int result, HttpReplyReader& reply)
{
    // On a failed reply the bytes after the 4-byte result are read as the server's message text.
    return std::string(name) + " Error[" + std::to_string(result) + "]  [" + reply.tailText(4) + "]";
}

// True for a reply with result 0; a failure is logged under `name` (nothing for a reply too
// short for its result).
bool succeeded(HttpReplyReader& reply, const char* name, HttpMgr* mgr)
{
    // A true result proves just the first four bytes, so callers still check the range of the
    // fields they read afterwards.
    if (!reply.has(0, 4))
        return false;
    const int result = reply.i32(0);
    if (result != 0)
        mgr->FormatLog(failureLine(name, result, reply));
    return result == 0;
}

// Orders state 1, then 0, then the rest; equal states by order key, smaller first.
int inviteWeight(int state) { return state == 1 ? 200 : (state == 0 ? 100 : 0); }

int32_t clampedInt(long long value)
{
    // The limits are compared in 64 bits before the cast: 3,000,000,000 becomes 2,147,483,647
    // instead of wrapping to a negative number.
    return static_cast<int32_t>(std::max<long long>(INT32_MIN, std::min<long long>(INT32_MAX, value)));
}

// Counts of one game added into another's.
void addGameInfo(WebUserGameInfo& into, const WebUserGameInfo& from)
{
    // The sums stop at the end of the type instead of wrapping. Coins are kept as text, so they
    // are parsed, added and written back. The game id of `into` is left alone, which is why
    // HandleGetUserGameInfo sets it itself.
    into.iPlayNum = SaturatingAdd(into.iPlayNum, from.iPlayNum);
    into.iWinNum = SaturatingAdd(into.iWinNum, from.iWinNum);
    WebRecord::SetField(into.szWinCoins,
                        std::to_string(SaturatingAdd<long long>(number(into.szWinCoins), number(from.szWinCoins))));
}

// Rotates a wheel of ten slots so that it starts at `index`.
template <typename T>
void rotateWheel(std::vector<T>& slots, int index)
{
    // The caller must pass ten slots and an index that is not negative. With index 3, slots 3 to 9
    // move to places 0 to 6 and slots 0 to 2 follow at 7 to 9. A second vector is needed because
    // an overwritten slot would still have to be read later.
    std::vector<T> turned(slots.size());
    for (int k = 0; k < kWheelSlots; ++k)
        turned[static_cast<std::size_t>(k)] = slots[static_cast<std::size_t>((index + k) % kWheelSlots)];
    slots.swap(turned);
}

} // namespace

void HttpMgr::HandleVIPRankInfo(const char* res, int len)
{
    HttpReplyReader reply(res, len);
    // A short or failed reply returns before the clear, so the list from the last good reply stays
    // in place.
    if (!reply.has(0, 8) || reply.i32(0) != 0)
        return;
    DataModel* data = DataModel::getInstance();
    data->m_vcVipRank.clear();
    const int count = reply.fitCount(reply.i32(4), 8, LobbyRankInfo::kSize);
    if (count == 0)
        return;
    for (int i = 0; i < count; ++i) {
        LobbyRankInfo info;
        // The record is copied byte for byte, so LobbyRankInfo must keep the wire layout. The cut
        // count keeps the copy inside the reply.
        std::memcpy(&info, res + 8 + static_cast<std::size_t>(i) * LobbyRankInfo::kSize, LobbyRankInfo::kSize);
        data->m_vcVipRank.push_back(info);
    }
    // The stamp is set only when records were stored, and before the event, so a listener sees the
    // list and its time together.
    data->m_iVipRankTime = static_cast<int32_t>(eng::Clock::getInstance().nowTimeT());
    PostEvent("EVENT_GET_RANK_INFO");
}

long long HttpMgr::ReadNumberText(const std::string& text, const char* what)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    // The standard conversion: leading digits count, what follows them does not; out of range
    // is held at the end of the type.
    const long long value = std::strtoll(begin, &end, 10);
    // strtoll leaves `end` at `begin` when it finds no digits, which tells a missing number from a
    // real 0. "12abc" gives 12 without a log line, while "abc" is logged and gives 0.
    if (end == begin) {
        eng::log("[framework][HttpMgr] %s [%s] is not a number, read as 0", what, text.c_str());
        return 0;
    }
    return value;
}

InvitationActTaskClient HttpMgr::ReadInviteTask(HttpReplyReader& reply, std::size_t at)
{
    // The fields lie back to back: title at 16 (128 bytes), two number texts at 144 and 164 (20
    // bytes each), the reward pair at 184 and the state at 316, which ends the record at 320. The
    // number at offset 12 is not read here; HandleGetInvitationActInfo uses it to sort out the
    // referrer's task.
    InvitationActTaskClient task;
    task.iTaskID = reply.i32(at);
    task.iOrder = reply.i32(at + 4);
    task.strTitle = reply.textAt(at + 16, 128);
    WebRecord::SetField(task.szNumber1, reply.textAt(at + 144, 20));
    WebRecord::SetField(task.szNumber2, reply.textAt(at + 164, 20));
    // The 132 bytes up to the state hold type and amount joined by "#": "7#500" gives 7 in
    // lNumber3 and 500 in lNumber4. A part that is missing from the split gives 0 without a log
    // line.
    const std::vector<std::string> pair = BaseFunc::stringSplit(reply.textAt(at + 184, 316 - 184), "#");
    task.lNumber3 = pair.size() > 0 ? ReadNumberText(pair[0], "invite task reward type") : 0;
    task.lNumber4 = pair.size() > 1 ? ReadNumberText(pair[1], "invite task reward") : 0;
    task.iState = reply.i32(at + 316);
    // Shown counts of the rows.
    task.iCount = clampedInt(ReadNumberText(task.szNumber1, "invite task progress"));
    task.iTarget = clampedInt(ReadNumberText(task.szNumber2, "invite task target"));
    WebRecord::SetField(task.szText, task.strTitle);
    return task;
}

void HttpMgr::SortInviteTasks(std::vector<InvitationActTaskClient>& tasks)
{
    // The heavier weight goes first, then the smaller order key. States 0, 1 and 2 with order keys
    // 1, 9 and 0 end up as 1, 0, 2. The sort is stable, so rows equal in both keep the order in
    // which they were added.
    std::stable_sort(tasks.begin(), tasks.end(), [](const InvitationActTaskClient& a, const InvitationActTaskClient& b) {
        const int wa = inviteWeight(a.iState);
        const int wb = inviteWeight(b.iState);
        return wa != wb ? wa > wb : a.iOrder < b.iOrder;
    });
}

void HttpMgr::HandleGetInvitationActInfo(const char* res, int len)
{
    HttpReplyReader reply(res, len);
    // The head is 188 bytes long, its last field being the task count at 184. Nothing in the model
    // changes unless the whole head is there and the result is 0.
    if (!reply.has(0, 188) || reply.i32(0) != 0)
        return;
    UserInfoModel* model = user();
    model->m_iInviteValue = reply.i32(4);
    for (int i = 0; i < 4; ++i)
        model->m_iInviteValues[i] = reply.i32(136 + 4 * static_cast<std::size_t>(i));
    model->m_iInviteSwitch = reply.i32(152);
    WebRecord::SetField(model->m_szInviteCode, reply.textAt(156, 12));
    WebRecord::SetField(model->m_szInviteCode2, reply.textAt(168, 12));
    model->m_iInviteGuideStep = reply.i32(180);
    // The announced count is kept next to the cut one because the closing number after the tasks
    // can be located only when both agree.
    const int wanted = reply.i32(184);
    const int count = reply.fitCount(wanted, 188, kInviteTaskSize);
    model->m_vcInviteTasks.clear();
    for (int i = 0; i < count; ++i) {
        const std::size_t at = 188 + static_cast<std::size_t>(i) * kInviteTaskSize;
        InvitationActTaskClient task = ReadInviteTask(reply, at);
        // Kind 2 is the referrer's task, which is kept apart from the rows of the list. If several
        // arrive, the last one stays.
        if (reply.i32(at + 12) == 2) {
            model->m_stReferrerTask = task;
            model->m_iReferrerTaskState = task.iState;
        } else {
            model->m_vcInviteTasks.push_back(task);
        }
    }
    // The closing number sits right behind the last task: with two tasks it is at 188 + 2 * 320 =
    // 828.
    const std::size_t closingAt = 188 + static_cast<std::size_t>(count) * kInviteTaskSize;
    // With a cut count this offset would not be the end of the announced tasks, so the stored
    // value is left as it was. A negative announced count is compared as 0.
    if (count == std::max(wanted, 0) && reply.has(closingAt, 4))
        model->m_iInviteValue2 = reply.i32(closingAt);
    // Sorted before the event goes out, since listeners may draw the rows straight from the model.
    SortInviteTasks(model->m_vcInviteTasks);
    PostEvent("EVENT_GET_INVITE_ACT_INFO");
    PostRedPoint(1105, model->IfShowInviteActRedPoint());
}

void HttpMgr::HandleGetPropInfo(const char* res, int len)
{
    HttpReplyReader reply(res, len);
    if (!reply.has(0, 8) || reply.i32(0) != 0)
        return;
    UserInfoModel* model = user();
    const int count = reply.fitCount(reply.i32(4), 8, kPropEntrySize);
    for (int i = 0; i < count; ++i) {
        // Entries start behind the result and the count: entry 2 is at 8 + 2 * 188 = 384.
        const std::size_t at = 8 + static_cast<std::size_t>(i) * kPropEntrySize;
        VexaPropInfo prop;
        prop.iPropID = reply.i32(at);
        prop.iExpireTime = reply.i32(at + 24);
        // These two ids depend on the VIP level: at level 0 the entry is skipped, otherwise it is
        // kept and the server's expiry is replaced by -1. The user's level must therefore be in
        // the model before this reply is read.
        if (prop.iPropID == 501 || prop.iPropID == 301) {
            if (model->m_iVipLevel == 0)
                continue;
            prop.iExpireTime = -1;
        }
        prop.iCount = reply.i32(at + 4);
        prop.iBuyType = reply.i32(at + 8);
        prop.iValue = reply.i32(at + 16);
        prop.iDuration = reply.i32(at + 20);
        prop.strPriceInfo = reply.textAt(at + 28, 127);
        prop.stConf = GameConfModel::getInstance()->GetPropInfoByID(prop.iPropID);
        model->m_vcProps.push_back(prop);
    }
}

void HttpMgr::HandleUseProp(const char* res, int len)
{
    HttpReplyReader reply(res, len);
    if (!reply.has(0, 16) || reply.i32(0) != 0)
        return;
    UserInfoModel* model = user();
    const int action = reply.i32(4);
    const int propId = reply.i32(8);
    const int expiry = reply.i32(12);
    // Action 1 puts the prop on; any other action takes it off. Both ways go on to the chat hook,
    // the event and the user refresh below.
    if (action != 1) {
        model->RemoveEquippedProp(propId);
    } else {
        const VexaPropConf conf = GameConfModel::getInstance()->GetPropInfoByID(propId);
        if (conf.prop_type == VEXA_PROP_CARD) {
            model->RemoveNewPropCard(propId);
            // A card is handled under two ids: it leaves the new cards under its own id, while the
            // time and the pop-up use prop_id_ori, the id from its configuration.
            model->SetPropTime(conf.prop_id_ori, expiry);
            BackendLobbyServices::RewardPopUp reward;
            reward.kind = 4;
            reward.zOrder = 300;
            QZPropInfo item;
            item.m_iPropId = conf.prop_id_ori;
            item.m_lPropNum = 1;
            // A positive expiry is a point in server time and is turned into the seconds left:
            // 1,000,600 at server time 1,000,000 gives 600. Zero and negative values are passed on
            // unchanged. The subtraction is done in 64 bits and held to 32 below.
            const long long left =
                expiry >= 1 ? static_cast<long long>(expiry) - BaseFunc::getInstance()->GetCurrentServerTime() : expiry;
            item.m_iExtValue = static_cast<int32_t>(std::clamp<long long>(left, INT32_MIN, INT32_MAX));
            reward.items.push_back(item);
            BackendLobbyServices::ShowReward(eng::Director::getInstance()->getRunningScene(), reward);
            // Asked after RemoveNewPropCard, so the card just used no longer counts. The dot stays
            // while another new card is left.
            if (!model->IfHaveNewPropCard())
                PostRedPoint(1106, false);
        }
        model->AddEquippedProp(propId);
    }
    // The hook is optional. It is called after the equip or removal above, so that it gets the
    // bubble and frame as they are now.
    if (BackendLobbyServices::Get().sendToChatUpdateUserShowPropID)
        BackendLobbyServices::Get().sendToChatUpdateUserShowPropID(model->m_iEquippedBubble, model->m_iEquippedFrame);
    PostEvent("EVENT_USE_PROP");
    BaseLogic::getInstance()->DispatchRefreshUserinfoEvent();
}

void HttpMgr::HandleGetTimeSaleGift(const char* res, int len)
{
    HttpReplyReader reply(res, len);
    if (!reply.has(0, 12) || reply.i32(0) != 0)
        return;
    // A local copy, because the event carries its address. The pointer is good only during the
    // dispatch, so a listener must copy the id if it needs it later.
    int offerId = reply.i32(4);
    user()->m_mapSaleGiftExpireTime[offerId] = reply.i32(8);
    PostEvent("EVENT_GET_NEW_TIME_SALE_GIFT", &offerId);
}

void HttpMgr::HandleBuyProductInfo(const char* res, int len)
{
    HttpReplyReader reply(res, len);
    if (!reply.has(0, 8) || reply.i32(0) != 0)
        return;
    UserInfoModel* model = user();
    model->m_vcBuyProducts.clear();
    const int count = reply.fitCount(reply.i32(4), 8, kBoughtProductSize);
    // Without products the dot is lowered directly; the model is asked only when there is a list
    // to judge.
    if (count == 0) {
        PostRedPoint(1107, false);
        return;
    }
    for (int i = 0; i < count; ++i) {
        BuyProductInfo product;
        // BuyProductInfo must match the 36-byte wire record, since the bytes are copied without
        // any conversion.
        std::memcpy(&product, res + 8 + static_cast<std::size_t>(i) * kBoughtProductSize, kBoughtProductSize);
        model->m_vcBuyProducts.push_back(product);
    }
    PostRedPoint(1107, model->IfShowShopRedPoint());
}

void HttpMgr::HandleGetSigninZpConfigs(const char* res, int len)
{
    UserInfoModel* model = user();
    // The reset comes before the checks on purpose of the contract with DispatchReply: it
    // announces the wheel whatever the result, so a failed or short reply must show an empty wheel
    // and not the last one.
    model->m_bSigninTurntableUsed = false;
    model->m_iTurntableEndTime = 0;
    model->m_iSigninTurntableID = 0;
    model->m_vcSigninRewardType.clear();
    model->m_vcSigninRewardNum.clear();
    HttpReplyReader reply(res, len);
    if (!reply.has(0, 20) || reply.i32(0) != 0)
        return;
    model->m_bSigninTurntableUsed = reply.i32(4) != 0;
    model->m_iTurntableEndTime = reply.i32(8);
    model->m_iSigninTurntableID = reply.i32(12);
    // The slots begin at 24, four bytes behind the count; the bytes at 20 to 23 are not read.
    const int count = reply.fitCount(reply.i32(16), 24, kSignSlotSize);
    for (int i = 0; i < count; ++i) {
        const std::size_t at = 24 + static_cast<std::size_t>(i) * kSignSlotSize;
        model->m_vcSigninRewardType.push_back(reply.i32(at));
        // Types and amounts are two parallel lists. Both get one element per slot, so the same
        // index means the same slot in each.
        model->m_vcSigninRewardNum.push_back(number(reply.textAt(at + 4, kSignSlotSize - 4)));
    }
    // Both wheels share red dot 1108, so either handler asks the model about awards instead of
    // deciding from its own reply.
    PostRedPoint(1108, model->HaveTurnTableAward());
}

void HttpMgr::HandleGetRechargeZpConfigs(const char* res, int len)
{
    HttpReplyReader reply(res, len);
    // A reply too short for its result is logged as -1 and then treated like a failure, after the
    // wheel has been emptied.
    const int result = reply.has(0, 4) ? reply.i32(0) : -1;
    FormatLog("HandleGetRechargeZpConfigs   [" + std::to_string(result) + "]");
    UserInfoModel* model = user();
    model->m_iRechargeSpinCount = 0;
    model->m_vcRechargeRewardType.clear();
    model->m_vcRechargeRewardNum.clear();
    model->m_llTurntableJackpot = 0;
    // -1 means that there is no current slot, and the wheel is then not turned.
    model->iLastPosition = -1;
    model->m_iRechargeTurntableID = 0;
    if (result != 0 || !reply.has(0, 40))
        return;
    model->m_iRechargeSpinCount = reply.i32(4);
    // The current slot counts from 1 (held at the bottom of the range).
    model->iLastPosition = static_cast<int32_t>(std::max<long long>(INT32_MIN, reply.i32(8) - 1LL));
    model->m_iRechargeTurntableID = reply.i32(12);
    // The jackpot is the second number of the text, so "1#9000" gives 9000. It must be read before
    // the slots, because jackpot slots take their amount from it.
    model->m_llTurntableJackpot = hashNumber(reply.textAt(16, 20), 1);
    const int count = reply.fitCount(reply.i32(36), 44, kRechargeSlotSize);
    for (int i = 0; i < count; ++i) {
        const std::size_t at = 44 + static_cast<std::size_t>(i) * kRechargeSlotSize;
        // A slot with flag 1 is the jackpot: it is stored with type 0 and the shared jackpot
        // amount, and its own type and number text are ignored.
        const bool jackpot = reply.i32(at + 24) == 1;
        model->m_vcRechargeRewardType.push_back(jackpot ? 0 : reply.i32(at));
        model->m_vcRechargeRewardNum.push_back(jackpot ? model->m_llTurntableJackpot
                                                          : number(reply.textAt(at + 4, 20)));
    }
    // Only a wheel of exactly ten slots is turned.
    if (model->iLastPosition >= 0 && count == kWheelSlots) {
        // A server slot of 4 is stored as 3, so slot 3 comes first. A position of 10 or more
        // starts at 0. Both lists must be turned by the same index or types and amounts would no
        // longer match.
        const int index = model->iLastPosition >= kWheelSlots ? 0 : model->iLastPosition;
        rotateWheel(model->m_vcRechargeRewardType, index);
        rotateWheel(model->m_vcRechargeRewardNum, index);
    }
    PostRedPoint(1108, model->HaveTurnTableAward());
}

void HttpMgr::HandleBindSpreaderID(const char* res, int len)
{
    HttpReplyReader reply(res, len);
    if (!succeeded(reply, "HandleBindSpreaderID", this))
        return;
    // A result of 0 without the id behind it leaves the stored referrer unchanged and sends no
    // refresh.
    if (!reply.has(4, 4))
        return;
    user()->m_iReferrerID = reply.i32(4);
    BaseLogic::getInstance()->DispatchRefreshUserinfoEvent();
}

VexaDailyTaskInfo HttpMgr::ReadDailyTask(HttpReplyReader& reply, std::size_t at)
{
    // The offsets are relative to `at` and end at 296 + 4 = 300. The target at 144 and the
    // progress at 288 are 64-bit numbers; the four bytes at 8 are not read.
    VexaDailyTaskInfo task;
    task.iTaskID = reply.i32(at);
    task.iValue3 = reply.i32(at + 4);
    task.iValue2 = reply.i32(at + 12);
    task.strDesc = reply.textAt(at + 16, 127);
    task.iTarget = reply.i64(at + 144);
    task.strReward = reply.textAt(at + 152, 64);
    task.vcGameIDs = BaseFunc::ConvertStringToVecInt(reply.textAt(at + 216, 64), ",");
    task.iVipLevel = reply.i32(at + 280);
    task.iRewardTaken = reply.i32(at + 284);
    task.iProgress = reply.i64(at + 288);
    task.iValue4 = reply.i32(at + 296);
    // The parsed rewards are kept beside the text they come from, so both must change together.
    task.vcRewards = BaseFunc::ConvertRewardStringToVec(task.strReward, ";", "#");
    return task;
}

void HttpMgr::HandleGetDailyTask(const char* res, int len)
{
    HttpReplyReader reply(res, len);
    // The same log text as the referrer's.
    if (!succeeded(reply, "HandleBindSpreaderID", this))
        return;
    UserInfoModel* model = user();
    // Once the result is 0 the old tasks go, even if the count is missing. The list is then empty
    // and the red dot and the event still go out.
    model->m_vcDailyTasks.clear();
    const int count = reply.has(4, 4) ? reply.fitCount(reply.i32(4), 8, kDailyTaskSize) : 0;
    for (int i = 0; i < count; ++i) {
        VexaDailyTaskInfo task = ReadDailyTask(reply, 8 + static_cast<std::size_t>(i) * kDailyTaskSize);
        FormatLog("taskID = [" + std::to_string(task.iTaskID) + "]");
        model->m_vcDailyTasks.push_back(task);
    }
    PostRedPoint(1110, model->HasCompletedDailyTask(-1));
    PostEvent("EVENT_GET_DAILY_TASK_INFO");
}

void HttpMgr::HandleGetUserGameInfo(const char* res, int len)
{
    HttpReplyReader reply(res, len);
    if (!succeeded(reply, "HandleGetUserGameInfo", this))
        return;
    UserInfoModel* model = user();
    model->m_mapGameInfo.clear();
    // The count is at offset 8 here, not at 4 as in most of the neighbouring replies, and the
    // records follow at 12.
    const int count = reply.has(8, 4) ? reply.fitCount(reply.i32(8), 12, kGameInfoSize) : 0;
    for (int i = 0; i < count; ++i) {
        const std::size_t at = 12 + static_cast<std::size_t>(i) * kGameInfoSize;
        WebUserGameInfo info;
        info.iGameID = reply.i32(at);
        info.iPlayNum = reply.i32(at + 4);
        info.iWinNum = reply.i32(at + 8);
        WebRecord::SetField(info.szWinCoins, reply.textAt(at + 12, 20));
        // Game 107 is kept as the total of 107 and 108, whichever arrives first. With 10 plays in
        // 107 and 4 in 108, the entry for 107 ends at 14 in both orders: here the stored 108 is
        // added to the new 107, below a new 108 is added to the stored 107.
        if (info.iGameID == 107) {
            // Ludo for four counted in before keeps its share.
            auto four = model->m_mapGameInfo.find(108);
            if (four != model->m_mapGameInfo.end())
                addGameInfo(info, four->second);
        }
        model->m_mapGameInfo[info.iGameID] = info;
        if (info.iGameID == 108) {
            // The index operator creates an empty entry when 107 has not arrived yet, so the id
            // has to be set here. Game 108 also keeps its own entry.
            WebUserGameInfo& two = model->m_mapGameInfo[107];
            two.iGameID = 107;
            addGameInfo(two, info);
        }
    }
    FormatLog("HandleGetUserGameInfo iSize");
}

void HttpMgr::HandleGetDobleRechargeInfo(const char* res, int len)
{
    HttpReplyReader reply(res, len);
    if (!succeeded(reply, "HandleGetDobleRechargeInfo", this))
        return;
    // Checked after the result, so that a short failure reply still gets its log line.
    if (!reply.has(0, 28))
        return;
    GameConfModel* conf = GameConfModel::getInstance();
    conf->m_iDoubleRechargeValue = reply.i32(8);
    conf->m_iDoubleRechargeActive = reply.i32(12);
    conf->m_iDoubleRechargeStart = reply.i32(20);
    conf->m_iDoubleRechargeEnd = reply.i32(24);
    // The flag belongs to the user and goes to the user model, while the four values before it go
    // to the configuration.
    user()->m_uDoubleRechargeFlag = static_cast<uint32_t>(reply.i32(16));
}
