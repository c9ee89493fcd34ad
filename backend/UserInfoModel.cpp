/*
 * Keeps the logged-in player's state in one shared object and answers questions about it: which
 * offers are open, which rewards wait, which props are worn. Reply handlers check the length of a
 * byte buffer first and then copy its fixed-offset records into public members, which the query
 * methods read later. Limits and switches come from GameConfModel, and time comes from the server
 * clock through ServerNow, so expiry checks don't depend on the device clock. Amounts and progress
 * often stay as decimal text in the records and are parsed by number() when compared.
 * ResetBingoInfo has to run before a new bingo reply is read, because that handler appends.
 */
#include "backend/UserInfoModel.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "backend/GameConfModel.h"
#include "backend/HttpReplyReader.h"
#include "backend/QZOsApiBase.h"
#include "backend/WebRecord.h"
#include "framework/BaseFunc.h"
#include "framework/TKByteReader.h"

namespace {

UserInfoModel* s_pUserInfoModel = nullptr;

constexpr int kWeekCardA = 9003;
constexpr int kWeekCardB = 9004;
// Start value for the minimum search in GetSaleGiftLeftTime. An offer expiring at this time or
// later counts as no offer there.
constexpr int kNoExpiryMark = 2100000000;
constexpr int kBingoCells = 9;
constexpr int kBingoLines = 8;
// One gift entry: a 4-byte user id, 20 bytes of amount text and a 4-byte time.
constexpr std::size_t kGiftEntrySize = 28;

// The range check comes before the shift, since shifting a 32-bit word by a negative count or by
// 32 and more is undefined.
bool bitOf(uint32_t word, int bit) { return bit >= 0 && bit <= 31 && ((word >> bit) & 1u); }

void setBit(uint32_t& word, int bit, bool on)
{
    if (bit < 0 || bit > 31)
        return;
    if (on)
        word |= 1u << bit;
    else
        word &= ~(1u << bit);
}

// A decimal text as a number; empty or no number counts 0.
long long number(const char* text) { return text ? std::strtoll(text, nullptr, 10) : 0; }

// Taking the array by reference keeps its size N in the type; passed as a plain pointer, the size
// would be lost.
template <std::size_t N>
void copyText(char (&field)[N], const std::string& text)
{
    WebRecord::SetField(field, text);
}

VexaPropConf propConf(int propId) { return GameConfModel::getInstance()->GetPropInfoByID(propId); }

// Reads one record at fixed offsets from its start. It does no length check of its own, so the
// caller must have made sure that the whole record lies in the buffer.
UserBingoTaskInfo readBingoRecord(TKByteReader& reader, std::size_t at)
{
    UserBingoTaskInfo info;
    info.iTaskID = reader.i32(at);
    info.iValue1 = reader.i32(at + 4);
    copyText(info.szDesc, reader.text(at + 8, sizeof(info.szDesc)));
    copyText(info.szTargetCount, reader.text(at + 264, sizeof(info.szTargetCount)));
    copyText(info.szReward, reader.text(at + 284, sizeof(info.szReward)));
    info.iValue2 = reader.i32(at + 412);
    copyText(info.szProgress, reader.text(at + 416, sizeof(info.szProgress)));
    info.iState = reader.i32(at + 436);
    info.iTaskType = reader.i32(at + 440);
    copyText(info.szExtra, reader.text(at + 444, sizeof(info.szExtra)));
    return info;
}

// The strict comparison is what std::sort requires; with >= two entries of equal time would each
// come before the other.
bool latestFirst(const LobbySendMoneyGoldInfo& a, const LobbySendMoneyGoldInfo& b) { return a.iTime > b.iTime; }

} // namespace

UserInfoModel* UserInfoModel::getInstance()
{
    if (!s_pUserInfoModel)
        s_pUserInfoModel = new UserInfoModel();
    return s_pUserInfoModel;
}

// Pointers from an earlier getInstance() dangle after this. The next getInstance() builds a new
// object with default values.
void UserInfoModel::destroyInstance()
{
    delete s_pUserInfoModel;
    s_pUserInfoModel = nullptr;
}

bool UserInfoModel::hasInstance() { return s_pUserInfoModel != nullptr; }

int UserInfoModel::ServerNow() { return BaseFunc::getInstance()->GetCurrentServerTime(); }

// ---- flag words ----

int UserInfoModel::GetFlagOne(int bit) const { return bitOf(m_uFlagOne, bit) ? 1 : 0; }

void UserInfoModel::SetFlagOne(int bit, bool on) { setBit(m_uFlagOne, bit, on); }

int UserInfoModel::GetFlagBind(int bit) const { return bitOf(m_uBindFlag, bit) ? 1 : 0; }

void UserInfoModel::SetFlagBind(int bit, bool on) { setBit(m_uBindFlag, bit, on); }

// Takes the bit itself, while the RECHARGE_ID overload first translates an id through RechargeBit.
// The argument's enum type picks the overload, so a wrong cast tests a different bit.
bool UserInfoModel::HasBuyProduct(RECHARGE_ITEM_FLAG bit) const { return bitOf(m_iInfullFlag, bit); }

bool UserInfoModel::HasBuyProduct(RECHARGE_ID id) const { return bitOf(m_iInfullFlag, RechargeBit(id)); }

// The table has to be followed case by case, as bits don't run in step with ids: 9002 gives 7 but
// 9020 gives 8. 9016 and 9018 share bit 21, so buying either marks both. An id without a case
// gives bit 0.
int UserInfoModel::RechargeBit(int rechargeId)
{
    switch (rechargeId) {
    case 1002: return 1;
    case 1003: return 2;
    case 1004: return 3;
    case 1005: return 4;
    case 1006: return 5;
    case 9001: return 6;
    case 9002: return 7;
    case 9020: return 8;
    case 9007: return 10;
    case 9008: return 11;
    case 9009: return 12;
    case 9010: return 13;
    case 9011: return 14;
    case 9021: return 17;
    case 9016:
    case 9018: return 21;
    case 9019: return 23;
    case 9022: return 24;
    case 9023: return 25;
    default: return 0;
    }
}

bool UserInfoModel::HasDoubleRecharge(int bit) const { return bitOf(m_uDoubleRechargeFlag, bit); }

// ---- offers and awards ----

bool UserInfoModel::CanBuyBrankruptGift()
{
    const int now = ServerNow();
    const int expiry = m_iBankruptGiftExpireTime;
    // An offer already running stays open whatever the player's coins and VIP experience are now;
    // the conditions below apply outside that time.
    if (expiry >= 1 && now < expiry)
        return true;
    if (m_iVipExp == 0)
        return false;
    if (m_lCoins >= GameConfModel::getInstance()->m_iReliefLimit)
        return false;
    // Outside a running offer there are three ways in: no expiry was set, the next start passed
    // more than 5 seconds ago, or the last offer ended less than 3 seconds ago. With expiry 1000
    // and next time 5000, second 1002 still passes (999 < 1000), 1003 does not, and 5006 passes
    // again. The sums use 64 bits so that they can't overflow.
    return expiry == 0 || static_cast<long long>(now) > static_cast<long long>(m_iBankruptGiftNextTime) + 5 ||
           static_cast<long long>(now) - 3 < expiry;
}

bool UserInfoModel::IsShowingBrankruptGift()
{
    return m_iVipExp != 0 && m_iBankruptGiftExpireTime > 0 && ServerNow() < m_iBankruptGiftExpireTime;
}

// Seconds until the first running, not yet bought offer ends, or 0 when there is none. At time
// 1000 with ends at 1300 (bought) and 1600 (not bought) the result is 600.
int UserInfoModel::GetSaleGiftLeftTime()
{
    const int now = ServerNow();
    int earliest = kNoExpiryMark;
    for (const auto& offer : m_mapSaleGiftExpireTime) {
        if (now >= offer.second)
            continue;
        // The bankrupt gift counts as bought once bits 7, 24 and 25 are all set, which are the
        // bits of ids 9002, 9022 and 9023. Until then it keeps its countdown.
        const bool bought = offer.first == RECHARGE_ID_BANKRUPT_GIFT
                                ? bitOf(m_iInfullFlag, 7) && bitOf(m_iInfullFlag, 24) && bitOf(m_iInfullFlag, 25)
                                : HasBuyProduct(static_cast<RECHARGE_ID>(offer.first));
        if (!bought)
            earliest = std::min(earliest, offer.second);
    }
    if (earliest == kNoExpiryMark)
        return 0;
    return static_cast<int>(std::min<long long>(static_cast<long long>(earliest) - now, INT32_MAX));
}

bool UserInfoModel::HasSignInAward() const
{
    // Days count from 1 and the array from 0. The range check keeps the index within its 7
    // entries; state 0 means the day's reward can be taken.
    const int day = m_iSignInDay;
    return day >= 1 && day <= 7 && m_iSignInState[day - 1] == 0;
}

// The sign-in wheel counts when its spin is unused and its prize list is filled, so an empty list
// doesn't announce a spin.
bool UserInfoModel::HaveTurnTableAward() const
{
    return m_iRechargeSpinCount > 0 || (!m_bSigninTurntableUsed && !m_vcSigninRewardType.empty());
}

bool UserInfoModel::HasWeekCard() const
{
    if (!GameConfModel::getInstance()->GetGameConfFlag(2))
        return false;
    for (const BuyProductInfo& product : m_vcBuyProducts) {
        if (product.iItemID == kWeekCardA || product.iItemID == kWeekCardB)
            return true;
    }
    return false;
}

// This query also changes state: a week card whose next collect time has passed is set back to not
// collected. Later calls then stop at the iCollected test. The search ends at the first hit, so
// cards behind it may not be reset yet.
bool UserInfoModel::IfShowShopRedPoint()
{
    if (!GameConfModel::getInstance()->GetGameConfFlag(2))
        return false;
    const int now = ServerNow();
    for (BuyProductInfo& product : m_vcBuyProducts) {
        if (product.iItemID != kWeekCardA && product.iItemID != kWeekCardB)
            continue;
        if (product.iCollected == 0)
            return true;
        if (product.iNextCollectTime < now) {
            product.iCollected = 0;
            return true;
        }
    }
    return false;
}

// ---- props ----

std::vector<VexaPropInfo> UserInfoModel::GetPropsByType(int type) const
{
    std::vector<VexaPropInfo> props;
    for (const VexaPropInfo& prop : m_vcProps) {
        if (prop.stConf.prop_type == type)
            props.push_back(prop);
    }
    return props;
}

VexaPropInfo UserInfoModel::GetPropInfoByID(int id) const
{
    for (const VexaPropInfo& prop : m_vcProps) {
        if (prop.iPropID == id)
            return prop;
    }
    return VexaPropInfo();
}

bool UserInfoModel::IsPropEquipped(int id) const
{
    return std::find(m_vcEquippedProps.begin(), m_vcEquippedProps.end(), id) != m_vcEquippedProps.end();
}

void UserInfoModel::AddEquippedProp(int id)
{
    const VexaPropConf conf = propConf(id);
    // A card is used up rather than worn: its count drops by one and the worn list stays as it is.
    if (conf.prop_type == VEXA_PROP_CARD) {
        AddProp(id, -1);
        return;
    }
    m_vcEquippedProps.push_back(id);
    // The one worn before goes (wearing the worn one again leaves a single copy).
    if (conf.prop_type == VEXA_PROP_CHAT_BUBBLE) {
        // RemoveEquippedProp also sets m_iEquippedBubble to 0, so the new id must be stored after
        // this call. The frame branch relies on the same order.
        RemoveEquippedProp(m_iEquippedBubble);
        m_iEquippedBubble = id;
    } else if (conf.prop_type == VEXA_PROP_AVATAR_FRAME) {
        RemoveEquippedProp(m_iEquippedFrame);
        m_iEquippedFrame = id;
    }
}

void UserInfoModel::RemoveEquippedProp(int id)
{
    auto it = std::find(m_vcEquippedProps.begin(), m_vcEquippedProps.end(), id);
    if (it == m_vcEquippedProps.end())
        return;
    m_vcEquippedProps.erase(it);
    // The prop's type decides which worn field is cleared; other types have no such field and just
    // leave the list.
    const int type = propConf(id).prop_type;
    if (type == VEXA_PROP_AVATAR_FRAME)
        m_iEquippedFrame = 0;
    else if (type == VEXA_PROP_CHAT_BUBBLE)
        m_iEquippedBubble = 0;
}

void UserInfoModel::AddProp(int id, int delta)
{
    if (id == 301 || id == 501) {
        VexaPropInfo prop;
        prop.iPropID = id;
        prop.iCount = 1;
        // An expiry of -1 means the prop doesn't run out; AddPropTime skips such entries.
        prop.iExpireTime = -1;
        prop.stConf = propConf(id);
        m_vcProps.push_back(prop);
        return;
    }
    for (VexaPropInfo& prop : m_vcProps) {
        if (prop.iPropID == id) {
            // The count stops at 0, so 1 with a delta of -3 gives 0. The entry stays in the list,
            // and an id that isn't in the list changes nothing.
            prop.iCount = std::max(0, SaturatingAdd(prop.iCount, delta));
            return;
        }
    }
}

void UserInfoModel::AddPropTime(int id, int seconds)
{
    for (VexaPropInfo& prop : m_vcProps) {
        if (prop.iPropID != id || prop.iExpireTime == -1)
            continue;
        // A running prop is extended from its end and an expired one from now. At time 1000, 60
        // more seconds turn expiry 1500 into 1560, but expiry 500 into 1060. Passing -1 makes the
        // prop permanent.
        if (seconds == -1)
            prop.iExpireTime = -1;
        else
            prop.iExpireTime = SaturatingAdd(std::max(prop.iExpireTime, ServerNow()), seconds);
        return;
    }
}

// Overwrites the expiry as given, even a permanent one, unlike AddPropTime.
void UserInfoModel::SetPropTime(int id, int expiry)
{
    for (VexaPropInfo& prop : m_vcProps) {
        if (prop.iPropID == id) {
            prop.iExpireTime = expiry;
            return;
        }
    }
}

// A mark alone isn't enough: a card used up since it was marked no longer counts.
bool UserInfoModel::IfHaveNewPropCard() const
{
    for (int id : m_vcNewPropCards) {
        if (GetPropInfoByID(id).iCount > 0)
            return true;
    }
    return false;
}

void UserInfoModel::AddNewPropCard(int id)
{
    if (std::find(m_vcNewPropCards.begin(), m_vcNewPropCards.end(), id) == m_vcNewPropCards.end())
        m_vcNewPropCards.push_back(id);
}

void UserInfoModel::RemoveNewPropCard(int id)
{
    m_vcNewPropCards.erase(std::remove(m_vcNewPropCards.begin(), m_vcNewPropCards.end(), id), m_vcNewPropCards.end());
}

// ---- bingo ----

void UserInfoModel::ResetBingoInfo()
{
    m_vcBingoGrid.clear();
    m_vcBingoLines.clear();
    m_vcBingoLastProgress.clear();
    m_stBingoFinal = UserBingoTaskInfo();
    m_bBingoFinalClaimable = false;
    m_lBingoFinalAmount = 0;
    m_iBingoFinalKind = 0;
}

// Returns 1 when the reply was taken, else 0. Both length checks and the count check come before
// the first write, so a refused reply leaves the board as it was.
int UserInfoModel::HandleBingoTaskInfoMsg(const char* res, int len)
{
    TKByteReader reader(res, len > 0 ? static_cast<std::size_t>(len) : 0);
    if (!reader.has(0, 16))
        return 0;
    const int count = reader.i32(12);
    if (count < 1)
        return 0;
    if (!reader.has(16, static_cast<std::size_t>(count) * UserBingoTaskInfo::kSize))
        return 0;
    m_iBingoSwitch = reader.i32(4);
    m_iBingoValue = reader.i32(8);
    for (int i = 0; i < count; ++i) {
        const UserBingoTaskInfo info = readBingoRecord(reader, 16 + static_cast<std::size_t>(i) * UserBingoTaskInfo::kSize);
        // Position decides the role: records 0 to 8 are cells, 9 to 16 are lines, and 17 is the
        // final prize. If more follow, the last one is kept as the final.
        if (i < kBingoCells) {
            m_vcBingoGrid.push_back(info);
            m_vcBingoLastProgress.push_back(info.szProgress);
        } else if (i < kBingoCells + kBingoLines) {
            m_vcBingoLines.push_back(info);
        } else {
            m_stBingoFinal = info;
        }
    }
    // Empty texts parse as 0, and 0 >= 0 would make an empty final claimable, hence the separate
    // test for nonzero progress.
    const long long progress = number(m_stBingoFinal.szProgress);
    m_bBingoFinalClaimable =
        progress != 0 && progress >= number(m_stBingoFinal.szTargetCount) && m_stBingoFinal.iState == 0;
    // Only the first reward is kept: "3#500;4#20" gives kind 3 and amount 500.
    const std::vector<std::string> rewards = BaseFunc::stringSplit(m_stBingoFinal.szReward, ";");
    m_iBingoFinalKind = 0;
    m_lBingoFinalAmount = 0;
    if (!rewards.empty()) {
        const std::vector<std::string> fields = BaseFunc::stringSplit(rewards[0], "#");
        if (!fields.empty())
            m_iBingoFinalKind = std::atoi(fields[0].c_str());
        if (fields.size() > 1)
            m_lBingoFinalAmount = std::strtoll(fields[1].c_str(), nullptr, 10);
    }
    return 1;
}

// The pointer goes into m_vcBingoGrid and is valid until that vector is cleared or grows, so use
// it at once and don't store it.
UserBingoTaskInfo* UserInfoModel::FindBingoCell(int taskId)
{
    for (UserBingoTaskInfo& cell : m_vcBingoGrid) {
        if (cell.iTaskID == taskId)
            return &cell;
    }
    return nullptr;
}

// A null progress is stored as empty text and counts 0. For the final prize the claimable flag is
// worked out again. m_vcBingoLastProgress isn't touched and keeps the text from the reply.
void UserInfoModel::UpdateBingoTaskProgress(int taskId, const char* progress)
{
    const std::string text = progress ? progress : "";
    if (UserBingoTaskInfo* cell = FindBingoCell(taskId))
        copyText(cell->szProgress, text);
    if (m_stBingoFinal.iTaskID == taskId) {
        copyText(m_stBingoFinal.szProgress, text);
        const long long value = number(m_stBingoFinal.szProgress);
        m_bBingoFinalClaimable =
            value != 0 && value >= number(m_stBingoFinal.szTargetCount) && m_stBingoFinal.iState == 0;
    }
}

void UserInfoModel::UpdateBingoTaskById(int id, int state)
{
    if (UserBingoTaskInfo* cell = FindBingoCell(id)) {
        cell->iState = state;
        return;
    }
    if (m_stBingoFinal.iTaskID == id) {
        m_stBingoFinal.iState = state;
        return;
    }
    for (UserBingoTaskInfo& line : m_vcBingoLines) {
        if (line.iTaskID == id) {
            line.iState = state;
            return;
        }
    }
}

void UserInfoModel::UpdateBingoTaskByType(int kind, int state)
{
    for (UserBingoTaskInfo& cell : m_vcBingoGrid) {
        if (cell.iTaskType != kind)
            continue;
        // Kind 5 is completed by raising its progress to the target, and state is ignored. The
        // copy takes the size of szProgress, so szTargetCount must not be the smaller field.
        if (kind == 5)
            std::memcpy(cell.szProgress, cell.szTargetCount, sizeof(cell.szProgress));
        else
            cell.iState = state;
        return;
    }
}

bool UserInfoModel::IfShowBingoRedPoint() const
{
    for (const UserBingoTaskInfo& cell : m_vcBingoGrid) {
        if (cell.iState == 0 && number(cell.szProgress) >= number(cell.szTargetCount))
            return true;
    }
    return m_bBingoFinalClaimable;
}

// ---- invite activity ----

bool UserInfoModel::IfShowInviteActRedPoint() const
{
    // With the activity switched off, neither an invite code nor a finished task shows the point.
    if (m_iInviteSwitch == 0)
        return false;
    if (!QZOsApiBase::current()->GetInstallInviteCode().empty() && m_iReferrerTaskState == 0)
        return true;
    if (m_stReferrerTask.iState == 1)
        return true;
    for (const InvitationActTaskClient& task : m_vcInviteTasks) {
        if (task.iState == 1)
            return true;
    }
    return false;
}

// Looks for tasks in state 0, where the red point looks for state 1. m_iReferrerTaskState starts
// at -1, so the first test fails until the field is set to 0.
bool UserInfoModel::IfAutoShowInviteActLayer() const
{
    if (m_iReferrerTaskState == 0)
        return true;
    for (const InvitationActTaskClient& task : m_vcInviteTasks) {
        if (task.iState == 0)
            return true;
    }
    return false;
}

// ---- coin gifts ----

bool UserInfoModel::ReadGiftEntries(const char* res, int len, int countOffset, int firstOffset,
                                    std::vector<LobbySendMoneyGoldInfo>& out)
{
    TKByteReader reader(res, len > 0 ? static_cast<std::size_t>(len) : 0);
    if (!reader.has(static_cast<std::size_t>(countOffset), 4))
        return false;
    const int count = std::max(0, reader.i32(static_cast<std::size_t>(countOffset)));
    // The whole list must fit before out is cleared, so a failure keeps the old entries. Two
    // entries from offset 96 need 96 + 56 = 152 bytes. A count of 0 or less succeeds with an empty
    // list.
    if (!reader.has(static_cast<std::size_t>(firstOffset), static_cast<std::size_t>(count) * kGiftEntrySize))
        return false;
    out.clear();
    for (int i = 0; i < count; ++i) {
        const std::size_t at = static_cast<std::size_t>(firstOffset) + static_cast<std::size_t>(i) * kGiftEntrySize;
        LobbySendMoneyGoldInfo entry;
        entry.iUserID = reader.i32(at);
        copyText(entry.szAmount, reader.text(at + 4, 20));
        entry.iTime = reader.i32(at + 24);
        entry.iHeadIndex = 100;
        out.push_back(entry);
    }
    std::sort(out.begin(), out.end(), latestFirst);
    return true;
}

bool UserInfoModel::HandleRecentMoneyInfo(const char* res, int len)
{
    std::vector<LobbySendMoneyGoldInfo> partners;
    if (!ReadGiftEntries(res, len, 92, 96, partners))
        return false;
    // Success above proves at least 96 bytes, since the count sits at 92. That covers the fixed
    // fields read below and makes the cast of len valid.
    TKByteReader reader(res, static_cast<std::size_t>(len));
    m_vcRecentPartners = partners;
    m_lSentToday = number(reader.text(4, 20).c_str());
    m_lSendLimit = number(reader.text(24, 20).c_str());
    m_lSendStep = number(reader.text(44, 20).c_str());
    m_lSendKeepMin = number(reader.text(64, 20).c_str());
    m_iSendFeeOrigin = reader.i32(84);
    m_iSendFee = reader.i32(88);
    return true;
}

bool UserInfoModel::HandleHistoryInfo(const char* res, int len)
{
    return ReadGiftEntries(res, len, 4, 8, m_vcGiftHistory);
}

// The list runs latest first, so this backward search returns the user's oldest listed amount.
// With times 300, 200 and 100, the entry of 100 is met first. An unlisted user gives 0.
long long UserInfoModel::FindSendMoneyByUserId(int userId) const
{
    for (auto it = m_vcRecentPartners.rbegin(); it != m_vcRecentPartners.rend(); ++it) {
        if (it->iUserID == userId)
            return number(it->szAmount);
    }
    return 0;
}

// ---- days and daily tasks ----

int UserInfoModel::GetRegDays() const { return BaseFunc::GetDaysDiff(m_iRegTime, ServerNow()); }

int UserInfoModel::GetDailyTaskUnlockDays() const
{
    // The result goes below 0 before the unlock day: 3 days with a limit of 7 give -4. Subtracting
    // in 64 bits and then clamping avoids int overflow.
    const long long days = static_cast<long long>(GetRegDays()) - GameConfModel::getInstance()->m_iUnlockDays;
    return static_cast<int>(std::clamp<long long>(days, INT32_MIN, INT32_MAX));
}

VexaDailyTaskInfo UserInfoModel::GetDailyTask(int taskId) const
{
    for (const VexaDailyTaskInfo& task : m_vcDailyTasks) {
        if (task.iTaskID == taskId)
            return task;
    }
    return VexaDailyTaskInfo();
}

// True when a reached task still has its reward waiting and the player's VIP level allows it. A
// gameId of -1 accepts any game; otherwise the task must list that game.
bool UserInfoModel::HasCompletedDailyTask(int gameId) const
{
    for (const VexaDailyTaskInfo& task : m_vcDailyTasks) {
        if (task.iProgress < task.iTarget || task.iRewardTaken || m_iVipLevel < task.iVipLevel)
            continue;
        if (gameId == -1 || std::find(task.vcGameIDs.begin(), task.vcGameIDs.end(), gameId) != task.vcGameIDs.end())
            return true;
    }
    return false;
}

// ---- statistics ----

void UserInfoModel::AddGameHistory(int gameId, bool won, long long coins)
{
    // Games 107 and 108 share one record, kept under 107.
    if (gameId == 108)
        gameId = 107;
    WebUserGameInfo& info = m_mapGameInfo[gameId];
    info.iGameID = gameId;
    info.iPlayNum = SaturatingAdd(info.iPlayNum, 1);
    if (won) {
        info.iWinNum = SaturatingAdd(info.iWinNum, 1);
        // Won coins are kept as text, so they are parsed, added and written back: "1500" plus 300
        // becomes "1800". A lost game changes the play count but not this sum.
        copyText(info.szWinCoins, std::to_string(SaturatingAdd<long long>(number(info.szWinCoins), coins)));
    }
}

WebUserGameInfo UserInfoModel::GetUserGameInfoByGameID(int gameId) const
{
    auto it = m_mapGameInfo.find(gameId);
    return it == m_mapGameInfo.end() ? WebUserGameInfo() : it->second;
}

// Worked out from m_iVipExp at each call; it doesn't read or update m_iVipLevel, which
// HasCompletedDailyTask uses.
int UserInfoModel::GetVipLevelOfExp() const { return GameConfModel::getInstance()->GetVip(m_iVipExp); }
